// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/filter_op.h"

namespace framework {

void FilterOp::PutMasked(PixelBuffer& /*dst*/, Point /*at*/, const PixelBuffer& /*src*/,
                         const PixelBuffer& /*mask*/, const Rect& /*srcRect*/) {}

} // namespace framework
