# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# Writes the program's resource table: a C++ source holding every file of
# resources/ named NNN_name.{bmp,jpg,jpeg,wav} as (id, type, bytes).
#   cmake -DOUTPUT=table.cpp -DINPUTS="a.bmp|b.jpg" -P embed_resources.cmake
# A .bmp becomes a bitmap resource (type 2): the bitmap without its 14-byte
# file header. A JPEG goes under the type "GIF" (the game's name for its
# image type), a WAVE file under "WAVE".

string(REPLACE "|" ";" inputs "${INPUTS}")
set(arrays "")
set(entries "")
foreach(path IN LISTS inputs)
    if(path STREQUAL "")
        continue()
    endif()
    get_filename_component(name "${path}" NAME)
    if(NOT name MATCHES "^([0-9]+)_.*\\.([A-Za-z]+)$")
        message(FATAL_ERROR "resource file name must be NNN_name.ext: ${name}")
    endif()
    set(id "${CMAKE_MATCH_1}")
    string(TOLOWER "${CMAKE_MATCH_2}" ext)
    file(READ "${path}" hex HEX)
    if(ext STREQUAL "bmp")
        string(SUBSTRING "${hex}" 28 -1 hex)
        set(type "platform::BitmapResourceType")
    elseif(ext STREQUAL "jpg" OR ext STREQUAL "jpeg")
        set(type "platform::ResourceType(\"GIF\")")
    elseif(ext STREQUAL "wav")
        set(type "platform::ResourceType(\"WAVE\")")
    else()
        message(FATAL_ERROR "unknown resource kind: ${name}")
    endif()
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
    set(symbol "resource_${id}_${ext}")
    string(APPEND arrays "alignas(4) const uint8_t ${symbol}[] = {\n${bytes}0};\n\n")
    string(APPEND entries "    {${id}, ${type}, ${symbol}, ${size}},\n")
endforeach()

if(entries STREQUAL "")
    set(body "} // namespace\n\nextern const Module programResources{};\n")
else()
    set(body "const ResourceEntry table[] = {\n${entries}};\n\n} // namespace\n\nextern const Module programResources{table};\n")
endif()

file(WRITE "${OUTPUT}.tmp" "// Generated from resources/ by cmake/embed_resources.cmake. Do not edit.
#include \"platform/resources.h\"

namespace platform {
namespace {

${arrays}${body}
} // namespace platform
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
