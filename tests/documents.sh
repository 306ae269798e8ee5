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
    bench/write.c bench/floor.S)
# quoting TEXT FILE...: each FILE that quotes TEXT, each name ended by a NUL. A document may
# wrap the line: it is looked for with every run of blanks and line breaks taken as one
# space. One awk reads all the files, as the search goes through every tracked one.
quoting() {
    (($# > 1)) || return 0
    TEXT=$1 awk 'FNR == 1 { if (name != "") check(); name = FILENAME; all = "" }
        { all = all " " $0 }
        END { if (name != "") check() }
        function check() {
            gsub(/[[:space:]]+/, " ", all)
            if (index(all, ENVIRON["TEXT"])) printf "%s%c", name, 0
        }' "${@:2}"
}

failures=0
present=()
for place in "${places[@]}"; do
    if [[ -f $source_dir/$place ]]; then
        present+=("$source_dir/$place")
    else
        echo "FAIL: $place is missing"
        failures=$((failures + 1))
    fi
done
declare -A quotes_line=()
while IFS= read -r -d '' file; do quotes_line[$file]=1; done < <(quoting "$line" "${present[@]}")
for place in "${present[@]}"; do
    if [[ -z ${quotes_line[$place]-} ]]; then
        echo "FAIL: ${place#"$source_dir/"} does not quote the line the program prints, '$line'"
        failures=$((failures + 1))
    fi
done

# The text before the value finds a quotation of an older line as well.
stem=${line% *}
if tracked=$(git -C "$source_dir" ls-files 2>/dev/null) && [[ -n $tracked ]]; then
    others=()
    while read -r file; do
        # A link to a place (debian/changelog is NEWS) is checked through it.
        [[ ! -f $source_dir/$file || -L $source_dir/$file || " ${places[*]} " == *" $file "* ]] ||
            others+=("$source_dir/$file")
    done <<<"$tracked"
    while IFS= read -r -d '' file; do
        echo "FAIL: ${file#"$source_dir/"} quotes '$stem', but is not one of the places this test checks"
        failures=$((failures + 1))
    done < <(quoting "$stem" "${others[@]}")
else
    echo "note: not a git checkout, so no search for places beyond the list"
fi

((failures == 0)) || exit 1
echo "ok: ${places[*]} quote the line the program prints, '$line'"
