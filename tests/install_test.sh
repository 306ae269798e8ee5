#!/usr/bin/env bash
# Installs the build into a staging folder and fails unless it lays out exactly the
# expected files, with an installed program that prints the line.
# usage: install_test.sh BUILD_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/shell_test_helpers.sh"

build=$1
stage=$(mktemp -d)
save_install_manifest "$build" "$stage/saved"
trap 'restore_install_manifest "$build" "$stage/saved"; rm -rf "$stage"' EXIT

cmake --install "$build" --prefix "$stage/root/usr" >/dev/null

actual=$(cd "$stage/root" && find . -type f -printf '%P\n' | LC_ALL=C sort)
if [[ $actual != "$installed_files" ]]; then
    printf 'FAIL: installed files\n--- expected\n%s\n--- actual\n%s\n' "$installed_files" "$actual"
    exit 1
fi

expect_report_line "$stage/root/usr/bin/final-value"
echo "ok: installed exactly the expected files; the installed program prints the line"
