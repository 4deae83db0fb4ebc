// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/graphics/pixel_loops.h"

namespace framework {

// Mixes every written pixel into the destination at a fixed opacity (blendPixel).
class BlendOp final : public PixelLoops<BlendForm> {
  public:
    explicit BlendOp(int32_t opacity) { SetOpacity(opacity); }

    [[nodiscard]] int32_t Opacity() const { return form.opacity; }
    void SetOpacity(int32_t opacity) { form.opacity = opacity; } // 0..251

    void PutMasked(PixelBuffer& dst, Point at, const PixelBuffer& src, const PixelBuffer& mask,
                   const Rect& srcRect) override;
};

} // namespace framework
