// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/backend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Shows frames through a streaming RGB565 texture, scaled by the renderer's
// logical size (whole factors, nearest neighbour, letterboxed).
class SdlPresenter final : public Presenter {
  public:
    SdlPresenter(SDL_Renderer* target, SDL_Texture* frameTexture);
    ~SdlPresenter() override;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    void Present(const uint16_t* pixels, int32_t pitch, int32_t width, int32_t height,
                 const Area& area) override;
    void Refresh() override;

  private:
    SDL_Renderer* renderer;
    SDL_Texture* texture;
};

} // namespace platform
