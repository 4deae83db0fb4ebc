// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/display.h"

#include <algorithm>

namespace framework {

std::unique_ptr<Display> Display::Create(platform::Window* window, DisplayParams& params) {
    if (window == nullptr || !window->IsAlive())
        return nullptr;
    DisplayParams inForce = params;
    if (inForce.orientation < 0 || inForce.orientation > 3)
        inForce.orientation = 0;
    if (inForce.swapEffect == 0)
        inForce.swapEffect = 1;
    // The panel is 240x320; turned a quarter either way the frame is 320x240.
    bool landscape = inForce.orientation == 1 || inForce.orientation == 3;
    inForce.width = landscape ? 320 : 240;
    inForce.height = landscape ? 240 : 320;

    auto pixels = PixelBuffer::Create(static_cast<uint32_t>(inForce.width),
                                      static_cast<uint32_t>(inForce.height));
    if (pixels == nullptr)
        return nullptr;
    auto panel = window->Owner().CreatePresenter(*window, inForce.width, inForce.height);
    if (panel == nullptr)
        return nullptr;
    params = inForce;
    std::unique_ptr<Display> display(
        new Display(window, inForce, std::move(panel), std::move(pixels)));
    window->SetHook(display.get());
    return display;
}

Display::Display(platform::Window* target, const DisplayParams& inForce,
                 std::unique_ptr<platform::Presenter> panel, std::unique_ptr<PixelBuffer> pixels)
    : window(target), params(inForce), presenter(std::move(panel)),
      backBuffer(std::move(pixels)), updateArea{0, 0, inForce.width, inForce.height} {}

Display::~Display() {
    if (window != nullptr && window->Hook() == this)
        window->SetHook(nullptr);
}

bool Display::BeginDraw() {
    if (suspended)
        return false;
    drawing = true;
    return true;
}

PixelBuffer* Display::BackBuffer() const {
    return drawing ? backBuffer.get() : nullptr;
}

void Display::SetUpdateRect(const Rect* rect) {
    if (rect == nullptr) {
        updateArea = {0, 0, params.width, params.height};
        return;
    }
    updateArea.left = std::clamp(rect->left & ~1, 0, params.width);
    updateArea.top = std::clamp(rect->top & ~1, 0, params.height);
    updateArea.right = std::clamp((rect->right + 1) & ~1, 0, params.width);
    updateArea.bottom = std::clamp((rect->bottom + 1) & ~1, 0, params.height);
}

bool Display::Swap(uint32_t) {
    if (!drawing)
        return false;
    presenter->Present(backBuffer->pixels, backBuffer->pitch, params.width, params.height,
                       updateArea);
    drawing = false;
    return true;
}

void Display::OnHookedMessage(uint32_t code, uint32_t wParam, uint32_t) {
    switch (code) {
    case platform::MsgActivate:
        suspended = (wParam & 0xFFFFu) == 0;
        if (suspended)
            drawing = false;
        break;
    case platform::MsgPaint:
        presenter->Refresh();
        break;
    case platform::MsgDestroy:
        window = nullptr; // the window's destruction removes the hook
        break;
    default:
        break;
    }
}

} // namespace framework
