// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/desktop/sdl_window_icon.h"

#include "platform/resources.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace platform {
namespace {

constexpr int32_t SheetId = 267;   // the interface sheet, a 24-bit bitmap
constexpr int32_t LogoRight = 121; // the logo: (0, 0) to (121, 122) of the sheet
constexpr int32_t LogoBottom = 122;
constexpr int32_t Side = std::max(LogoRight, LogoBottom); // the icon is square

int32_t Read32(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[at]) | bytes[at + 1] << 8 |
                                bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24);
}

// The sheet's pixel (x, y), top-down, as 0xAARRGGBB; black is transparent.
// The bitmap resource is a device-independent bitmap without its file header.
class Sheet {
  public:
    explicit Sheet(std::span<const uint8_t> dib) : bytes(dib) {
        if (bytes.size() < 40)
            return;
        const int32_t header = Read32(bytes, 0);
        width = Read32(bytes, 4);
        height = Read32(bytes, 8);
        const bool plain = bytes[14] == 24 && bytes[15] == 0 && Read32(bytes, 16) == 0;
        if (!plain || header < 40 || width < LogoRight || height == 0 ||
            std::abs(static_cast<int64_t>(height)) < LogoBottom || width > 8192 ||
            std::abs(static_cast<int64_t>(height)) > 8192)
            return;
        stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
        rows = static_cast<size_t>(std::abs(static_cast<int64_t>(height)));
        pixels = static_cast<size_t>(header);
        valid = pixels + stride * rows <= bytes.size();
    }
    [[nodiscard]] bool Valid() const { return valid; }
    [[nodiscard]] uint32_t At(int32_t x, int32_t y) const {
        const size_t row = height > 0 ? rows - 1 - static_cast<size_t>(y) : static_cast<size_t>(y);
        const uint8_t* p = bytes.data() + pixels + row * stride + static_cast<size_t>(x) * 3;
        const uint32_t rgb =
            static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
        return rgb == 0 ? 0 : 0xFF000000u | rgb;
    }

  private:
    std::span<const uint8_t> bytes;
    int32_t width = 0, height = 0;
    size_t stride = 0, rows = 0, pixels = 0;
    bool valid = false;
};

} // namespace

void SetWindowIcon(SDL_Window* window) {
    const Sheet sheet(FindResource(nullptr, SheetId, BitmapResourceType));
    if (window == nullptr || !sheet.Valid())
        return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr)
        return;
    SDL_FillRect(icon, nullptr, 0);
    const int32_t left = (Side - LogoRight) / 2;
    const int32_t top = (Side - LogoBottom) / 2;
    auto* base = static_cast<uint8_t*>(icon->pixels);
    for (int32_t y = 0; y < LogoBottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(top + y) * icon->pitch);
        for (int32_t x = 0; x < LogoRight; ++x)
            row[left + x] = sheet.At(x, y);
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

} // namespace platform
