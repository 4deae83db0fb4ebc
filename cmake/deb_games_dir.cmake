# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# Run by CPack on the staged files before the Debian package is made: Debian
# keeps the programs of games in /usr/games and their data in
# /usr/share/games/, so the packaged program moves there from /usr/bin and its
# question file from /usr/share/tessaly/. The program looks for it in
# ../share/games/tessaly/ from its own folder. The program is stripped as
# dh_strip does (CPack's own strip keeps the .comment section), and gets
# its lintian overrides.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${staged}/bin/tessaly")
    message(FATAL_ERROR "no staged program at ${staged}/bin/tessaly")
endif()
file(MAKE_DIRECTORY "${staged}/games" "${staged}/share/games")
file(RENAME "${staged}/bin/tessaly" "${staged}/games/tessaly")
file(REMOVE_RECURSE "${staged}/bin")
file(RENAME "${staged}/share/tessaly" "${staged}/share/games/tessaly")
execute_process(COMMAND ${CPACK_TESSALY_STRIP} --remove-section=.comment --remove-section=.note
                        --strip-unneeded "${staged}/games/tessaly"
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "strip failed on ${staged}/games/tessaly")
endif()
# The package's lintian overrides (the reasons are in the file).
file(MAKE_DIRECTORY "${staged}/share/lintian/overrides")
file(COPY_FILE "${CPACK_TESSALY_LINTIAN_OVERRIDES}" "${staged}/share/lintian/overrides/tessaly")
