# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# The benchmarks (`make bench`): the canvas against the reference lines and
# against the libraries a user would pick instead, pixman and SDL2 with
# SDL2_gfx. Those two are linked into the benchmark program only, never into
# the game.
if(TESSALY_BENCH)
    find_package(benchmark REQUIRED)
    pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
    pkg_check_modules(SDL2_GFX REQUIRED IMPORTED_TARGET SDL2_gfx)
    file(GLOB TESSALY_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
    add_executable(tessaly_bench ${TESSALY_BENCH_SOURCES})
    target_compile_options(tessaly_bench PRIVATE ${TESSALY_WARNINGS})
    # bench_main.cpp has the program's own main (it prints the race's table).
    target_link_libraries(tessaly_bench PRIVATE tessaly_core benchmark::benchmark
        PkgConfig::PIXMAN PkgConfig::SDL2_GFX)
    target_compile_definitions(tessaly_bench PRIVATE TESSALY_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
