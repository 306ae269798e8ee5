#!/usr/bin/env bash
# Makes the packages from a copy of the source whose NEWS holds text that rpm, CPack or a
# shell would read as code, and from build folders whose paths hold ',' and '$', or UTF-8
# letters. For each hostile value: nothing ran (a marker file), no field or scriptlet was
# added, and what is declared is the text as written, or the build was refused, saying why.
# Also: every folder in the packages is rwxr-xr-x under umask 077. Every build runs under a
# timeout.
# usage: package-text.sh SOURCE_DIR CONFIG [CMAKE_CONFIGURE_ARGUMENT...]
# shellcheck source=SCRIPTDIR/preamble.sh
. "$(dirname "${BASH_SOURCE[0]}")/preamble.sh"
# rpm's queries read a database of their own: the system's may not exist yet, which an
# ordinary user cannot make, and others' rpm runs hold its locks.
mkdir "$work/rpmdb"
rpm() { command rpm --dbpath "$work/rpmdb" "$@"; }

source_dir=$1
config=$2
shift 2
for tool in dpkg-deb rpmbuild rpm; do
    command -v "$tool" >/dev/null || {
        echo "SKIPPED: $tool is missing"
        exit 77
    }
done
# Every case checks the RPM. The cases' builds go in this build's folder (TMPDIR), so where
# configure left the RPM out of this build, it would leave it out of theirs too.
[[ -z ${FINAL_VALUE_LEFT_OUT:-} ]] || { echo "SKIPPED: $FINAL_VALUE_LEFT_OUT"; exit 77; }

# copy_source FOLDER: the parts of the source a package build reads.
copy_source() {
    mkdir -p "$1"
    local entry
    for entry in CMakeLists.txt main.cpp NEWS LICENSE cmake man packaging; do
        cp -R "$source_dir/$entry" "$1/"
    done
}
configure_args=("$@")
good_news=$(<"$source_dir/NEWS")

