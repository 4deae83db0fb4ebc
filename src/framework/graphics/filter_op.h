#pragma once

#include "framework/graphics/pixel_loops.h"

namespace framework {

// Asks an application-supplied PixelFilter (not owned) for every written pixel.
class FilterOp final : public PixelLoops<FilterForm> {
  public:
    explicit FilterOp(PixelFilter* filter) { SetFilter(filter); }

    [[nodiscard]] PixelFilter* Filter() const { return form.filter; }
    void SetFilter(PixelFilter* filter) { form.filter = filter; }

    // The filtered kind has no masked put: it draws nothing.
    void PutMasked(PixelBuffer& dst, Point at, const PixelBuffer& src, const PixelBuffer& mask,
                   const Rect& srcRect) override;
};

} // namespace framework
