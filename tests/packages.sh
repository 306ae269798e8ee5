#!/usr/bin/env bash
# Makes the packages in the build folder, with `cmake --build BUILD_DIR --target package`:
# the Debian package, the RPM and the binary tarball. Checks the name and the SHA-256 file
# of each, the fields and files of each, that rpmlint accepts the RPM, and that the program
# extracted from each prints the line (through EMULATOR, if given, for a cross build).
# usage: packages.sh BUILD_DIR VERSION static|dynamic CONFIG native|cross [EMULATOR...]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$1
version=$2
form=$3
config=$4
build_kind=$5
shift 5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect_same WHAT EXPECTED ACTUAL
expect_same() {
    [[ $3 == "$2" ]] || fail "$(printf '%s\n--- expected\n%s\n--- actual\n%s' "$1" "$2" "$3")"
}

# list_files ROOT: the regular files under ROOT, relative to it, sorted.
list_files() {
    (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort)
}

for tool in dpkg-deb dpkg-parsechangelog rpmbuild rpm2cpio cpio rpmlint readelf sha256sum; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is missing (Debian packages: dpkg-dev, rpm, rpmlint, cpio, binutils)"
        exit 1
    }
done

# Packages from an earlier run must not pass for this run's.
rm -f "$build/final-value_${version}"_*.deb* "$build/final-value-${version}"-*.rpm* \
    "$build/final-value-${version}"-linux-*.tar.gz*
manifest_before=$(cat "$build/install_manifest.txt" 2>/dev/null) || manifest_before=none
cmake --build "$build" --config "$config" --target package >"$work/package.log" 2>&1 || {
    cat "$work/package.log"
    exit 1
}
manifest_after=$(cat "$build/install_manifest.txt" 2>/dev/null) || manifest_after=none
expect_same "the user's install_manifest.txt after a package build" \
    "$manifest_before" "$manifest_after"

case $build_kind in
native)
    # The host's own tools name its architecture.
    deb_arch=$(dpkg --print-architecture)
    rpm_arch=$(rpm --eval '%{_arch}')
    ;;
cross)
    # The packages name the target themselves, and the checks below hold every name and
    # field to those; but the names must not be the build machine's, and Debian's must
    # have the word size and byte order of the program inside.
    deb_arch=$(dpkg-deb --field "$build/final-value_${version}"_*.deb Architecture)
    rpm_arch=$(rpm --query --package --queryformat '%{ARCH}' "$build/final-value-${version}"-*.rpm)
    [[ $deb_arch != "$(dpkg --print-architecture)" ]] ||
        fail "the cross build's Debian package is named for the build machine: $deb_arch"
    [[ $rpm_arch != "$(rpm --eval '%{_arch}')" ]] ||
        fail "the cross build's RPM is named for the build machine: $rpm_arch"
    dpkg-deb --fsys-tarfile "$build/final-value_${version}"_*.deb |
        tar --extract --to-stdout ./usr/bin/final-value >"$work/program"
    elf=$(readelf --file-header "$work/program")
    bits=$(sed -n 's/^ *Class: *ELF\([0-9]*\)$/\1/p' <<<"$elf")
    endian=$(sed -n 's/^ *Data:.*, \([a-z]*\) endian$/\1/p' <<<"$elf")
    expect_same "the word size and byte order that $deb_arch stands for" "$bits $endian" \
        "$(dpkg-architecture --host-arch "$deb_arch" --query DEB_HOST_ARCH_BITS 2>/dev/null) $(
            dpkg-architecture --host-arch "$deb_arch" --query DEB_HOST_ARCH_ENDIAN 2>/dev/null)"
    ;;
*)
    echo "usage: $0 BUILD_DIR VERSION static|dynamic CONFIG native|cross [EMULATOR...]" >&2
    exit 2
    ;;
esac
deb=final-value_${version}_${deb_arch}.deb
rpm=final-value-${version}-1.${rpm_arch}.rpm
top=final-value-${version}-linux-${rpm_arch}
tarball=$top.tar.gz

