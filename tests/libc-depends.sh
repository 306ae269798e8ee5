#!/usr/bin/env bash
# A dynamic Debian package's Depends asks for the C library release that its program's
# version needs name (readelf -V), those that name no symbol too, which dpkg-shlibdeps
# does not read: GLIBC_ABI_DT_RELR came with glibc 2.36.
# usage: libc-depends.sh DEB
# shellcheck source=SCRIPTDIR/preamble.sh
. "$(dirname "${BASH_SOURCE[0]}")/preamble.sh"

deb=$1
dpkg-deb --extract "$deb" "$work"
depends=$(dpkg-deb --field "$deb" Depends)
floor=0
for need in $(readelf --version-info --wide "$work/usr/bin/final-value" |
    sed -n '/^Version needs/,$s/.* Name: \(GLIBC_[^ ]*\) .*/\1/p'); do
    case $need in
    GLIBC_ABI_DT_RELR) release=2.36 ;;
    GLIBC_[0-9]*) release=${need#GLIBC_} ;;
    *) echo "FAIL: the program needs $need, which this test cannot date" && exit 1 ;;
    esac
    ! dpkg --compare-versions "$release" gt "$floor" || floor=$release
done
[[ $floor != 0 ]] || { echo "FAIL: readelf shows no version of glibc's that the program needs"; exit 1; }
libc=$(tr ',' '\n' <<<"$depends" | sed -n 's/^ *libc[0-9][0-9.]* (>= \(.*\))$/\1/p')
dpkg --compare-versions "${libc:-0}" ge "$floor" || {
    echo "FAIL: Depends '$depends' asks for the C library ${libc:-at no release}; the program needs $floor"
    exit 1
}
echo "ok: Depends asks for the C library $libc, and the program needs $floor"
