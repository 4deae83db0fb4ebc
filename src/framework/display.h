// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/graphics/geometry.h"
#include "framework/pixel_buffer.h"
#include "platform/backend.h"

#include <cstdint>
#include <memory>

namespace framework {

// Asked of the display and read back from it. Orientation 0 is the panel's
// own portrait layout, 1 to 3 that layout turned by one to three quarter turns.
struct DisplayParams {
    int32_t width = 0;
    int32_t height = 0;
    int32_t orientation = 0;
    int32_t swapEffect = 0;
};

// The kit's display: a back buffer of the orientation's size that keeps its
// pixels across swaps, shown on the backend's panel. It hooks the window:
// deactivation suspends drawing, activation resumes it, a paint shows the
// last frame again.
class Display final : public platform::MessageHook {
  public:
    // None when the backend has no panel for the window or memory runs out.
    // On success params holds the values in force.
    [[nodiscard]] static std::unique_ptr<Display> Create(platform::Window* window,
                                                         DisplayParams& params);
    ~Display() override;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    [[nodiscard]] const DisplayParams& Params() const { return params; }
    bool BeginDraw(); // false while suspended
    // The buffer to draw into, or none when no frame was begun. Valid until Swap.
    [[nodiscard]] PixelBuffer* BackBuffer() const;
    // Limits what the next swaps show (edges rounded outwards to even
    // coordinates); none: the whole display.
    void SetUpdateRect(const Rect* rect);
    bool Swap(uint32_t flags); // false when no frame was begun
    [[nodiscard]] bool IsSuspended() const { return suspended; }

    void OnHookedMessage(uint32_t code, uint32_t wParam, uint32_t lParam) override;

  private:
    Display(platform::Window* target, const DisplayParams& inForce,
            std::unique_ptr<platform::Presenter> panel, std::unique_ptr<PixelBuffer> pixels);

    platform::Window* window;
    DisplayParams params;
    std::unique_ptr<platform::Presenter> presenter;
    std::unique_ptr<PixelBuffer> backBuffer;
    platform::Area updateArea;
    bool drawing = false;
    bool suspended = false;
};

} // namespace framework
