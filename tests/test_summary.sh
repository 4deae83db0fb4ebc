#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# The last line of `make test`: "N passed, N failed" over all its parts.
#   test_summary.sh LOG_DIR PART...
# Each PART left LOG_DIR/PART.log (its output) and LOG_DIR/PART.status (its
# exit code). Counted: the tests of ctest's summaries ("…, N tests failed out
# of M"), and the lines "ok   NAME" / "FAIL NAME" (the fuzz replay and runs,
# the browser tests). A part that failed without a failure counted (it did
# not build, say) counts as one failure. Exits 1 when anything failed.
set -eu
dir=$1
shift
passed=0
failed=0
broken=0
for part in "$@"; do
    log="$dir/$part.log"
    status=$(cat "$dir/$part.status" 2>/dev/null || echo 1)
    counts=$(awk '
        /tests? passed, [0-9]+ tests? failed out of [0-9]+/ {
            n = split($0, w, " "); total = w[n]; bad = w[n - 5]
            ok += total - bad; fail += bad }
        /^ok   / { ok++ }
        /^FAIL / { fail++ }
        END { print ok + 0, fail + 0 }' "$log" 2>/dev/null || echo "0 0")
    ok=${counts% *}
    bad=${counts#* }
    if [ "$status" -ne 0 ]; then
        broken=1
        [ "$bad" -eq 0 ] && bad=1 && echo "$part failed (exit $status) before its tests were counted"
    fi
    passed=$((passed + ok))
    failed=$((failed + bad))
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$broken" -eq 0 ]
