#include "framework/graphics/filter_op.h"

namespace framework {

void FilterOp::PutMasked(PixelBuffer& /*dst*/, Point /*at*/, const PixelBuffer& /*src*/,
                         const PixelBuffer& /*mask*/, const Rect& /*srcRect*/) {}

} // namespace framework
