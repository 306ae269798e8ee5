#!/usr/bin/env bash
# Reads the built executable's ELF headers and fails unless the hardening is there:
# PIE, RELRO with BIND_NOW, a non-executable stack, a program interpreter for a dynamic
# build and none for a static one; packed relative relocations (DT_RELR) exactly when the
# build found that the linker packs them; a 20-byte (SHA-1) build ID; and, where the build
# took -mbranch-protection (arm64), return-address signing in the program's own code, and a
# BTI property exactly where the start files that COMPILER links for the form are all marked
# for it: a property reaches the executable only if every object linked in has it.
# usage: elf-hardening.sh EXECUTABLE static|dynamic packed|plain signed|unsigned [COMPILER...]
set -euo pipefail
# The tools whose output is read here speak as in the C locale, whatever the user's is.
export LC_ALL=C

usage() {
    echo "usage: $0 EXECUTABLE static|dynamic packed|plain signed|unsigned [COMPILER...]" >&2
    exit 2
}
(($# >= 4)) || usage
exe=$1
form=$2
relocs=$3
signing=$4
shift 4
compiler=("$@")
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

lacks() { ! "$@"; }

header=$(readelf --file-header --wide "$exe")
notes=$(readelf --notes --wide "$exe")
segments=$(readelf --program-headers --wide "$exe")
dynamic=$(readelf --dynamic --wide "$exe")

is_pie() { grep -Eq '^ *Type: +DYN ' <<<"$header" && grep -Eq 'FLAGS_1.*\bPIE\b' <<<"$dynamic"; }
check "position-independent (type DYN, flag PIE)" is_pie
check "RELRO segment" grep -Eq '^ *GNU_RELRO ' <<<"$segments"
check "BIND_NOW" grep -Eq '\(FLAGS\).*\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic"
check "non-executable stack" grep -Eq '^ *GNU_STACK( +0x[0-9a-f]+){5} +RW +' <<<"$segments"
case $form in
static) check "no program interpreter" lacks grep -Eq '^ *INTERP ' <<<"$segments" ;;
dynamic) check "a program interpreter" grep -Eq '^ *INTERP ' <<<"$segments" ;;
*) usage ;;
esac
check "a 20-byte build ID" grep -Eq 'Build ID: [0-9a-f]{40}$' <<<"$notes"
case $relocs in
packed) check "packed relative relocations" grep -Eq '\(RELR\) ' <<<"$dynamic" ;;
plain) check "no packed relative relocations" lacks grep -Eq '\(RELR\) ' <<<"$dynamic" ;;
*) usage ;;
esac
case $signing in
signed)
    # PACIASP and AUTIASP, in the byte order of little-endian arm64, as readelf dumps the
    # code in aligned 4-byte groups; neither Debian's libc.a nor its libstdc++.a has them.
    code=$(readelf --hex-dump=.text "$exe")
    check "return addresses signed (paciasp)" grep -q ' 3f2303d5' <<<"$code"
    check "return addresses authenticated (autiasp)" grep -q ' bf2303d5' <<<"$code"
    ((${#compiler[@]} > 0)) || usage
    case $form in
    static) start_files=(rcrt1.o crti.o crtbeginS.o crtendS.o crtn.o) ;;
    *) start_files=(Scrt1.o crti.o crtbeginS.o crtendS.o crtn.o) ;;
    esac
    unmarked=()
    for name in "${start_files[@]}"; do
        file=$("${compiler[@]}" -print-file-name="$name")
        # Where the compiler does not know the file, it prints the name alone.
        [[ $file == /* ]] || { echo "FAIL: the compiler finds no $name"; exit 1; }
        readelf --notes --wide "$file" | grep 'AArch64 feature: .*BTI' >/dev/null ||
            unmarked+=("$name")
    done
    if ((${#unmarked[@]} == 0)); then
        check "a BTI property (the start files are marked)" \
            grep -q 'AArch64 feature: .*BTI' <<<"$notes"
    else
        check "no BTI property (not marked: ${unmarked[*]})" \
            lacks grep -q 'AArch64 feature: .*BTI' <<<"$notes"
    fi
    ;;
unsigned) ;;
*) usage ;;
esac

((failures == 0))
