// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/blend_op.h"

namespace framework {

// The mask's weight is scaled by the opacity: (k * opacity) >> 8, 0..30.
void BlendOp::PutMasked(PixelBuffer& dst, Point at, const PixelBuffer& src, const PixelBuffer& mask,
                        const Rect& srcRect) {
    const auto opacity = static_cast<uint32_t>(form.opacity);
    pixel_loops::MaskRows(dst, at, src, mask, srcRect,
                          [opacity](uint32_t k) { return (k * opacity) >> 8; });
}

} // namespace framework
