# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# The graphics tests compiled as the browser build compiles the game (wasm
# SIMD through Emscripten's SSE2 headers) and run by Node (make web-test), so
# that the lane forms the browser takes are held to the same rules as the
# native ones. GoogleTest from Debian's source package (googletest).
set(TESSALY_GTEST_DIR /usr/src/googletest/googletest)
if(EXISTS ${TESSALY_GTEST_DIR}/src/gtest-all.cc)
    add_library(tessaly_web_gtest STATIC
        ${TESSALY_GTEST_DIR}/src/gtest-all.cc ${TESSALY_GTEST_DIR}/src/gtest_main.cc)
    target_include_directories(tessaly_web_gtest SYSTEM PUBLIC ${TESSALY_GTEST_DIR}/include
        PRIVATE ${TESSALY_GTEST_DIR})
    target_compile_definitions(tessaly_web_gtest PUBLIC GTEST_HAS_PTHREAD=0)
    target_compile_options(tessaly_web_gtest PUBLIC ${TESSALY_WEB_MEMORY_FLAGS})

    file(GLOB TESSALY_WEB_GRAPHICS_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/graphics_*_test.cpp)
    set(TESSALY_WEB_TEST_BACKEND ${TESSALY_WEB_SOURCES})
    list(FILTER TESSALY_WEB_TEST_BACKEND EXCLUDE REGEX ".*/web_main\\.cpp$")
    add_executable(tessaly_web_graphics_tests EXCLUDE_FROM_ALL
        ${TESSALY_WEB_GRAPHICS_TESTS} ${TESSALY_WEB_TEST_BACKEND})
    target_link_libraries(tessaly_web_graphics_tests PRIVATE tessaly_game tessaly_web_gtest)
    if(TESSALY_WEB_SIMD)
        target_compile_options(tessaly_web_graphics_tests PRIVATE -msimd128 -msse2)
    endif()
    set_target_properties(tessaly_web_graphics_tests PROPERTIES SUFFIX ".js")
    target_link_options(tessaly_web_graphics_tests PRIVATE ${TESSALY_WEB_MEMORY_FLAGS})
    target_link_options(tessaly_web_graphics_tests PRIVATE
        -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sFILESYSTEM=0
        -sWASM_ASYNC_COMPILATION=0) # read from the disk at once: Node's fetch takes no file path
endif()
