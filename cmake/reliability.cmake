# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# The seeded monkey (tessaly --monkey SEED FRAMES) in every test run: 100 000
# frames of random play from a fresh home folder, checking the players'
# records and the settings file after every game. `make soak` plays a
# million frames in the sanitizer build.
if(TESSALY_TESTS)
    set(TESSALY_MONKEY_HOME ${CMAKE_BINARY_DIR}/monkey-home)
    add_test(NAME Monkey.HundredThousandFrames
        COMMAND sh -c "rm -rf '${TESSALY_MONKEY_HOME}' && mkdir -p '${TESSALY_MONKEY_HOME}' && exec '$<TARGET_FILE:tessaly>' --home '${TESSALY_MONKEY_HOME}' --monkey 1 100000")
    set_tests_properties(Monkey.HundredThousandFrames PROPERTIES TIMEOUT 900)
endif()
