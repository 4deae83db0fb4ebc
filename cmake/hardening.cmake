# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# The hardening a Debian package is built with: the flags of dpkg-buildflags
# with every hardening feature on (fortified functions, the stack protector,
# read-only relocations bound at start, position-independent code — Debian's
# compiler makes PIE by default). The optimisation level and -g are left to the
# build type (CMAKE_BUILD_TYPE), so the shipped program is the one the tests
# and the benchmarks measure; CPack strips it.
#
# On by default for the optimised native builds; off for the sanitizer, fuzz,
# benchmark and browser builds, and wherever dpkg-buildflags is missing.
set(tessaly_hardening_default OFF)
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$" AND NOT EMSCRIPTEN
   AND NOT TESSALY_SANITIZE AND NOT TESSALY_FUZZ AND NOT TESSALY_BENCH)
    set(tessaly_hardening_default ON)
endif()
option(TESSALY_HARDENING "Build with the hardening flags of dpkg-buildflags" ${tessaly_hardening_default})
if(NOT TESSALY_HARDENING)
    return()
endif()

find_program(TESSALY_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT TESSALY_DPKG_BUILDFLAGS)
    message(STATUS "dpkg-buildflags not found: built without Debian's hardening flags")
    return()
endif()

# $(1) of dpkg-buildflags as a list, without -g and -O*. Run from the source
# folder, whose path -ffile-prefix-map then replaces with "." in the program.
function(tessaly_buildflags name out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${TESSALY_DPKG_BUILDFLAGS} --get ${name}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "dpkg-buildflags --get ${name} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O.*)$")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

tessaly_buildflags(CPPFLAGS tessaly_cppflags)
tessaly_buildflags(CXXFLAGS tessaly_cxxflags)
tessaly_buildflags(CFLAGS tessaly_cflags)
tessaly_buildflags(LDFLAGS tessaly_ldflags)
add_compile_options(${tessaly_cppflags}
    "$<$<COMPILE_LANGUAGE:CXX>:${tessaly_cxxflags}>"
    "$<$<COMPILE_LANGUAGE:C>:${tessaly_cflags}>")
add_link_options(${tessaly_ldflags})
message(STATUS "Hardening (dpkg-buildflags): ${tessaly_cppflags} ${tessaly_cxxflags} ${tessaly_ldflags}")
