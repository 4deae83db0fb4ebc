// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/display.h"
#include "framework/graphics/canvas.h"
#include "framework/graphics/picture.h"

#include <memory>
#include <optional>

namespace framework {

// The framework's hold on the display: owns the kit's Display and a picture
// that wraps the display's back buffer while a frame is drawn, and is itself
// the canvas each frame is drawn through.
class Screen final : public Canvas {
  public:
    // None when there is no display for the window.
    [[nodiscard]] static std::unique_ptr<Screen> Create(platform::Window* window,
                                                        const DisplayParams& requested);
    ~Screen() override;

    // The back-buffer picture, bound as the canvas's target (clip reset), or
    // none when the display cannot be drawn on now. Any number of times a frame.
    Picture* BeginFrame();
    // Binds the canvas to picture; with none, to the back buffer.
    void BindCanvas(Picture* picture);
    // Shows the frame (updateRect limits the area) and lets go of the buffer.
    void Present(std::optional<Rect> updateRect = {});

    [[nodiscard]] std::unique_ptr<Picture> NewPicture(uint32_t width, uint32_t height);
    [[nodiscard]] std::unique_ptr<Canvas> NewCanvas(Picture* picture);

    [[nodiscard]] const DisplayParams& Params() const { return params; }
    [[nodiscard]] Picture& BackBufferPicture() { return backBuffer; }
    [[nodiscard]] Display* GetDisplay() const { return display.get(); }

  private:
    explicit Screen(const DisplayParams& requested) : params(requested) {}

    DisplayParams params;
    Picture backBuffer;               // never owns the display's buffer
    std::unique_ptr<Display> display; // declared last: destroyed first
};

} // namespace framework
