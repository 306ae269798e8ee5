#!/usr/bin/env bash
# Fails if groff warns about the manual page, or if its title line does not carry the
# version and release date of this build.
# usage: man-page.sh MAN_PAGE VERSION RELEASE_DATE
# shellcheck source=SCRIPTDIR/preamble.sh
. "$(dirname "${BASH_SOURCE[0]}")/preamble.sh"

page=$1
version=$2
date=$3

if ! command -v groff >/dev/null; then
    echo "SKIPPED: groff is missing (Debian package: groff-base)"
    exit 77
fi

warnings=$(groff -man -ww -z "$page" 2>&1) || {
    printf 'FAIL: groff failed on %s:\n%s\n' "$page" "$warnings"
    exit 1
}
if [[ -n $warnings ]]; then
    printf 'FAIL: groff warns about %s:\n%s\n' "$page" "$warnings"
    exit 1
fi

title=$(grep -m 1 '^\.TH ' "$page")
expected=".TH FINAL\\-VALUE 1 \"$date\" \"final\\-value $version\" \"User Commands\""
if [[ $title != "$expected" ]]; then
    printf 'FAIL: title line\n  expected: %s\n  actual:   %s\n' "$expected" "$title"
    exit 1
fi
echo "ok: no groff warnings; title line carries $version and $date"
