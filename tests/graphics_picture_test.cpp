// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/picture.h"
#include "framework/pixel_buffer.h"
#include "graphics_test_support.h"

#include <gtest/gtest.h>

using namespace framework;
using namespace graphics_test;

TEST(PixelBuffer, PitchIsTwiceTheWidthRoundedUpToFourBytes) {
    const struct {
        uint32_t width;
        int32_t pitch;
    } cases[] = {{1, 4}, {2, 4}, {3, 8}, {121, 244}, {320, 640}};
    for (const auto& c : cases) {
        auto b = PixelBuffer::Create(c.width, 3);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->pitch, c.pitch) << c.width;
        EXPECT_TRUE(b->ownsMemory);
        auto gdi = GdiPixelBuffer::Create(c.width, 3);
        ASSERT_TRUE(gdi);
        EXPECT_EQ(gdi->pitch, c.pitch);
        EXPECT_EQ(gdi->Context()->Pitch(), c.pitch);
        EXPECT_EQ(gdi->Context()->Pixels(), gdi->pixels);
        EXPECT_EQ(gdi->Context()->Width(), c.width);
        EXPECT_EQ(gdi->Context()->Height(), 3u);
    }
}

TEST(PixelBuffer, WrappedMemoryIsNotOwned) {
    Color565 memory[8] = {};
    {
        PixelBuffer wrapped(2, 2, 8, memory);
        EXPECT_FALSE(wrapped.ownsMemory);
        *wrapped.At(1, 1) = 7;
    }
    EXPECT_EQ(memory[5], 7);
}

TEST(PixelBuffer, ImpossibleSizeYieldsNone) {
    EXPECT_FALSE(PixelBuffer::Create(0xFFFFFFFFu, 0xFFFFFFFFu));
    EXPECT_FALSE(GdiPixelBuffer::Create(0xFFFFFFFFu, 2));
    Picture p(0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_EQ(p.Buffer(), nullptr);
    EXPECT_EQ(p.Width(), 0u);
}

TEST(Picture, NewPictureHasNoKeyNoLentContext) {
    Picture p(121, 122);
    ASSERT_TRUE(p.Buffer());
    EXPECT_EQ(p.Width(), 121u);
    EXPECT_EQ(p.Height(), 122u);
    EXPECT_EQ(p.colorKey, -1);
    EXPECT_EQ(p.BorrowedDC(), nullptr);
    EXPECT_EQ(p.ParkedBuffer(), nullptr);
}

TEST(Picture, BeginAccessAddressesThePixel) {
    Picture p(121, 4);
    PixelAccess access;
    EXPECT_TRUE(p.BeginAccess(access, {1, 2}));
    EXPECT_EQ(access.pitch, 244);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(access.pixel),
              reinterpret_cast<uint8_t*>(p.Buffer()->pixels) + 490);
    EXPECT_TRUE(p.BeginAccess(access));
    EXPECT_EQ(access.pixel, p.Buffer()->pixels);
    EXPECT_TRUE(p.EndAccess());
}

TEST(Picture, BorrowAndReturnAtOnceLeavesEveryPixel) {
    // Key white: the new context's pixels start black, not key-coloured.
    auto p = FromRows(3, {1, 0xFFFF, 2, 0xFFFF, 3, 0xFFFF});
    p->colorKey = 0xFFFF;
    const auto before = Pixels(*p);
    DeviceContextHandle dc = p->BorrowDC(false);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(p->BorrowedDC(), dc);
    ASSERT_NE(p->ParkedBuffer(), nullptr);
    EXPECT_EQ(dc->Pixels(), p->Buffer()->pixels); // canvas and context share pixels
    EXPECT_EQ(dc->Pixels()[0], 1);
    EXPECT_EQ(dc->Pixels()[2], 2);
    EXPECT_TRUE(p->ReturnDC(dc));
    EXPECT_EQ(p->BorrowedDC(), nullptr);
    EXPECT_EQ(p->ParkedBuffer(), nullptr);
    EXPECT_EQ(Pixels(*p), before);
}

TEST(Picture, DrawingThroughTheContextComesBackExceptKeyColour) {
    auto p = FromRows(2, {5, 5, 5, 5});
    p->colorKey = 9;
    DeviceContextHandle dc = p->BorrowDC(true);
    ASSERT_NE(dc, nullptr);
    Color565* px = dc->Pixels();
    px[0] = 1;
    px[1] = 9; // key colour: the parked pixel keeps its value
    auto* row1 = reinterpret_cast<Color565*>(reinterpret_cast<uint8_t*>(px) + dc->Pitch());
    row1[0] = 3;
    row1[1] = 4;
    EXPECT_TRUE(p->ReturnDC(dc));
    EXPECT_EQ(Pixels(*p), (std::vector<Color565>{1, 5, 3, 4}));
}

TEST(Picture, LendingDoesNotNestAndWrongHandlesAreRefused) {
    auto p = Filled(2, 2, 1);
    auto other = Filled(2, 2, 1);
    DeviceContextHandle dc = p->BorrowDC(false);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(p->BorrowDC(false), nullptr);
    EXPECT_FALSE(p->ReturnDC(nullptr));
    DeviceContextHandle foreign = other->BorrowDC(false);
    EXPECT_FALSE(p->ReturnDC(foreign));
    EXPECT_EQ(p->BorrowedDC(), dc);
    EXPECT_TRUE(p->ReturnDC(dc));
    EXPECT_FALSE(p->ReturnDC(dc));
    EXPECT_TRUE(other->ReturnDC(foreign));
}

TEST(Picture, DestroyingWhileLendingKeepsThePixels) {
    Color565 memory[4] = {1, 1, 1, 1};
    PixelBuffer* wrapped = new PixelBuffer(2, 2, 4, memory);
    {
        Picture p;
        EXPECT_EQ(p.SwapBuffer(wrapped), nullptr);
        DeviceContextHandle dc = p.BorrowDC(false);
        ASSERT_NE(dc, nullptr);
        dc->Pixels()[1] = 8;
        // A swap while lending reaches the parked buffer, not the context's.
        EXPECT_EQ(p.SwapBuffer(nullptr), wrapped);
        EXPECT_EQ(p.Buffer()->pixels, dc->Pixels());
        EXPECT_EQ(p.SwapBuffer(wrapped), nullptr);
    }
    // The picture returned the context on destruction, then freed the wrapper
    // object (not the memory it wraps).
    EXPECT_EQ(memory[1], 8);
}

TEST(Picture, SwapBufferDoesNotDestroyWhatItReplaces) {
    Picture p(2, 2);
    PixelBuffer* own = p.Buffer();
    Color565 memory[4] = {};
    PixelBuffer outside(2, 2, 4, memory);
    EXPECT_EQ(p.SwapBuffer(&outside), own);
    EXPECT_EQ(p.Buffer(), &outside);
    EXPECT_EQ(p.SwapBuffer(own), &outside); // back again; own is freed with p
}

TEST(Picture, CloneCopiesUnkeyedPixelsAndDropsTheKey) {
    auto p = FromRows(2, {0, 7, 8, 0});
    p->colorKey = 0;
    auto clone = p->Clone();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->colorKey, -1);
    EXPECT_EQ(At(*clone, 1, 0), 7);
    EXPECT_EQ(At(*clone, 0, 1), 8);
    p->colorKey = -1;
    EXPECT_EQ(Pixels(*p->Clone()), Pixels(*p));
}
