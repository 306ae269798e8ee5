#!/usr/bin/env bash
# Runs COMMAND, the program or a launcher (an emulator, valgrind) followed by it, with
# standard input at /dev/null, and fails unless it exits 0, writes exactly the report line
# to standard output and writes nothing to standard error.
# usage: check_report_line.sh COMMAND [ARGUMENT...]
set -euo pipefail

if (($# == 0)); then
    echo "usage: $0 COMMAND [ARGUMENT...]" >&2
    exit 2
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
"$@" >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
printf 'The final value of A is 6\n' >"$scratch/expected"
if ((status != 0)) || ! cmp -s "$scratch/out" "$scratch/expected" || [[ -s $scratch/err ]]; then
    echo "FAIL: $*: exit status $status"
    echo "--- standard output:"
    od -An -c "$scratch/out"
    echo "--- standard error:"
    cat "$scratch/err"
    exit 1
fi
