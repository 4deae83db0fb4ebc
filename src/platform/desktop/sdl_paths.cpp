// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The desktop's folders, as SDL finds them.

#include "platform/paths.h"

#include <SDL.h>

namespace platform {
namespace {

// Takes a folder path that SDL allocated, and frees it.
std::filesystem::path TakeSdlPath(char* sdlPath) {
    if (!sdlPath)
        return {};
    std::filesystem::path result(sdlPath);
    SDL_free(sdlPath);
    return result;
}

} // namespace

std::filesystem::path SystemProgramDir() {
    return TakeSdlPath(SDL_GetBasePath());
}

std::filesystem::path SystemHomeDir() {
    return TakeSdlPath(SDL_GetPrefPath("", "Tessaly"));
}

} // namespace platform
