# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# Writes the site's service worker (sw.js) from its template: the list of
# every file of the site and a cache name made from their contents, so that
# each build with a change caches under a new name.
#   cmake -DSITE=dir -DTEMPLATE=service_worker.js.in -P web_site.cmake

file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
# What only an installation asks for (the large and the maskable icon, the
# screenshots of the install dialog) is fetched by the browser then, not
# cached for every player; the page's own icon (192) is.
list(FILTER files EXCLUDE REGEX "^(screenshots/|icons/icon-maskable|icons/icon-512)")
list(SORT files)
set(hashes "")
set(list "'./'")
foreach(name IN LISTS files)
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND hashes "${name}:${hash}\n")
    string(APPEND list ",\n    '${name}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 TESSALY_SITE_VERSION)
set(TESSALY_SITE_FILES "${list}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
