// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The shape a cue must have before a backend's loader sees it.

#include "platform/wave_check.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// RIFF, WAVE, a 16-byte "fmt " chunk, then a "data" chunk of `samples` bytes.
std::vector<uint8_t> Wave(uint32_t channels = 1, uint32_t rate = 11025, uint32_t bits = 8,
                          uint32_t samples = 4) {
    std::vector<uint8_t> b(44 + samples, 0x80);
    const std::string head = "RIFF....WAVEfmt ";
    std::copy(head.begin(), head.end(), b.begin());
    Put32(b, 4, static_cast<uint32_t>(b.size() - 8));
    Put32(b, 16, 16);
    Put32(b, 20, 1 | (channels << 16));
    Put32(b, 24, rate);
    Put32(b, 28, rate * channels * bits / 8);
    Put32(b, 32, (channels * bits / 8) | (bits << 16));
    const std::string data = "data";
    std::copy(data.begin(), data.end(), b.begin() + 36);
    Put32(b, 40, samples);
    return b;
}

TEST(IsPlayableWave, AcceptsThePcmCuesItPromises) {
    EXPECT_TRUE(platform::IsPlayableWave(Wave()));
    EXPECT_TRUE(platform::IsPlayableWave(Wave(1, 7000)));
    EXPECT_TRUE(platform::IsPlayableWave(Wave(2, 48000, 16, 8)));
    std::vector<uint8_t> trailing = Wave();
    trailing.push_back(0); // bytes past the RIFF length are ignored
    EXPECT_TRUE(platform::IsPlayableWave(trailing));
}

TEST(IsPlayableWave, RefusesWhatALoaderCouldBeFooledBy) {
    struct Case {
        const char* what;
        std::vector<uint8_t> wave;
    };
    std::vector<uint8_t> dataTooLong = Wave();
    Put32(dataTooLong, 40, 0xA0000000); // a loader would allocate 2.6 GB for it
    std::vector<uint8_t> riffTooLong = Wave();
    Put32(riffTooLong, 4, 0xFFFFFFF0);
    std::vector<uint8_t> compressed = Wave();
    compressed[20] = 2; // ADPCM
    std::vector<uint8_t> noData = Wave();
    noData.resize(36);
    Put32(noData, 4, 28);
    std::vector<uint8_t> dataFirst = Wave();
    std::copy_n("data", 4, dataFirst.begin() + 12);
    std::vector<uint8_t> badAlign = Wave();
    badAlign[32] = 3;
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", std::vector<uint8_t>(44, 0)},
        {"data chunk past the end", dataTooLong},
        {"RIFF length past the end", riffTooLong},
        {"not PCM", compressed},
        {"no data chunk", noData},
        {"data before fmt", dataFirst},
        {"block alignment that does not match", badAlign},
        {"3 channels", Wave(3)},
        {"1 Hz", Wave(1, 1)},
        {"96 kHz", Wave(1, 96000)},
        {"12 bits", Wave(1, 11025, 12)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(platform::IsPlayableWave(c.wave)) << c.what;
}

} // namespace
