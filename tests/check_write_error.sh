#!/usr/bin/env bash
# Runs COMMAND, the program or a launcher (valgrind) followed by it, with standard output on
# /dev/full, and fails unless it exits 1 with exactly the write error on standard error.
# usage: check_write_error.sh COMMAND [ARGUMENT...]
set -euo pipefail

if (($# == 0)); then
    echo "usage: $0 COMMAND [ARGUMENT...]" >&2
    exit 2
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
"$@" >/dev/full 2>"$scratch/err" </dev/null || status=$?
printf 'final-value: write error: No space left on device\n' >"$scratch/expected"
if ((status != 1)) || ! cmp -s "$scratch/err" "$scratch/expected"; then
    echo "FAIL: $* >/dev/full: exit status $status (1 wanted), standard error below"
    echo "--- standard error:"
    cat "$scratch/err"
    exit 1
fi
