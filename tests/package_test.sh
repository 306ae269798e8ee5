#!/usr/bin/env bash
# Makes the Debian package with CPack, checks its name, control fields and contents, then
# extracts it and runs the packaged program.
# usage: package_test.sh BUILD_DIR VERSION static|dynamic CONFIG [EMULATOR...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/shell_test_helpers.sh"

build=$1
version=$2
form=$3
config=$4
emulator=("${@:5}")
work=$(mktemp -d)
save_install_manifest "$build" "$work/saved"
trap 'restore_install_manifest "$build" "$work/saved"; rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

(cd "$build" && cpack -G DEB -C "$config" -B "$work/out" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log"
    exit 1
}
deb="$work/out/final-value_${version}_amd64.deb"
if [[ ! -f $deb ]]; then
    echo "FAIL: no $(basename "$deb"); CPack made:"
    ls "$work/out"
    exit 1
fi

declare -A fields=(
    [Package]=final-value
    [Version]=$version
    [Architecture]=amd64
    [Section]=utils
    [Priority]=optional
)
for field in "${!fields[@]}"; do
    actual=$(dpkg-deb --field "$deb" "$field")
    [[ $actual == "${fields[$field]}" ]] || fail "$field is '$actual', not '${fields[$field]}'"
done
[[ -n $(dpkg-deb --field "$deb" Maintainer) ]] || fail "no Maintainer"
description=$(dpkg-deb --field "$deb" Description)
[[ $(wc -l <<<"$description") -ge 2 ]] || fail "no extended description: '$description'"
depends=$(dpkg-deb --field "$deb" Depends)
case $form in
static) [[ -z $depends ]] || fail "a static build depends on '$depends'" ;;
dynamic) [[ $depends == *libc6* ]] || fail "a dynamic build's Depends lacks libc6: '$depends'" ;;
esac

expected=$installed_files
if [[ $form == static ]]; then
    expected=$(LC_ALL=C sort <<<"$expected"$'\nusr/share/lintian/overrides/final-value')
fi
dpkg-deb --extract "$deb" "$work/root"
actual=$(cd "$work/root" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[[ $actual == "$expected" ]] ||
    fail "$(printf 'packaged files\n--- expected\n%s\n--- actual\n%s' "$expected" "$actual")"

# The packaged program must be stripped, and must still work.
if readelf --section-headers --wide "$work/root/usr/bin/final-value" | grep -q '\.symtab'; then
    fail "the packaged program is not stripped"
fi
"$(dirname "${BASH_SOURCE[0]}")/check_report_line.sh" "${emulator[@]}" "$work/root/usr/bin/final-value" ||
    failures=$((failures + 1))

gzip -dc "$work/root/usr/share/doc/final-value/changelog.gz" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog --show-field Version -l "$work/changelog")
[[ $changelog_version == "$version" ]] || fail "the changelog's newest version is '$changelog_version'"

if ((failures > 0)); then
    exit 1
fi
echo "ok: $(basename "$deb")"
