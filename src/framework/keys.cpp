// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/keys.h"

namespace framework {

bool DefaultKeys(KeyList& keys, int32_t) {
    keys = KeyList{38, 40, 37, 39, 13, 32, 17, 16};
    return true;
}

} // namespace framework
