# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# Read by CPack when it runs (CPACK_PROJECT_CONFIG_FILE): the same commit
# builds the same .deb, byte for byte. Every time stamp in the package (the
# ar members, the control and data archives and their files) is
# SOURCE_DATE_EPOCH: the one given, else the time of the source's last commit,
# else the release date.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} OR "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(epoch "")
    find_program(tessaly_git git)
    if(tessaly_git)
        execute_process(COMMAND ${tessaly_git} -C ${CPACK_TESSALY_SOURCE_DIR} log -1 --format=%ct
                        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                        ERROR_QUIET RESULT_VARIABLE failed)
        if(failed)
            set(epoch "")
        endif()
    endif()
    if(NOT epoch MATCHES "^[0-9]+$")
        set(epoch ${CPACK_TESSALY_RELEASE_EPOCH})
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
