// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/build_credits.h"

namespace platform {

//  SDL2, SDL2_mixer (звук), stb_image (картинки).
const char* BuiltOnCredits() {
    return " SDL2, SDL2_mixer (\xE7\xE2\xF3\xEA), stb_image (\xEA\xE0\xF0\xF2\xE8\xED\xEA\xE8).";
}

} // namespace platform
