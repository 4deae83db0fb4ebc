// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

TEST(Smoke, Builds) {
    SUCCEED();
}
