#!/usr/bin/env bash
# Every place that quotes the line the program prints must quote what it prints now: the
# documents, the package's description, the tests' expected output and the benchmark's
# references. A changed line fails here, naming each place that must follow.
# usage: documents.sh SOURCE_DIR [EMULATOR...] PROGRAM
set -euo pipefail

source_dir=$1
shift
line=$("$@")
places=(README.md man/final-value.1.in packaging/description packaging/debian/control main.cpp
    tests/check_report_line.sh tests/report_line_test.cpp bench/write.c bench/floor.S)
stale=()
for place in "${places[@]}"; do
    grep -qF -- "$line" "$source_dir/$place" || stale+=("$place")
done
if ((${#stale[@]} > 0)); then
    echo "FAIL: the program prints '$line', which these do not quote: ${stale[*]}"
    exit 1
fi
echo "ok: ${places[*]} quote the line the program prints, '$line'"
