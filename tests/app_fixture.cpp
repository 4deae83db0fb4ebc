// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "app_fixture.h"

#include "platform/resources.h"
#include "tiny_wave.h"

namespace fixture {

std::unique_ptr<Picture> MakePicture(int32_t width, int32_t height,
                                     const std::function<uint16_t(int32_t, int32_t)>& color) {
    auto picture =
        std::make_unique<Picture>(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    PixelAccess access;
    picture->BeginAccess(access);
    auto* base = reinterpret_cast<uint8_t*>(access.pixel);
    for (int32_t y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint16_t*>(base + y * access.pitch);
        for (int32_t x = 0; x < width; ++x) {
            row[x] = color(x, y);
        }
    }
    picture->EndAccess();
    return picture;
}

uint16_t PixelOf(Picture& picture, int32_t x, int32_t y) {
    PixelAccess access;
    picture.BeginAccess(access, Point{x, y});
    const uint16_t value = *access.pixel;
    picture.EndAccess();
    return value;
}

void FillPicture(Picture& picture, uint16_t color) {
    Canvas canvas(&picture);
    canvas.Fill(color);
}

std::unique_ptr<Picture> BarFont(int32_t cells) {
    return MakePicture(6 * cells, 8, [](int32_t x, int32_t y) -> uint16_t {
        const int32_t code = 32 + x / 6;
        const bool blank = code == 32 || code == 95 || code == 160;
        return (!blank && x % 6 == 1 && y <= 6) ? FontInk : FontBackground;
    });
}

uint16_t SheetColor(int32_t x, int32_t y) {
    return static_cast<uint16_t>((y * 320 + x) % 0xFFFE + 1);
}

std::unique_ptr<Picture> PatternSheet() {
    return MakePicture(320, 240, SheetColor);
}

std::unique_ptr<Picture> TwoToneIcons() {
    return MakePicture(220, 28,
                       [](int32_t, int32_t y) { return y < 14 ? IconPlain : IconPressed; });
}

bool HoldsRegion(Picture& target, int32_t x, int32_t y, Picture& sheet, const Rect& source) {
    for (int32_t sy = source.top; sy < source.bottom; ++sy) {
        for (int32_t sx = source.left; sx < source.right; ++sx) {
            if (PixelOf(target, x + sx - source.left, y + sy - source.top) !=
                PixelOf(sheet, sx, sy)) {
                return false;
            }
        }
    }
    return true;
}

namespace {

// Stand-ins for the WAVE resources: the recorder only needs their ids.
const uint8_t* const fakeWave = TinyWave;
const platform::ResourceEntry fakeCues[] = {
    {271, "WAVE", fakeWave, sizeof TinyWave}, {272, "WAVE", fakeWave, sizeof TinyWave},
    {273, "WAVE", fakeWave, sizeof TinyWave}, {274, "WAVE", fakeWave, sizeof TinyWave},
    {275, "WAVE", fakeWave, sizeof TinyWave}, {276, "WAVE", fakeWave, sizeof TinyWave},
    {277, "WAVE", fakeWave, sizeof TinyWave}, {278, "WAVE", fakeWave, sizeof TinyWave},
    {279, "WAVE", fakeWave, sizeof TinyWave},
};
const platform::Module fakeModule{fakeCues};

} // namespace

GameHarness::GameHarness() {
    platform::SetBackend(&backend);
    game.picFont = BarFont();
    game.picFont->colorKey = 0xFFDF;
    game.picSheet = PatternSheet();
    game.picSheet->colorKey = 0;
    game.picIcons = TwoToneIcons();
    game.picIcons->colorKey = 0xFFFF;
    target = MakePicture(320, 240, [](int32_t, int32_t) -> uint16_t { return 0; });
    canvas = std::make_unique<Canvas>(target.get());
    game.speaker.open(22050, 16, true, 1, 1);
    for (int i = 0; i < SoundCueCount; ++i) {
        game.sounds[i].load(&fakeModule, CueResourceId(static_cast<SoundCue>(i)));
    }
    menus::playerTable() = menus::freshPlayerTable();
    penDown = 0;
    penX = 0;
    penY = 0;
    clickArmed = 1;
    messageDialog = MessageDialog{};
}

GameHarness::~GameHarness() {
    game.speaker.close();
    platform::SetBackend(nullptr);
}

int GameHarness::Clicks() const {
    int clicks = 0;
    for (int32_t id : backend.audio.played) {
        clicks += id == 278 ? 1 : 0;
    }
    return clicks;
}

} // namespace fixture
