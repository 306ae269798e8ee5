#!/usr/bin/env bash
# The packages as a user meets them. `build` makes them with `cmake --build BUILD_DIR
# --target package` and checks their SHA-256 files; `tarball`, `deb` and `rpm` each check
# one package: its name and architecture, its files, the metadata a user reads, and that
# the program in it is the tarball's and prints the line (through EMULATOR, if given). A
# part whose package configure left out (FINAL_VALUE_LEFT_OUT says why) or whose tools are
# missing exits 77, which ctest reports as skipped.
# usage: packages.sh build|tarball|deb|rpm BUILD_DIR VERSION static|dynamic CONFIG
#                    native|cross [EMULATOR...]
# shellcheck source=SCRIPTDIR/preamble.sh
. "$(dirname "${BASH_SOURCE[0]}")/preamble.sh"
# rpm's queries read a database of their own: the system's may not exist yet, which an
# ordinary user cannot make, and others' rpm runs hold its locks.
mkdir "$work/rpmdb"
rpm() { command rpm --dbpath "$work/rpmdb" "$@"; }

usage() {
    echo "usage: $0 build|tarball|deb|rpm BUILD_DIR VERSION static|dynamic CONFIG native|cross [EMULATOR...]" >&2
    exit 2
}
(($# >= 6)) || usage
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
part=$1
build=$2
version=$3
form=$4
config=$5
build_kind=$6
shift 6
[[ $form =~ ^(static|dynamic)$ && $build_kind =~ ^(native|cross)$ ]] || usage
skip() {
    echo "SKIPPED: $*"
    exit 77
}
# expect_same WHAT EXPECTED ACTUAL
expect_same() {
    [[ $3 == "$2" ]] || fail "$(printf '%s\n--- expected\n%s\n--- actual\n%s' "$1" "$2" "$3")"
}
# needs TOOL... PACKAGES: skips unless every TOOL is on PATH.
needs() {
    local packages=${*: -1}
    for tool in "${@:1:$#-1}"; do
        command -v "$tool" >/dev/null || skip "$tool is missing (Debian packages: $packages)"
    done
}
# list_files ROOT: the regular files under ROOT, relative to it, sorted.
list_files() { (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort); }
# runs_and_is_tarballs PROGRAM [EMULATOR...]: PROGRAM prints the line and is the tarball's
# program, byte for byte.
runs_and_is_tarballs() {
    local program=$1
    shift
    "$here/check_report_line.sh" "$@" "$program" || fail "$program does not print the line"
    cmp "$program" "$work/tarball/$top/bin/final-value" ||
        fail "$program is not the tarball's program"
}
finish() {
    passed || exit 1
    echo "ok: $*"
}

[[ -z ${FINAL_VALUE_LEFT_OUT:-} ]] || skip "$FINAL_VALUE_LEFT_OUT"
installed_files=$(<"$here/installed-files.txt")

if [[ $part == build ]]; then
    # Packages from an earlier run must not pass for this run's.
    rm -f "$build/final-value_${version}"_*.deb* "$build/final-value-${version}"-*.rpm* \
        "$build/final-value-${version}"-linux-*.tar.gz*
    records_before=$(cat "$build/install-records/"* 2>/dev/null) || records_before=none
    cmake --build "$build" --config "$config" --target package >"$work/package.log" 2>&1 || {
        cat "$work/package.log"
        exit 1
    }
    records_after=$(cat "$build/install-records/"* 2>/dev/null) || records_after=none
    expect_same "the record of the user's installs after a package build" \
        "$records_before" "$records_after"
    mapfile -t sums < <(cd "$build" && ls final-value[-_]"$version"*.sha256)
    ((${#sums[@]} > 0)) || fail "the package build made no checksum files"
    for sum in "${sums[@]}"; do
        (cd "$build" && sha256sum --check --strict --quiet "$sum") || fail "$sum does not verify"
    done
    finish "made ${sums[*]%.sha256}, each with a checksum that verifies"
    exit 0
fi

# Every part compares its program with the binary tarball's, which is always made. Its
# name carries the target's processor as rpm names it.
tarballs=("$build/final-value-${version}"-linux-*.tar.gz)
[[ -f ${tarballs[0]} ]] || { echo "FAIL: no binary tarball in $build"; exit 1; }
tarball=${tarballs[0]}
top=$(basename "$tarball" .tar.gz)
processor=${top#final-value-"$version"-linux-}
mkdir "$work/tarball"
tar --extract --gzip --file "$tarball" --directory "$work/tarball"

case $part in
tarball)
    expect_same "the binary tarball's top folder" "$top" "$(ls -A "$work/tarball")"
    expect_same "the binary tarball's files" "${installed_files//usr\//}" \
        "$(list_files "$work/tarball/$top")"
    program=$work/tarball/$top/bin/final-value
    needs readelf binutils
    if readelf --section-headers --wide "$program" | grep '\.symtab' >/dev/null; then
        fail "the packaged program is not stripped"
    fi
    "$here/check_report_line.sh" "$@" "$program" || fail "the tarball's program does not print the line"
    # The copyright file: the project's own, and for a static program a stanza on what the
    # executable embeds, with each component's licence and where its source is.
    copyright=$work/tarball/$top/share/doc/final-value/copyright
    if [[ $form == dynamic ]]; then
        cmp "$here/../packaging/debian/copyright" "$copyright" ||
            fail "a dynamic build's copyright file is not the project's own"
    else
        for text in "Files: usr/bin/final-value" "the GNU C Library" "LGPL-2.1+" "Its source:"; do
            grep -qF "$text" "$copyright" ||
                fail "the static build's copyright file does not say '$text'"
        done
    fi
    finish "$(basename "$tarball"): one folder, the installed files, a stripped program that prints the line"
    ;;
deb)
    needs dpkg-deb dpkg-parsechangelog dpkg-architecture readelf "dpkg, dpkg-dev, binutils"
    debs=("$build/final-value_${version}"_*.deb)
    [[ -f ${debs[0]} ]] || { echo "FAIL: no Debian package in $build"; exit 1; }
    deb=${debs[0]}
    if [[ $build_kind == native ]]; then
        deb_arch=$(dpkg --print-architecture)
    else
        # Named for the target, not the build machine, with the word size and byte order
        # of the program inside.
        deb_arch=$(dpkg-deb --field "$deb" Architecture)
        [[ $deb_arch != "$(dpkg --print-architecture)" ]] ||
            fail "the cross build's Debian package is named for the build machine"
        elf=$(readelf --file-header "$work/tarball/$top/bin/final-value")
        expect_same "the word size and byte order that $deb_arch stands for" \
            "$(sed -n 's/^ *Class: *ELF\([0-9]*\)$/\1/p' <<<"$elf") $(
                sed -n 's/^ *Data:.*, \([a-z]*\) endian$/\1/p' <<<"$elf")" \
            "$(dpkg-architecture --host-arch "$deb_arch" --query DEB_HOST_ARCH_BITS 2>/dev/null) $(
                dpkg-architecture --host-arch "$deb_arch" --query DEB_HOST_ARCH_ENDIAN 2>/dev/null)"
    fi
    expect_same "the Debian package" "$build/final-value_${version}_${deb_arch}.deb" "${debs[*]}"
    for field in Package:final-value Version:"$version" Architecture:"$deb_arch"; do
        expect_same "the package's ${field%%:*}" "${field#*:}" \
            "$(dpkg-deb --field "$deb" "${field%%:*}")"
    done
    [[ -n $(dpkg-deb --field "$deb" Maintainer) ]] || fail "no Maintainer"
    [[ $(dpkg-deb --field "$deb" Description | wc -l) -ge 2 ]] || fail "no extended description"
    depends=$(dpkg-deb --field "$deb" Depends)
    if [[ $form == static ]]; then
        [[ -z $depends ]] || fail "a static build depends on '$depends'"
    else
        # The target's own libraries, by their plain names: not a cross toolchain's
        # packages (libc6-arm64-cross), nor names qualified with an architecture.
        names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
        for library in libc6 libstdc++6; do
            grep -qx -- "$library" <<<"$names" || fail "Depends lacks $library: '$depends'"
        done
        ! grep -Eq -- '-cross$|:' <<<"$names" ||
            fail "Depends names a cross or architecture-qualified package: '$depends'"
    fi

    dpkg-deb --extract "$deb" "$work/deb"
    expected=$installed_files
    [[ $form == dynamic ]] ||
        expected=$(LC_ALL=C sort <<<"$expected"$'\nusr/share/lintian/overrides/final-value')
    expect_same "the Debian package's files" "$expected" "$(list_files "$work/deb")"
    runs_and_is_tarballs "$work/deb/usr/bin/final-value" "$@"
    if [[ $form == dynamic ]]; then
        "$here/libc-depends.sh" "$deb" || fail "the .deb's Depends does not cover the executable's version needs"
    fi
    cmp "$work/deb/usr/share/doc/final-value/copyright" \
        "$work/tarball/$top/share/doc/final-value/copyright" ||
        fail "the Debian package's copyright file is not the tarball's"

    # What a static program embeds, by source package and exact version: Built-Using the
    # C library's, which the compiler links (FINAL_VALUE_CXX, the compiler and its flags),
    # and Static-Built-Using every static library's, each one installed here.
    built_using=$(dpkg-deb --field "$deb" Built-Using)
    static_built_using=$(dpkg-deb --field "$deb" Static-Built-Using)
    if [[ $form == dynamic ]]; then
        expect_same "a dynamic build's Built-Using and Static-Built-Using" "" \
            "$built_using$static_built_using"
    else
        read -ra compiler <<<"${FINAL_VALUE_CXX:?}"
        libc_a=$(realpath "$("${compiler[@]}" -print-file-name=libc.a)")
        owner=$(dpkg-query --search "$libc_a" | sed -n '1s/: .*//p')
        expect_same "Built-Using" \
            "$(dpkg-query --show --showformat '${source:Package} (= ${source:Version})' "$owner")" \
            "$built_using"
        [[ ", $static_built_using," == *", $built_using,"* ]] ||
            fail "Static-Built-Using '$static_built_using' lacks the C library's '$built_using'"
        installed=$(dpkg-query --show --showformat '${source:Package} (= ${source:Version})\n')
        tr ',' '\n' <<<"$static_built_using" | sed 's/^ *//' | while read -r entry; do
            grep -qxF "$entry" <<<"$installed" || echo "$entry"
        done >"$work/unknown-sources"
        [[ ! -s $work/unknown-sources ]] ||
            fail "Static-Built-Using names sources no installed package has: $(cat "$work/unknown-sources")"
    fi
    gzip -dc "$work/deb/usr/share/doc/final-value/changelog.gz" >"$work/changelog"
    expect_same "the changelog's newest version" "$version" \
        "$(dpkg-parsechangelog --show-field Version -l "$work/changelog")"
    finish "$(basename "$deb")"
    ;;
rpm)
    needs rpm rpm2cpio cpio rpmlint "rpm, rpmlint, cpio"
    rpms=("$build/final-value-${version}"-*.rpm)
    rpm=$build/final-value-${version}-1.${processor}.rpm
    expect_same "the RPM" "$rpm" "${rpms[*]}"
    [[ -f $rpm ]] || exit 1
    if [[ $build_kind == cross ]]; then
        [[ $processor != "$(rpm --eval '%{_arch}')" ]] ||
            fail "the cross build's RPM is named for the build machine"
    fi
    query() { rpm --query --package "$@" "$rpm"; }
    for tag in NAME:final-value VERSION:"$version" RELEASE:1 ARCH:"$processor"; do
        expect_same "the RPM's ${tag%%:*}" "${tag#*:}" "$(query --queryformat "%{${tag%%:*}}")"
    done
    [[ $(query --queryformat '%{SUMMARY}') != "(none)" ]] || fail "the RPM has no summary"
    # The licence tag: the project's, and with a static program those of what it embeds.
    license=$(query --queryformat '%{LICENSE}')
    case $form in
    dynamic) expect_same "the RPM's licence tag" MIT "$license" ;;
    static) [[ $license == "MIT AND "*LGPL-2.1-or-later* ]] ||
        fail "the static RPM's licence tag '$license' does not name the C library's" ;;
    esac
    [[ $(query --changelog | head -n 1) == *" - $version-1" ]] ||
        fail "the RPM's changelog does not start with $version-1"

    # Its files: the installed ones, and of the directories only its own; rpm's
    # documentation flag on the manual page and the documents, its licence flag on the
    # copyright file.
    expected=/${installed_files//$'\n'/$'\n'/}
    entries=$(query --queryformat '[%{FILEMODES:perms} %{FILENAMES}\n]')
    expect_same "the RPM's files" "$expected" "$(sed -n 's/^-[^ ]* //p' <<<"$entries")"
    expect_same "the RPM's directories" /usr/share/doc/final-value \
        "$(sed -n 's/^d[^ ]* //p' <<<"$entries")"
    expect_same "the RPM's documentation" "$(grep /share/ <<<"$expected")" "$(query --docfiles)"
    expect_same "the RPM's licence" "$(grep /copyright <<<"$expected")" "$(query --licensefiles)"

    # Its requirements, generated from the program: a static one needs nothing, not even
    # the dynamic loader; a dynamic one its shared libraries.
    requires=$(query --requires | grep -v '^rpmlib(') || true
    if [[ $form == static ]]; then
        expect_same "what the static RPM requires" "" "$requires"
    else
        for library in libc.so.6 libstdc++.so.6; do
            grep -q "^$library" <<<"$requires" || fail "the RPM does not require $library"
        done
    fi

    # rpmlint: no error but the missing signature, which is the publisher's to add.
    lint=$(rpmlint --config "$here/../packaging/rpmlint.toml" "$rpm" 2>&1) || true
    errors=$(sed -n 's/^[^ ]*: E: //p' <<<"$lint")
    [[ $errors == no-signature ]] || fail "$(printf 'rpmlint:\n%s' "$lint")"

    mkdir "$work/rpm"
    # Through a file: cpio stops reading at the archive's trailer, and an rpm2cpio still
    # writing after it would end by SIGPIPE, failing the pipeline now and then.
    rpm2cpio "$rpm" >"$work/rpm.cpio"
    (cd "$work/rpm" && cpio --extract --make-directories --quiet <"$work/rpm.cpio")
    expect_same "the files extracted from the RPM" "$installed_files" "$(list_files "$work/rpm")"
    runs_and_is_tarballs "$work/rpm/usr/bin/final-value" "$@"
    cmp "$work/rpm/usr/share/doc/final-value/copyright" \
        "$work/tarball/$top/share/doc/final-value/copyright" ||
        fail "the RPM's copyright file is not the tarball's"
    finish "$(basename "$rpm")"
    grep -E '^[^ ]+: W: ' <<<"$lint" | sed 's/^/rpmlint warning: /' || true
    ;;
*) usage ;;
esac
