// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/web/web_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <emscripten.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// clang-format off
// The whole frame onto the canvas: the RGBA copy becomes the canvas's pixels.
// The ImageData over the module's memory is made again only when that memory
// has moved (grown).
EM_JS(void, web_canvas_put, (const uint32_t* pixels, int width, int height), {
    const page = Module.tessalyCanvas || (Module.tessalyCanvas = {});
    if (!page.context) page.context = Module.canvas.getContext('2d', { alpha: false });
    if (!page.image || page.image.data.buffer !== HEAPU8.buffer || page.pointer !== pixels) {
        page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
        page.pointer = pixels;
    }
    page.context.putImageData(page.image, 0, 0);
});

EM_JS(void, web_show_message_box, (const char* caption, const char* text), {
    const title = UTF8ToString(caption), body = UTF8ToString(text);
    console.warn(title + ': ' + body);
    if (window.tessalyPage) window.tessalyPage.showMessage(title, body);
});

EM_JS(double, web_pixels_per_point, (), {
    const canvas = Module.canvas;
    const width = canvas ? canvas.getBoundingClientRect().width : 0;
    return width > 0 ? width / canvas.width : 1;
});

// The page's line beside the picture while the records are not being saved.
EM_JS(void, web_show_save_problem, (const char* line), {
    if (window.tessalyRecords) window.tessalyRecords.showProblem(line ? UTF8ToString(line) : null);
});
EM_JS(void, web_leave_fullscreen, (), {
    if (window.tessalyPage) window.tessalyPage.leaveFullscreen();
});
// clang-format on

namespace platform {

// Keeps each shown area in the backend's copy of the frame; the loop puts the
// copy on the canvas once per animation frame.
class CanvasPresenter final : public Presenter {
  public:
    CanvasPresenter(WebBackend& owner, int32_t width, int32_t height) : backend(owner) {
        const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
        backend.frame.assign(pixels, 0);
        backend.rgba.assign(pixels, 0xFF000000u);
        backend.frameWidth = width;
        backend.frameHeight = height;
        backend.dirty = true;
    }

    void Present(const uint16_t* pixels, int32_t pitch, int32_t width, int32_t height,
                 const Area& area) override {
        if (width != backend.frameWidth || height != backend.frameHeight)
            return;
        const int32_t left = std::max(area.left, 0), right = std::min(area.right, width);
        const int32_t top = std::max(area.top, 0), bottom = std::min(area.bottom, height);
        if (left >= right || top >= bottom)
            return;
        const auto* bytes = reinterpret_cast<const uint8_t*>(pixels);
        if (left == 0 && right == width && pitch == 2 * width) { // whole rows: one copy
            std::memcpy(&backend.frame[static_cast<size_t>(top * width)],
                        bytes + static_cast<ptrdiff_t>(top) * pitch,
                        static_cast<size_t>(bottom - top) * static_cast<size_t>(pitch));
            backend.dirty = true;
            return;
        }
        for (int32_t y = top; y < bottom; ++y) {
            std::memcpy(&backend.frame[static_cast<size_t>(y * width + left)],
                        bytes + static_cast<ptrdiff_t>(y) * pitch + 2 * left,
                        2 * static_cast<size_t>(right - left));
        }
        backend.dirty = true;
    }

    void Refresh() override { backend.dirty = true; }

  private:
    WebBackend& backend;
};

// RGB565 becomes 8-bit channels by bit replication, so the top bits of the
// canvas's pixels are the frame exactly.
WebBackend::WebBackend() : toRgba(65536) {
    for (uint32_t p = 0; p < 65536; ++p) {
        const uint32_t r = p >> 11, g = (p >> 5) & 63, b = p & 31;
        toRgba[p] = ((r << 3) | (r >> 2)) | (((g << 2) | (g >> 4)) << 8) |
                    (((b << 3) | (b >> 2)) << 16) | 0xFF000000u;
    }
}
WebBackend::~WebBackend() = default;

bool WebBackend::OnCreateWindow(const WindowParams&) {
    return true;
}

void WebBackend::OnDestroyWindow() {
    penHeld = false;
    downUnseen = false;
    upHeld = false;
}

std::unique_ptr<Presenter> WebBackend::CreatePresenter(Window&, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0)
        return nullptr;
    return std::make_unique<CanvasPresenter>(*this, width, height);
}

