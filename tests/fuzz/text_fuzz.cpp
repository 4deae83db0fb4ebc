// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The bitmap text (plain, shadowed, wrapped) with any bytes, positions, box
// sizes and colours, into a target picture of any small size, with the
// game's own font strip.

#include "app/quiz_game.h"
#include "framework/graphics/canvas.h"
#include "framework/graphics/image_io.h"

#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <limits>
#include <memory>
#include <string>

namespace {

int32_t AnyInt(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return in.ConsumeIntegralInRange<int32_t>(-400, 400);
    case 1:
        return in.ConsumeBool() ? std::numeric_limits<int32_t>::min()
                                : std::numeric_limits<int32_t>::max();
    default:
        return in.ConsumeIntegral<int32_t>();
    }
}

QuizGame& Game() {
    static QuizGame* game = [] {
        auto* made = new QuizGame;
        made->picFont = framework::LoadImageResource(256, "GIF");
        made->picFont->colorKey = 0xFFDF;
        return made;
    }();
    return *game;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QuizGame& game = Game();
    FuzzedDataProvider in(data, size);
    const uint32_t width = in.ConsumeIntegralInRange<uint32_t>(1, 400);
    const uint32_t height = in.ConsumeIntegralInRange<uint32_t>(1, 300);
    framework::Picture target(width, height);
    framework::Canvas canvas(&target);
    const int kind = in.ConsumeIntegralInRange(0, 2);
    const int32_t x = AnyInt(in);
    const int32_t y = AnyInt(in);
    const int32_t boxWidth = AnyInt(in);
    const int32_t boxHeight = AnyInt(in);
    const int32_t colour = in.ConsumeIntegral<int32_t>();
    const int32_t shadow = in.ConsumeIntegral<int32_t>();
    const std::string text = in.ConsumeRemainingBytesAsString(); // ends with its zero
    switch (kind) {
    case 0:
        game.drawText(canvas, x, y, text.c_str(), colour);
        break;
    case 1:
        game.drawTextShadowed(canvas, x, y, text.c_str(), shadow, colour);
        break;
    default:
        game.drawTextWrapped(canvas, x, y, boxWidth, boxHeight, text.c_str(), colour);
        break;
    }
    return 0;
}
