# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# Installing the game and packaging it for Debian.
#
#   cmake --install build [--prefix /usr/local]   (make install)
#   cd build && cpack -G DEB                      (make package)
#
# The program, its question file, the menu entry, the icons, the AppStream
# metadata and the manual page. The program finds the question file beside
# itself, then in ../share/games/tessaly/ (the package's, see
# deb_games_dir.cmake) or ../share/tessaly/ (platform::QuestionFile).

include(GNUInstallDirs)

# The id, the web addresses and the maintainer: cmake/identity.cmake.
set(TESSALY_RELEASE_DATE "2026-12-16")

set(TESSALY_DIST ${CMAKE_SOURCE_DIR}/dist)
set(TESSALY_DIST_OUT ${CMAKE_BINARY_DIR}/dist)

# Installed under the project's id (cmake/identity.cmake).
set(TESSALY_DESKTOP_OUT ${TESSALY_DIST_OUT}/${TESSALY_APP_ID}.desktop)
set(TESSALY_METAINFO_OUT ${TESSALY_DIST_OUT}/${TESSALY_APP_ID}.metainfo.xml)
configure_file(${TESSALY_DIST}/tessaly.metainfo.xml.in ${TESSALY_METAINFO_OUT} @ONLY)
configure_file(${TESSALY_DIST}/tessaly.desktop ${TESSALY_DESKTOP_OUT} @ONLY)
configure_file(${TESSALY_DIST}/tessaly.6 ${TESSALY_DIST_OUT}/tessaly.6 @ONLY)
configure_file(${TESSALY_DIST}/copyright ${TESSALY_DIST_OUT}/copyright @ONLY)
configure_file(${TESSALY_DIST}/changelog ${TESSALY_DIST_OUT}/changelog @ONLY)

# The manual page and the changelog are installed compressed, as Debian
# wants them (-n: no time stamp, so the same input gives the same bytes).
find_program(TESSALY_GZIP gzip REQUIRED)
foreach(doc tessaly.6 changelog)
    add_custom_command(OUTPUT ${TESSALY_DIST_OUT}/${doc}.gz
        COMMAND ${TESSALY_GZIP} -9nc ${TESSALY_DIST_OUT}/${doc} > ${TESSALY_DIST_OUT}/${doc}.gz
        DEPENDS ${TESSALY_DIST_OUT}/${doc}
        VERBATIM)
endforeach()
add_custom_target(tessaly_docs ALL
    DEPENDS ${TESSALY_DIST_OUT}/tessaly.6.gz ${TESSALY_DIST_OUT}/changelog.gz)

install(TARGETS tessaly RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/question.txt
    DESTINATION ${CMAKE_INSTALL_DATADIR}/tessaly)
install(FILES ${TESSALY_DESKTOP_OUT} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TESSALY_METAINFO_OUT} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TESSALY_DIST_OUT}/tessaly.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
file(GLOB TESSALY_ICON_SIZES RELATIVE ${TESSALY_DIST}/icons ${TESSALY_DIST}/icons/*x*)
foreach(size IN LISTS TESSALY_ICON_SIZES)
    install(FILES ${TESSALY_DIST}/icons/${size}/apps/tessaly.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps RENAME ${TESSALY_APP_ID}.png)
endforeach()
install(FILES ${TESSALY_DIST_OUT}/copyright ${TESSALY_DIST_OUT}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- The Debian package ------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaly)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT ${TESSALY_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "television-style quiz game: fifteen questions to a million")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tessaly is a quiz game in Russian for one player. The player answers up to\n\
fifteen multiple-choice questions of rising difficulty and climbs a prize\n\
ladder from 100 to 1 000 000 roubles, with three lifelines: 50 X 50, the\n\
audience's opinion and a call to a friend. Played with the mouse or the\n\
keyboard; a question file of one's own may be given in UTF-8, UTF-16 or\n\
Windows-1251.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TESSALY_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # dependencies from dpkg-shlibdeps
# The desktop's speech loads libspeechd when asked for (--speech, F2).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "speech-dispatcher, libspeechd2")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Debian's games live in /usr/games (cmake --install keeps bin/).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/deb_games_dir.cmake)
set(CPACK_TESSALY_STRIP ${CMAKE_STRIP})
# Reproducible: every time stamp is SOURCE_DATE_EPOCH (cmake/deb_reproducible.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/deb_reproducible.cmake)
set(CPACK_TESSALY_SOURCE_DIR ${CMAKE_SOURCE_DIR})
execute_process(COMMAND date -u -d "${TESSALY_RELEASE_DATE}" +%s
    OUTPUT_VARIABLE CPACK_TESSALY_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
set(CPACK_TESSALY_LINTIAN_OVERRIDES ${TESSALY_DIST}/lintian-overrides)
include(CPack)

# --- Their tests ---------------------------------------------------------------
# The package test builds the .deb from this build, so it is left out of the
# sanitizer build (whose program is not the one shipped).
if(TESSALY_TESTS AND NOT TESSALY_SANITIZE)
    enable_testing()
    add_test(NAME package_builds_unpacks_and_plays
        COMMAND sh ${CMAKE_SOURCE_DIR}/tests/package/package_test.sh ${CMAKE_BINARY_DIR}
            ${TESSALY_APP_ID})
    set_tests_properties(package_builds_unpacks_and_plays PROPERTIES SKIP_RETURN_CODE 77
        ENVIRONMENT "SDL_VIDEODRIVER=offscreen" TIMEOUT 300)
    add_test(NAME package_is_reproducible
        COMMAND sh ${CMAKE_SOURCE_DIR}/tests/package/reproducible_test.sh ${CMAKE_BINARY_DIR}
            ${CMAKE_SOURCE_DIR})
    set_tests_properties(package_is_reproducible PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
    add_test(NAME window_has_icon_and_class
        COMMAND sh ${CMAKE_SOURCE_DIR}/tests/desktop/window_icon_test.sh $<TARGET_FILE:tessaly>
            ${TESSALY_APP_ID})
    set_tests_properties(window_has_icon_and_class PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
    # Every file names its licence (REUSE), and LICENSES/, dist/copyright and the
    # AppStream metadata agree with it.
    add_test(NAME licences_cover_every_file
        COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/spdx_headers.py --check)
    find_program(TESSALY_DESKTOP_FILE_VALIDATE desktop-file-validate)
    find_program(TESSALY_APPSTREAMCLI appstreamcli)
    if(TESSALY_DESKTOP_FILE_VALIDATE)
        add_test(NAME desktop_entry_validates
            COMMAND ${TESSALY_DESKTOP_FILE_VALIDATE} ${TESSALY_DESKTOP_OUT})
    endif()
    if(TESSALY_APPSTREAMCLI)
        add_test(NAME metainfo_validates
            COMMAND ${TESSALY_APPSTREAMCLI} validate --no-net ${TESSALY_METAINFO_OUT})
    endif()
endif()
