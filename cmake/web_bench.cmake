# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# The native side of `make web-bench`: the same game frames as the browser's,
# timed one by one on the headless backend (tests/web/native_frames.cpp).
add_executable(tessaly_web_frames EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/web/native_frames.cpp)
target_compile_options(tessaly_web_frames PRIVATE ${TESSALY_WARNINGS})
target_link_libraries(tessaly_web_frames PRIVATE tessaly_core)
