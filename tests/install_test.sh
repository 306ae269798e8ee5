#!/usr/bin/env bash
# Installs the build into a staging folder and fails unless it lays out exactly the
# expected files, with an installed program that prints the line.
# usage: install_test.sh BUILD_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/expect_report_line.sh"

build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

cmake --install "$build" --prefix "$stage/usr" >/dev/null

expected='usr/bin/final-value
usr/share/doc/final-value/changelog.gz
usr/share/doc/final-value/copyright
usr/share/man/man1/final-value.1.gz'
actual=$(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort)
if [[ $actual != "$expected" ]]; then
    printf 'FAIL: installed files\n--- expected\n%s\n--- actual\n%s\n' "$expected" "$actual"
    exit 1
fi

expect_report_line "$stage/usr/bin/final-value"
echo "ok: installed exactly the expected files; the installed program prints the line"
