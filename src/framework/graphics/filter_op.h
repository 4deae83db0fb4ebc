// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/graphics/pixel_loops.h"

namespace framework {

// Asks an application-supplied PixelFilter (not owned) for every written pixel.
// Without a filter (null) every pixel keeps its value: nothing is drawn.
class FilterOp final : public PixelLoops<FilterForm> {
  public:
    explicit FilterOp(PixelFilter* filter) { SetFilter(filter); }

    [[nodiscard]] PixelFilter* Filter() const {
        return form.filter == &keep ? nullptr : form.filter;
    }
    void SetFilter(PixelFilter* filter) { form.filter = filter != nullptr ? filter : &keep; }

    // The filtered kind has no masked put: it draws nothing.
    void PutMasked(PixelBuffer& dst, Point at, const PixelBuffer& src, const PixelBuffer& mask,
                   const Rect& srcRect) override;

  private:
    // Stands in for a null filter, so that no pixel loop calls through null.
    class KeepDestination final : public PixelFilter {
      public:
        Color565 Combine(Color565 /*source*/, Color565 destination) override { return destination; }
    };
    KeepDestination keep;
};

} // namespace framework