for artifact in "$deb" "$rpm" "$tarball"; do
    [[ -f $build/$artifact ]] || {
        echo "FAIL: no $artifact; the build made:"
        (cd "$build" && ls -d final-value[-_]*.*)
        exit 1
    }
    (cd "$build" && sha256sum --check --strict --quiet "$artifact.sha256") ||
        fail "the checksum of $artifact"
done
deb=$build/$deb
rpm=$build/$rpm
tarball=$build/$tarball
installed_files=$(<"$here/installed-files.txt")

# The Debian package.
declare -A fields=(
    [Package]=final-value
    [Version]=$version
    [Architecture]=$deb_arch
    [Section]=utils
    [Priority]=optional
)
for field in "${!fields[@]}"; do
    actual=$(dpkg-deb --field "$deb" "$field")
    [[ $actual == "${fields[$field]}" ]] || fail "$field is '$actual', not '${fields[$field]}'"
done
maintainer=$(dpkg-deb --field "$deb" Maintainer)
[[ -n $maintainer ]] || fail "no Maintainer"
description=$(dpkg-deb --field "$deb" Description)
[[ $(wc -l <<<"$description") -ge 2 ]] || fail "no extended description: '$description'"
depends=$(dpkg-deb --field "$deb" Depends)
case $form in
static) [[ -z $depends ]] || fail "a static build depends on '$depends'" ;;
dynamic)
    # The target's own libraries, by their plain names: not a cross toolchain's packages
    # (libc6-arm64-cross), nor names qualified with an architecture (libc6:arm64).
    names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
    for library in libc6 libstdc++6; do
        grep -qx -- "$library" <<<"$names" || fail "Depends lacks $library: '$depends'"
    done
    if grep -Eq -- '-cross$|:' <<<"$names"; then
        fail "Depends names a cross or architecture-qualified package: '$depends'"
    fi
    ;;
esac

expected=$installed_files
if [[ $form == static ]]; then
    expected=$(LC_ALL=C sort <<<"$expected"$'\nusr/share/lintian/overrides/final-value')
fi
dpkg-deb --extract "$deb" "$work/deb"
expect_same "the Debian package's files" "$expected" "$(list_files "$work/deb")"

# The packaged program must be stripped, and must still work.
program=$work/deb/usr/bin/final-value
if readelf --section-headers --wide "$program" | grep -q '\.symtab'; then
    fail "the packaged program is not stripped"
fi
"$here/check_report_line.sh" "$@" "$program" || failures=$((failures + 1))

gzip -dc "$work/deb/usr/share/doc/final-value/changelog.gz" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog --show-field Version -l "$work/changelog")
[[ $changelog_version == "$version" ]] || fail "the changelog's newest version is '$changelog_version'"

# The RPM: its fields, with the .deb's description and maintainer.
query() { rpm --query --package "$@" "$rpm"; }
declare -A tags=(
    [NAME]=final-value
    [VERSION]=$version
    [RELEASE]=1
    [ARCH]=$rpm_arch
    [LICENSE]=MIT
    [PACKAGER]=$maintainer
    [DESCRIPTION]=$(sed -n '2,$s/^ //p' <<<"$description")
)
for tag in "${!tags[@]}"; do
    actual=$(query --queryformat "%{$tag}")
    expect_same "the RPM's $tag" "${tags[$tag]}" "$actual"
done
[[ $(query --queryformat '%{SUMMARY}') != "(none)" ]] || fail "the RPM has no summary"

