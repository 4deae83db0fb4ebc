// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/screen.h"

namespace framework {

std::unique_ptr<Screen> Screen::Create(platform::Window* window, const DisplayParams& requested) {
    std::unique_ptr<Screen> screen(new Screen(requested));
    screen->display = Display::Create(window, screen->params);
    if (screen->display == nullptr)
        return nullptr;
    screen->params = screen->display->Params();
    return screen;
}

Screen::~Screen() {
    // A frame begun and never presented still has the display's buffer in the
    // picture; take it out so that only the display frees it.
    backBuffer.SwapBuffer(nullptr);
    display.reset();
}

Picture* Screen::BeginFrame() {
    if (display->BeginDraw())
        backBuffer.SwapBuffer(display->BackBuffer());
    if (backBuffer.Buffer() == nullptr)
        return nullptr;
    SetTarget(&backBuffer);
    return &backBuffer;
}

void Screen::BindCanvas(Picture* picture) {
    if (picture != nullptr)
        SetTarget(picture);
    else
        BeginFrame();
}

void Screen::Present(std::optional<Rect> updateRect) {
    if (updateRect)
        display->SetUpdateRect(&*updateRect);
    display->Swap(0);
    backBuffer.SwapBuffer(nullptr);
}

std::unique_ptr<Picture> Screen::NewPicture(uint32_t width, uint32_t height) {
    auto picture = std::make_unique<Picture>(width, height);
    if (picture->Buffer() == nullptr)
        return nullptr; // the pixel memory could not be had
    return picture;
}

std::unique_ptr<Canvas> Screen::NewCanvas(Picture* picture) {
    if (picture == nullptr)
        return nullptr;
    return std::make_unique<Canvas>(picture);
}

} // namespace framework
