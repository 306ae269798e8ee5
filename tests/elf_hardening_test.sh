#!/usr/bin/env bash
# Reads the built executable's ELF headers and fails unless the hardening is there:
# PIE, RELRO with BIND_NOW, a non-executable stack and, for a static build, no interpreter.
# usage: elf_hardening_test.sh EXECUTABLE static|dynamic
set -euo pipefail

exe=$1
form=$2
failures=0

check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAIL: $what"
        failures=$((failures + 1))
    fi
}

header=$(readelf --file-header --wide "$exe")
segments=$(readelf --program-headers --wide "$exe")
dynamic=$(readelf --dynamic --wide "$exe")

check "position-independent (type DYN, flag PIE)" \
    bash -c 'grep -Eq "^ *Type: +DYN " <<<"$1" && grep -Eq "FLAGS_1.*\bPIE\b" <<<"$2"' \
    _ "$header" "$dynamic"
check "RELRO segment" grep -Eq '^ *GNU_RELRO ' <<<"$segments"
check "BIND_NOW" grep -Eq '\(FLAGS\).*\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic"
check "non-executable stack" grep -Eq '^ *GNU_STACK( +0x[0-9a-f]+){5} +RW +' <<<"$segments"
case $form in
static) check "no program interpreter" bash -c '! grep -Eq "^ *INTERP " <<<"$1"' _ "$segments" ;;
dynamic) check "a program interpreter" grep -Eq '^ *INTERP ' <<<"$segments" ;;
*)
    echo "usage: $0 EXECUTABLE static|dynamic" >&2
    exit 2
    ;;
esac

((failures == 0))