# Its files: the installed ones, and of the directories only its own; rpm's documentation
# flag on the manual page and the documents, and its licence flag on the copyright file.
expected=/${installed_files//$'\n'/$'\n'/}
entries=$(query --queryformat '[%{FILEMODES:perms} %{FILENAMES}\n]')
expect_same "the RPM's files" "$expected" "$(sed -n 's/^-[^ ]* //p' <<<"$entries")"
expect_same "the RPM's directories" /usr/share/doc/final-value \
    "$(sed -n 's/^d[^ ]* //p' <<<"$entries")"
expect_same "the RPM's documentation" "$(grep /share/ <<<"$expected")" "$(query --docfiles)"
expect_same "the RPM's licence" "$(grep /copyright <<<"$expected")" "$(query --licensefiles)"

# Its requirements, generated from the program: the shared libraries of a dynamic one.
requires=$(query --requires)
for library in libc.so.6 libstdc++.so.6; do
    case $form in
    static) grep -q "^$library" <<<"$requires" && fail "a static build's RPM requires $library" ;;
    dynamic) grep -q "^$library" <<<"$requires" || fail "the RPM does not require $library" ;;
    esac
done

# Its changelog: the entries of the .deb's, with the same versions, dates and text.
news_entries=$(dpkg-parsechangelog -l "$work/changelog" --all --show-field Version |
    sed 's/$/-1/')
rpm_changelog=$(query --changelog)
expect_same "the RPM's changelog versions" "$news_entries" \
    "$(sed -n 's/^\* .* - //p' <<<"$rpm_changelog")"
news_date=$(date --utc --date "$(dpkg-parsechangelog -l "$work/changelog" --show-field Date)" \
    '+%a %b %d %Y')
[[ $rpm_changelog == "* $news_date "* ]] || fail "the RPM's changelog is not dated $news_date"
# words WITHOUT_LINES_LIKE: the changelog text on standard input as one line of words,
# without blank lines, lines like WITHOUT_LINES_LIKE, or the marks that start items.
words() { grep -Ev "^ *\$|$1" | sed -E 's/^ *[-*] //' | tr -s ' \n' '  '; }
# In dpkg-parsechangelog's Changes, the lines indented less than the items are the headings
# and the separators.
expect_same "the RPM's changelog text" \
    "$(dpkg-parsechangelog -l "$work/changelog" --all --show-field Changes | words '^ ?[^ ]')" \
    "$(words '^\* ' <<<"$rpm_changelog")"

# rpmlint: no error but the missing signature, which is the publisher's to add. The static
# build's filters are in packaging/rpmlintrc; the dynamic build needs none.
rpmlintrc=()
[[ $form == static ]] && rpmlintrc=(--rpmlintrc "$here/../packaging/rpmlintrc")
lint=$(rpmlint "${rpmlintrc[@]}" "$rpm" 2>&1) || true
errors=$(sed -n 's/^[^ ]*: E: //p' <<<"$lint")
[[ $errors == no-signature ]] || fail "$(printf 'rpmlint:\n%s' "$lint")"

mkdir "$work/rpm"
(cd "$work/rpm" && rpm2cpio "$rpm" | cpio --extract --make-directories --quiet)
expect_same "the files extracted from the RPM" "$installed_files" "$(list_files "$work/rpm")"
"$here/check_report_line.sh" "$@" "$work/rpm/usr/bin/final-value" || failures=$((failures + 1))
cmp "$program" "$work/rpm/usr/bin/final-value" ||
    fail "the RPM's program is not the Debian package's"

# The binary tarball: one folder, holding the installed files, with a program that runs
# from there.
mkdir "$work/tarball"
tar --extract --gzip --file "$tarball" --directory "$work/tarball"
expect_same "the binary tarball's top folder" "$top" "$(ls -A "$work/tarball")"
expect_same "the binary tarball's files" "${installed_files//usr\//}" \
    "$(list_files "$work/tarball/$top")"
"$here/check_report_line.sh" "$@" "$work/tarball/$top/bin/final-value" ||
    failures=$((failures + 1))
cmp "$program" "$work/tarball/$top/bin/final-value" ||
    fail "the tarball's program is not the Debian package's"

if ((failures > 0)); then
    exit 1
fi
echo "ok: $(basename "$deb"), $(basename "$rpm"), $(basename "$tarball") and their checksums"
grep -E '^[^ ]+: W: ' <<<"$lint" | sed 's/^/rpmlint warning: /' || true
