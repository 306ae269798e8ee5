#!/usr/bin/env bash
# Every place that quotes the line the program prints must quote what it prints now: the
# documents, the changelog, the package's description, main.cpp's opening comment, the
# tests' and CI's expected output and the benchmark's references. A changed line fails here, naming
# each place that must follow. In a git checkout, a tracked file that quotes the line, or its
# text before the value, must be one of the places, so that a new quotation is checked too.
# usage: documents.sh SOURCE_DIR [EMULATOR...] PROGRAM
set -euo pipefail

source_dir=$1
shift
line=$("$@")
places=(README.md NEWS man/final-value.1.in packaging/description packaging/debian/control
    main.cpp tests/check_report_line.sh tests/report_line_test.cpp .ci/debian-releases
    packaging/debian/tests/report-line
    bench/write.c bench/floor.S)
# A document may wrap the line: it is looked for with every run of blanks and line breaks
# taken as one space.
quotes() { tr -s '[:space:]' ' ' <"$source_dir/$1" | grep -qF -- "$2"; }

failures=0
for place in "${places[@]}"; do
    if [[ ! -f $source_dir/$place ]]; then
        echo "FAIL: $place is missing"
        failures=$((failures + 1))
    elif ! quotes "$place" "$line"; then
        echo "FAIL: $place does not quote the line the program prints, '$line'"
        failures=$((failures + 1))
    fi
done

# The text before the value finds a quotation of an older line as well.
stem=${line% *}
if tracked=$(git -C "$source_dir" ls-files 2>/dev/null) && [[ -n $tracked ]]; then
    while read -r file; do
        # A link to a place (debian/changelog is NEWS) is checked through it.
        if [[ ! -f $source_dir/$file || -L $source_dir/$file ]] || ! quotes "$file" "$stem" ||
            [[ " ${places[*]} " == *" $file "* ]]; then
            continue
        fi
        echo "FAIL: $file quotes '$stem', but is not one of the places this test checks"
        failures=$((failures + 1))
    done <<<"$tracked"
else
    echo "note: not a git checkout, so no search for places beyond the list"
fi

((failures == 0)) || exit 1
echo "ok: ${places[*]} quote the line the program prints, '$line'"
