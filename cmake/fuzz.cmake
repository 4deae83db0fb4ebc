# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# libFuzzer targets: every tests/fuzz/*_fuzz.cpp becomes one program that
# links the core built with the fuzzer's coverage hooks and with
# AddressSanitizer and UndefinedBehaviorSanitizer. Clang only; configure a
# separate build folder with -DTESSALY_FUZZ=ON (the Makefile's `fuzz` and
# `test-fuzz` do).
option(TESSALY_FUZZ "Build the libFuzzer targets of tests/fuzz (clang)" OFF)
if(NOT TESSALY_FUZZ)
    return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TESSALY_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
endif()

set(TESSALY_FUZZ_SANITIZERS address,undefined)
target_compile_options(tessaly_game PUBLIC
    -fsanitize=fuzzer-no-link,${TESSALY_FUZZ_SANITIZERS}
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
target_link_options(tessaly_game PUBLIC -fsanitize=${TESSALY_FUZZ_SANITIZERS})

file(GLOB TESSALY_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
add_custom_target(fuzz_targets)
foreach(source ${TESSALY_FUZZ_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_compile_options(${name} PRIVATE ${TESSALY_WARNINGS} -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE tessaly_core)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz)
    add_dependencies(fuzz_targets ${name})
endforeach()
