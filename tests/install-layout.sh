#!/usr/bin/env bash
# Installs the build into a staging folder and fails unless it lays out exactly the files
# in installed-files.txt, with an installed program that prints the line. It installs the
# one component, so the build folder's record of the user's installs is left alone.
# usage: install-layout.sh BUILD_DIR CONFIG [EMULATOR...]
# shellcheck source=SCRIPTDIR/preamble.sh
. "$(dirname "${BASH_SOURCE[0]}")/preamble.sh"

here=$(dirname "${BASH_SOURCE[0]}")
build=$1
config=$2
shift 2
stage=$work

cmake --install "$build" --config "$config" --component final-value \
    --prefix "$stage/root/usr" >/dev/null

expected=$(<"$here/installed-files.txt")
actual=$(cd "$stage/root" && find . -type f -printf '%P\n' | LC_ALL=C sort)
if [[ $actual != "$expected" ]]; then
    printf 'FAIL: installed files\n--- expected\n%s\n--- actual\n%s\n' "$expected" "$actual"
    exit 1
fi

"$here/check_report_line.sh" "$@" "$stage/root/usr/bin/final-value"
echo "ok: installed exactly the expected files; the installed program prints the line"
