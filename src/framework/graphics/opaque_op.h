// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/graphics/pixel_loops.h"

namespace framework {

// Writes the colour or the source pixel unchanged. Stateless: one shared
// instance serves every canvas for the whole run.
class OpaqueOp final : public PixelLoops<OpaqueForm> {
  public:
    // The shared instance; made on first use, never destroyed before exit.
    [[nodiscard]] static OpaqueOp& Shared();

    void Put(PixelBuffer& dst, Point at, const PixelBuffer& src, const Rect& srcRect) override;
    void PutKeyed(PixelBuffer& dst, Point at, const PixelBuffer& src, const Rect& srcRect,
                  Color565 key) override;
    void Fill(PixelBuffer& dst, Color565 colour) override;
    void PutMasked(PixelBuffer& dst, Point at, const PixelBuffer& src, const PixelBuffer& mask,
                   const Rect& srcRect) override;
};

} // namespace framework
