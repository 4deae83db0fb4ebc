# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# The browser build (make web): the game with src/platform/web/ as its
# backend, compiled by Emscripten into a static site in ${CMAKE_BINARY_DIR}/site:
# index.html, page.js, tessaly.js + tessaly.wasm, question.txt, the app
# manifest, the icons and a service worker whose cache name changes with
# every build. No Emscripten port library (they would be downloaded).

option(TESSALY_WEB_SIMD "Compile the SSE2 loops for wasm SIMD (Emscripten's SSE2 headers)" ON)

set(TESSALY_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
set(TESSALY_SITE_DIR ${CMAKE_BINARY_DIR}/site)

if(TESSALY_WEB_SIMD)
    target_compile_options(tessaly_game PRIVATE -msimd128 -msse2)
endif()

# Bulk memory: copies and fills of the game become memory.copy and
# memory.fill instead of calls out to JavaScript (copies of 512 bytes and
# more) or byte loops. On the compile and the link alike, so that the linker
# sees one set of features; the pictures are exact either way. Off: in
# Chromium the hot intro frame was slower with it (0.095 against 0.055 ms,
# docs/performance.md), every small copy becoming a memory.copy.
option(TESSALY_WEB_BULK_MEMORY "Compile and link for wasm bulk memory" OFF)
set(TESSALY_WEB_MEMORY_FLAGS "")
if(TESSALY_WEB_BULK_MEMORY)
    set(TESSALY_WEB_MEMORY_FLAGS -mbulk-memory)
    target_compile_options(tessaly_game PRIVATE ${TESSALY_WEB_MEMORY_FLAGS})
endif()

file(GLOB TESSALY_WEB_SOURCES CONFIGURE_DEPENDS ${TESSALY_WEB_DIR}/*.cpp)
add_executable(tessaly ${TESSALY_WEB_SOURCES})
target_link_libraries(tessaly PRIVATE tessaly_game)
if(TESSALY_WEB_SIMD) # the canvas put's lanes
    target_compile_options(tessaly PRIVATE -msimd128 -msse2)
endif()
target_compile_options(tessaly PRIVATE ${TESSALY_WEB_MEMORY_FLAGS})
target_link_options(tessaly PRIVATE ${TESSALY_WEB_MEMORY_FLAGS})
target_compile_options(tessaly PRIVATE ${TESSALY_WARNINGS})
set_target_properties(tessaly PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${TESSALY_SITE_DIR})
target_link_options(tessaly PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=16777216
    -sEXPORTED_FUNCTIONS=_main,_tessaly_pointer,_tessaly_page_hidden,_tessaly_stop,_tessaly_check_questions,_tessaly_question_file,_malloc,_free,_tessaly_press
    -sDYNAMIC_EXECUTION=0
    -sFILESYSTEM=0
    --pre-js ${TESSALY_WEB_DIR}/web_pre.js)
set_property(TARGET tessaly APPEND PROPERTY LINK_DEPENDS ${TESSALY_WEB_DIR}/web_pre.js)

# The page's own files, then the question file, then the service worker with
# the list of every file and a cache name made from their contents (cheap:
# done on every build).
add_custom_target(tessaly_site ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${TESSALY_WEB_DIR}/site ${TESSALY_SITE_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
        ${CMAKE_SOURCE_DIR}/resources/question.txt ${TESSALY_SITE_DIR}/question.txt
    COMMAND ${CMAKE_COMMAND} -DSITE=${TESSALY_SITE_DIR}
        -DTEMPLATE=${TESSALY_WEB_DIR}/service_worker.js.in -P ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
    COMMENT "Writing the site"
    VERBATIM)
add_dependencies(tessaly_site tessaly)
include(${CMAKE_SOURCE_DIR}/cmake/web_tests.cmake)
