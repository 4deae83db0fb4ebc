// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/build_credits.h"

namespace platform {

// The browser build has no SDL: Emscripten's runtime, the page's Web Audio.
//  Emscripten, Web Audio (звук), stb_image (картинки).
const char* BuiltOnCredits() {
    return " Emscripten, Web Audio (\xE7\xE2\xF3\xEA), stb_image "
           "(\xEA\xE0\xF0\xF2\xE8\xED\xEA\xE8).";
}

} // namespace platform