# Each case has a folder of its own, HERE, with a copy of the source and a build folder:
# $source, $build, and $marker, the file that text run as code would make.
# package LOG: makes the packages of $build afresh, configuring it first if it is new, under
# a timeout. The generators that the package target runs one after another run side by
# side, each staging in a folder of its own; the case of the odd build path runs the target.
package() {
    local generators generator pids=() status=0
    rm -f "$build"/final-value[-_]*.{deb,rpm,tar.gz}
    if [[ ! -e $build/CMakeCache.txt ]]; then
        timeout 300 cmake -S "$source" -B "$build" -DBUILD_TESTING=OFF "${configure_args[@]}" >"$1" 2>&1 ||
            return
    fi
    timeout 300 cmake --build "$build" --config "$config" --parallel >>"$1" 2>&1 || return
    generators=$(sed -n 's/^set(CPACK_GENERATOR "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
    [[ -n $generators ]] || { echo "no CPACK_GENERATOR in $build/CPackConfig.cmake" >>"$1"; return 1; }
    for generator in ${generators//;/ }; do
        (cd "$build" && exec timeout 300 cpack -G "$generator" ${config:+-C "$config"}) \
            >"$1.$generator" 2>&1 &
        pids+=("$!")
    done
    for pid in "${pids[@]}"; do wait "$pid" || status=1; done
    for generator in ${generators//;/ }; do cat "$1.$generator" >>"$1"; done
    return "$status"
}
deb() { echo "$build"/final-value_*.deb; }
rpm_file() { echo "$build"/final-value-*.rpm; }
fields() { dpkg-deb --field "$(deb)" | sed 's/:.*//' | LC_ALL=C sort | xargs; }
requires() { rpm -qp --requires "$(rpm_file)" | LC_ALL=C sort | xargs; }

# The packages of the source as it is, which the other cases are compared with once all
# have ended.
case_plain() {
    package "$here/package.log" || { cat "$here/package.log"; fail "no packages of the source as it is"; return; }
    ! grep "No RPM" "$here/package.log" || fail "the RPM was left out"
    fields >"$here/fields"
    requires >"$here/requires"
}

# with_news SIGNOFF [OLDER_SIGNOFF] [ITEM]: NEWS with a newer entry signed SIGNOFF, whose
# one item is ITEM, above the real entries, the newest of which is signed OLDER_SIGNOFF.
with_news() {
    local older=${2:-} line
    {
        printf 'final-value (99.0.0) unstable; urgency=medium\n\n  * %s\n\n' "${3:-Next.}"
        printf ' -- %s  Tue, 5 Jan 2027 00:00:00 +0000\n\n' "$1"
        while IFS= read -r line; do
            [[ -z $older || $line != ' -- '* ]] || line=" -- $older  ${line#*>  }"
            printf '%s\n' "$line"
        done <<<"$good_news"
    } >"$source/NEWS"
}

# carried CASE MAINTAINER: the packages name MAINTAINER exactly, nothing ran, and no field,
# requirement or scriptlet was added.
carried() {
    local case=$1 maintainer=$2
    rm -f "$marker"
    package "$here/package.log" || { cat "$here/package.log"; fail "$case: no packages"; return; }
    [[ ! -e $marker ]] || fail "$case: text from NEWS ran as code"
    [[ $(dpkg-deb --field "$(deb)" Maintainer) == "$maintainer" ]] ||
        fail "$case: the .deb's Maintainer is '$(dpkg-deb --field "$(deb)" Maintainer)'"
    [[ $(rpm -qp --qf '%{PACKAGER}' "$(rpm_file)") == "$maintainer" ]] ||
        fail "$case: the RPM's Packager is '$(rpm -qp --qf '%{PACKAGER}' "$(rpm_file)")'"
    # Compared with the plain packages' at the end.
    fields >"$here/fields"
    requires >"$here/requires"
    [[ -z $(rpm -qp --scripts "$(rpm_file)") ]] || fail "$case: the RPM has scriptlets"
    cmp -s <(gzip -dc "$build/doc/changelog.gz") "$source/NEWS" ||
        fail "$case: the Debian changelog is not NEWS"
}

# refused CASE SAYS: the build stops, saying SAYS, with nothing run and no package made.
refused() {
    local case=$1 says=$2
    rm -f "$marker"
    package "$here/package.log" && fail "$case: packages were made"
    tr -s ' \n' '  ' <"$here/package.log" | grep -F -- "$says" >/dev/null ||
        fail "$(printf '%s: the refusal does not say "%s":\n%s' "$case" "$says" "$(cat "$here/package.log")")"
    [[ ! -e $marker ]] || fail "$case: text from NEWS ran as code"
    ! ls "$build"/final-value[-_]*.{deb,rpm} >/dev/null 2>&1 || fail "$case: a package was made"
}

case_signoff_code() {
    local code="%(touch $marker) %{_bindir} \$(touch $marker) \`touch $marker\` \"q\""
    with_news "Eve $code <e@example.org>"
    carried "macros, commands and quotes in the sign-off" "Eve $code <e@example.org>"
}

case_older_signoff_macro() {
    with_news "A <a@example.org>" "Old %(touch $marker) <o@example.org>"
    carried "a macro in an older sign-off" "A <a@example.org>"
    rpm -qp --changelog "$(rpm_file)" | grep -F "Old %(touch $marker) <o@example.org>" >/dev/null ||
        fail "the older sign-off is not in the RPM's changelog as written"
}

case_item_characters() {
    local item="[unbalanced ; \\ %{_bindir} %(touch $marker)"
    with_news "A <a@example.org>" "" "$item"
    carried "an item with '[', ';', '\\' and macros" "A <a@example.org>"
    rpm -qp --changelog "$(rpm_file)" | grep -xF -- "- $item" >/dev/null ||
        fail "the item is not in the RPM's changelog as written"
}

# Item lines that rpm would read as sections, directives and comments, each its own line,
# through CPack's RPM and, in a case of its own, the source tarball's spec.
# with_section_news: NEWS with those lines, listed in $lines; $secret is a file of the
# builder's that %include would read.
with_section_news() {
    secret=$here/secret
    echo "a file of the builder's" >"$secret"
    lines=("%check" "touch $marker" "%post" "touch $marker" "%conf" "%generate_buildrequires" "touch $marker"
        "%include $secret" "%if 0" "# not a comment" "%endif")
    local item
    printf -v item '%s\n  ' "${lines[@]}"
    with_news "A <a@example.org>" "" "${item%$'\n  '}"
}

case_item_sections() {
    local secret lines line changelog
    with_section_news
    carried "item lines that rpm reads as sections and directives" "A <a@example.org>"
    changelog=$(rpm -qp --changelog "$(rpm_file)")
    for line in "${lines[@]}"; do
        grep -qxF -- "- $line" <<<"$changelog" || fail "the item line '$line' is not in the RPM's changelog as written"
    done
    ! grep -qF "a file of the builder's" <<<"$changelog" || fail "%include read a file into the RPM's changelog"
}

# The spec is made from a commit.
case_item_sections_spec() {
    command -v git >/dev/null && command -v rpmspec >/dev/null || return 0
    local secret lines line
    with_section_news
    git -C "$source" init --quiet && git -C "$source" add --all &&
        git -C "$source" -c user.name=T -c user.email=t@example.org commit --quiet -m NEWS
    if ! timeout 300 cmake -S "$source" -B "$build" -DBUILD_TESTING=OFF "${configure_args[@]}" \
        >"$here/source.log" 2>&1 ||
        ! timeout 300 cmake --build "$build" --config "$config" --target package_source \
            >>"$here/source.log" 2>&1; then
        cat "$here/source.log"
        fail "no source tarball"
        return
    fi
    tar --extract --gzip --file "$build/final-value-99.0.0.tar.gz" --directory "$here" \
        final-value-99.0.0/final-value.spec
    local spec=$here/final-value-99.0.0/final-value.spec parsed spec_changelog
    parsed=$(rpmspec --parse "$spec" 2>&1) || fail "rpmspec cannot parse the spec: $parsed"
    spec_changelog=$(rpmspec --query --srpm --queryformat '[%{CHANGELOGTEXT}\n]' "$spec")
    for line in "${lines[@]}"; do
        grep -qxF -- "- $line" <<<"$spec_changelog" ||
            fail "the item line '$line' is not in the spec's changelog as written"
    done
    [[ $(grep -cx '%check' <<<"$parsed") == 1 && $(grep -c '^%post' <<<"$parsed") == 0 ]] ||
        fail "the spec has sections from NEWS"
    [[ ! -e $marker ]] || fail "text from NEWS ran as code as rpm read the spec"
    ! grep -qF "a file of the builder's" <<<"$spec_changelog" || fail "%include read a file into the spec"
}

case_refused_backslash() {
    with_news 'Eve\nRequires: evilpkg\n%post\ntouch '"$marker"' %dnl <e@example.org>'
    refused "a literal \\n in the sign-off" "holds a '\\'"
}
case_refused_semicolon() {
    with_news "Eve a;b <e@example.org>"
    refused "a ';' in the sign-off" "holds a ';'"
}
case_refused_date() {
    with_news "A <a@example.org>"
    sed -i '0,/^ -- /s/Tue, 5 Jan/Tue, 32 Jan/' "$source/NEWS"
    refused "a sign-off dated the 32nd" "32 Jan 2027 is not a date"
}
case_refused_older_version() {
    { echo "$good_news"; printf '\nfinal-value (%%{lua:os.execute("touch %s")}) unstable; urgency=low\n\n  * Old.\n\n -- A <a@example.org>  Tue, 5 Jan 2027 00:00:00 +0000\n' "$marker"; } >"$source/NEWS"
    refused "a macro in an older entry's version" "not an entry's first line"
}

# A maintainer given at configure time is one field's line too.
case_maintainer() {
    local evil=$'Eve\nConflicts: bash\nProvides: evil\nSummary: X <e@example.org>'
    if timeout 300 cmake -S "$source" -B "$build" -DBUILD_TESTING=OFF \
        "-DFINAL_VALUE_MAINTAINER=$evil" "${configure_args[@]}" >"$here/maintainer.log" 2>&1; then
        fail "a maintainer with line breaks was taken"
    fi
    tr -s ' \n' '  ' <"$here/maintainer.log" |
        grep -F "FINAL_VALUE_MAINTAINER: the maintainer (Maintainer, Packager) is not one line of printable text" >/dev/null ||
        fail "$(printf 'a maintainer with line breaks was refused without naming the fields:\n%s' "$(cat "$here/maintainer.log")")"
}

case_umask() {
    (umask 077 && package "$here/package.log") || { cat "$here/package.log"; fail "no packages under umask 077"; }
    local modes
    modes=$({ dpkg-deb --contents "$(deb)" | awk '$1 ~ /^d/ {print $1}'
        rpm -qlvp "$(rpm_file)" | awk '$1 ~ /^d/ {print $1}'
        tar -tvzf "$build"/final-value-*-linux-*.tar.gz | awk '$1 ~ /^d/ {print $1}'; } | sort -u | xargs)
    [[ $modes == drwxr-xr-x ]] || fail "under umask 077 the packages' folders are $modes"
}

# The build folder's path: the same executable and the same declarations from a path with
# ',' and '$'; the RPM left out, saying why. With the default generator: CMake 3.25's Ninja
# Multi-Config loses its package target in a path with a '$'.
case_odd_build_path() {
    local odd="$here/b,\$x" odd_args=() i
    for ((i = 0; i < ${#configure_args[@]}; i++)); do
        if [[ ${configure_args[i]} == -G ]]; then
            i=$((i + 1))
        else
            odd_args+=("${configure_args[i]}")
        fi
    done
    if ! timeout 300 cmake -S "$source" -B "$odd" -DBUILD_TESTING=OFF "${odd_args[@]}" >"$here/odd.log" 2>&1 ||
        ! timeout 300 cmake --build "$odd" --config "$config" --target package --parallel >>"$here/odd.log" 2>&1; then
        cat "$here/odd.log"
        fail "no packages from a build folder named 'b,\$x'"
    fi
    grep -qF "No RPM: rpmbuild would read the '\$' in the build folder's path" "$here/odd.log" ||
        fail "a build folder named 'b,\$x' did not leave the RPM out, saying why"
}
# A build folder named in UTF-8, as many a home folder is, packaged in the C locale that the
# tests run in: every package is made.
case_utf8_build_path() {
    build="$here/jürgen-日本"
    package "$here/package.log" ||
        { cat "$here/package.log"; fail "no packages from a build folder named '${build##*/}'"; return; }
    local package
    for package in "$(deb)" "$(rpm_file)" "$build"/final-value-*-linux-*.tar.gz; do
        [[ -f $package ]] || fail "a build folder named '${build##*/}' made no ${package##*/}"
    done
}

# Once the plain build has ended too.
compare_odd_build_path() {
    local odd="$work/odd_build_path/b,\$x" plain=$work/plain/build
    cmp -s "$odd/final-value" "$(find "$plain" -maxdepth 2 -type f -name final-value)" ||
        fail "a build folder named 'b,\$x' gave another executable"
    cmp -s "$odd/doc/copyright" "$plain/doc/copyright" ||
        fail "a build folder named 'b,\$x' gave another copyright file"
    [[ $(dpkg-deb --field "$odd"/final-value_*.deb | grep Built-Using) == \
        $(dpkg-deb --field "$plain"/final-value_*.deb | grep Built-Using) ]] ||
        fail "a build folder named 'b,\$x' declared other Built-Using fields"
}

# Every case side by side, each in a folder of its own; its output is printed once it ends.
cases=(plain signoff_code older_signoff_macro item_characters item_sections item_sections_spec
    refused_backslash refused_semicolon refused_date refused_older_version maintainer umask
    odd_build_path utf8_build_path)
# Each case leaves its exit status in a file: under load a process number is soon reused,
# and with it the shell forgets the status of a child that has ended.
for name in "${cases[@]}"; do
    (
        trap 'echo $? >"$work/$name.status"' EXIT
        here=$work/$name source=$work/$name/source build=$work/$name/build marker=$work/$name/marker
        copy_source "$source"
        "case_$name"
    ) >"$work/$name.out" 2>&1 &
done
wait
for name in "${cases[@]}"; do
    cat "$work/$name.out"
    # A case that stopped before its end has not shown what it checks.
    status=$(cat "$work/$name.status" 2>/dev/null) || status=none
    [[ $status == 0 ]] || fail "the case $name stopped with status $status"
done
for name in "${cases[@]}"; do
    [[ -e $work/$name/fields && $name != plain ]] || continue
    cmp -s "$work/$name/fields" "$work/plain/fields" || fail "$name: the .deb's fields are $(cat "$work/$name/fields")"
    cmp -s "$work/$name/requires" "$work/plain/requires" || fail "$name: the RPM requires $(cat "$work/$name/requires")"
done
compare_odd_build_path
passed
echo "ok: hostile NEWS text is carried as written or refused, nothing ran, no field or scriptlet was added; folders are 0755 under umask 077; a build folder's path changes nothing"
