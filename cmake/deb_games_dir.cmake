# Run by CPack on the staged files before the Debian package is made: Debian
# keeps the programs of games in /usr/games, so the packaged program moves
# there from /usr/bin. It finds its question file as before, in
# ../share/tessaly/ from its own folder.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${staged}/bin/tessaly")
    message(FATAL_ERROR "no staged program at ${staged}/bin/tessaly")
endif()
file(MAKE_DIRECTORY "${staged}/games")
file(RENAME "${staged}/bin/tessaly" "${staged}/games/tessaly")
file(REMOVE_RECURSE "${staged}/bin")