void WebBackend::ShowMessageBox(const char16_t* text, const char16_t* caption) {
    web_show_message_box(ToUtf8(caption).c_str(), ToUtf8(text).c_str());
}

void WebBackend::ShowSaveProblem(const char* line) {
    web_show_save_problem(line);
}

void WebBackend::MinimiseWindow(Window&) {
    // A page cannot minimise its window: it leaves full screen, and the game
    // stays active.
    web_leave_fullscreen();
}

double WebBackend::PixelsPerPoint() const {
    return web_pixels_per_point();
}

void WebBackend::PostPointer(uint32_t code, int32_t x, int32_t y) {
    if (frameWidth <= 0 || frameHeight <= 0)
        return;
    if (code == MsgStylusDown) {
        if (x < 0 || y < 0 || x >= frameWidth || y >= frameHeight)
            return;
        FrameRan(); // a lift still held back goes first
        penHeld = true;
        downUnseen = true;
    } else if (!penHeld) {
        return;
    }
    // A point (lx, ly) of the landscape picture is (ly, 319 - lx) on the panel.
    const int32_t lx = std::clamp(x, 0, frameWidth - 1);
    const int32_t ly = std::clamp(y, 0, frameHeight - 1);
    const uint32_t point = PackPoint(static_cast<uint32_t>(ly), static_cast<uint32_t>(319 - lx));
    if (code == MsgStylusUp) {
        penHeld = false;
        if (downUnseen) {
            upHeld = true;
            heldUpPoint = point;
            return;
        }
    }
    PostMessage(code, 0, point);
}

void WebBackend::FrameRan() {
    downUnseen = false;
    if (upHeld) {
        upHeld = false;
        PostMessage(MsgStylusUp, 0, heldUpPoint);
    }
}

bool WebBackend::PostKey(bool down, uint32_t code, bool repeat) {
    if (code == 0)
        return false;
    if (down)
        PostMessage(MsgKeyDown, code, repeat ? KeyRepeatBit | 1u : 1u);
    else
        PostMessage(MsgKeyUp, code, 0xC0000001u);
    return true;
}

namespace {

// Eight pixels at a time in the lanes (wasm SIMD through the SSE2 headers):
// the same bit replication as the table, r5 -> r5 << 3 | r5 >> 2 and so on,
// without a 256 KiB table's scattered reads.
size_t ToRgbaLanes(const uint16_t* in, uint32_t* out, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i low5 = _mm_set1_epi16(31), low6 = _mm_set1_epi16(63);
    const __m128i alpha = _mm_set1_epi16(static_cast<int16_t>(0xFF00));
    for (; i + 8 <= count; i += 8) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i r = _mm_srli_epi16(p, 11);
        const __m128i g = _mm_and_si128(_mm_srli_epi16(p, 5), low6);
        const __m128i b = _mm_and_si128(p, low5);
        const __m128i r8 = _mm_or_si128(_mm_slli_epi16(r, 3), _mm_srli_epi16(r, 2));
        const __m128i g8 = _mm_or_si128(_mm_slli_epi16(g, 2), _mm_srli_epi16(g, 4));
        const __m128i b8 = _mm_or_si128(_mm_slli_epi16(b, 3), _mm_srli_epi16(b, 2));
        const __m128i redGreen = _mm_or_si128(r8, _mm_slli_epi16(g8, 8)); // bytes R, G
        const __m128i blueAlpha = _mm_or_si128(b8, alpha);                // bytes B, FF
        auto* o = reinterpret_cast<__m128i*>(out + i);
        _mm_storeu_si128(o, _mm_unpacklo_epi16(redGreen, blueAlpha));
        _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(redGreen, blueAlpha));
    }
#else
    (void)in;
    (void)out;
    (void)count;
#endif
    return i;
}

} // namespace

bool WebBackend::PutFrame() {
    if (!dirty || rgba.empty())
        return false;
    for (size_t i = ToRgbaLanes(frame.data(), rgba.data(), frame.size()); i < frame.size(); ++i)
        rgba[i] = toRgba[frame[i]];
    web_canvas_put(rgba.data(), frameWidth, frameHeight);
    dirty = false;
    return true;
}

} // namespace platform
