// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/desktop/sdl_presenter.h"

#include <SDL.h>

namespace platform {

SdlPresenter::SdlPresenter(SDL_Renderer* target, SDL_Texture* frameTexture)
    : renderer(target), texture(frameTexture) {}

SdlPresenter::~SdlPresenter() {
    SDL_DestroyTexture(texture);
}

void SdlPresenter::Present(const uint16_t* pixels, int32_t pitch, int32_t, int32_t,
                           const Area& area) {
    SDL_Rect rect{area.left, area.top, area.right - area.left, area.bottom - area.top};
    if (rect.w > 0 && rect.h > 0) {
        const auto* first = reinterpret_cast<const uint8_t*>(pixels) +
                            static_cast<ptrdiff_t>(area.top) * pitch + 2 * area.left;
        SDL_UpdateTexture(texture, &rect, first, pitch);
    }
    Refresh();
}

void SdlPresenter::Refresh() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

} // namespace platform
