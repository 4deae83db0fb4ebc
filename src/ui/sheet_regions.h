// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// The named regions of the interface sheet (picture 267, black transparent)
// and of the icon strip (picture 269, white transparent) that the screens
// draw from. One place, so that the art and the code agree on them.

#include "framework/graphics/geometry.h"

namespace sheet {

using framework::Rect;

inline constexpr Rect Logo{0, 0, 121, 122};
inline constexpr Rect Badge{121, 0, 196, 75};
inline constexpr Rect Banner{0, 123, 320, 158};
inline constexpr Rect Separator{0, 159, 320, 162};       // 3 pixels high across the screen
inline constexpr Rect DialogSeparator{0, 159, 286, 162}; // its first 286 pixels
inline constexpr Rect PlainPanel{0, 163, 143, 185};
inline constexpr Rect GreenPanel{143, 163, 286, 185};
inline constexpr Rect RedPanel{177, 99, 320, 121};
inline constexpr Rect KeyLeftEnd{2, 163, 12, 185};
inline constexpr Rect KeyRightEnd{130, 163, 139, 185};
inline constexpr Rect RadioSelected{292, 164, 303, 175};
inline constexpr Rect RadioEmpty{303, 164, 314, 175};
inline constexpr Rect TitlePanel{0, 187, 320, 223}; // also the round's question panel
inline constexpr Rect ArrowMarker{0, 229, 7, 234};

// "A:" to "D:" for letter 0 to 3 (the tags overlap by one pixel).
constexpr Rect LetterTag(int letter) {
    return Rect{9 + 15 * letter, 226, 25 + 15 * letter, 237};
}

} // namespace sheet

namespace icons {

using framework::Rect;

inline constexpr Rect Minimise{0, 0, 20, 14};
inline constexpr Rect Exit{20, 0, 40, 14};
inline constexpr Rect Home{80, 0, 100, 14};
inline constexpr Rect SpeakerOn{140, 0, 160, 14};
inline constexpr Rect SpeakerOff{180, 0, 200, 14};

} // namespace icons
