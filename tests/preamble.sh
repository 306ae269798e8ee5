# shellcheck shell=bash
# What the shell tests begin with, sourced: strict mode, the C locale, a work folder removed
# at the end, and fail, which says and counts a failure and goes on, so that one run names
# every fault.
set -euo pipefail
# A command that fails where nothing checks it stops the script: say which, so that a stop
# is never silent.
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND exited with status $?" >&2' ERR
# The tools whose output is read here speak as in the C locale, whatever the user's is.
export LC_ALL=C
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Kept in a file, so that a failure in a subshell counts too.
failures=$work/failures
: >"$failures"
# fail MESSAGE: says MESSAGE and counts it.
fail() { printf 'FAIL: %s\n' "$*" | tee -a "$failures"; }
# passed: whether nothing has failed.
passed() { [[ ! -s $failures ]]; }
