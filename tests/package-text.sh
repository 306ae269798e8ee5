#!/usr/bin/env bash
# Makes the packages from a copy of the source whose NEWS holds text that rpm, CPack or a
# shell would read as code, and from a build folder whose path holds ',' and '$'. For each
# hostile value: nothing ran (a marker file), no field or scriptlet was added, and what is
# declared is the text as written, or the build was refused, saying why. Also: every folder
# in the packages is rwxr-xr-x under umask 077. Every build runs under a timeout.
# usage: package-text.sh SOURCE_DIR CONFIG [CMAKE_CONFIGURE_ARGUMENT...]
set -euo pipefail
# The tools whose output is read here speak as in the C locale, whatever the user's is.
export LC_ALL=C

source_dir=$1
config=$2
shift 2
for tool in dpkg-deb rpmbuild rpm; do
    command -v "$tool" >/dev/null || {
        echo "SKIPPED: $tool is missing"
        exit 77
    }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

source=$work/source
mkdir "$source"
for entry in CMakeLists.txt main.cpp NEWS LICENSE cmake man packaging; do
    cp -R "$source_dir/$entry" "$source/"
done
good_news=$(<"$source/NEWS")
marker=$work/marker
build=$work/build

# package LOG: makes the packages of $build afresh, under a timeout.
package() {
    rm -f "$build"/final-value[-_]*.{deb,rpm,tar.gz}
    timeout 300 cmake --build "$build" --config "$config" --target package >"$1" 2>&1
}
timeout 300 cmake -S "$source" -B "$build" -DBUILD_TESTING=OFF "$@" >"$work/configure.log" 2>&1 || {
    cat "$work/configure.log"
    exit 1
}
package "$work/package.log" || { cat "$work/package.log"; exit 1; }
grep -q "No RPM" "$work/configure.log" && { grep "No RPM" "$work/configure.log"; exit 1; }
deb() { echo "$build"/final-value_*.deb; }
rpm_file() { echo "$build"/final-value-*.rpm; }
fields() { dpkg-deb --field "$(deb)" | sed 's/:.*//' | LC_ALL=C sort | xargs; }
requires() { rpm -qp --requires "$(rpm_file)" | LC_ALL=C sort | xargs; }
deb_fields=$(fields)
rpm_requires=$(requires)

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
    package "$work/package.log" || { cat "$work/package.log"; fail "$case: no packages"; return; }
    [[ ! -e $marker ]] || fail "$case: text from NEWS ran as code"
    [[ $(dpkg-deb --field "$(deb)" Maintainer) == "$maintainer" ]] ||
        fail "$case: the .deb's Maintainer is '$(dpkg-deb --field "$(deb)" Maintainer)'"
    [[ $(rpm -qp --qf '%{PACKAGER}' "$(rpm_file)") == "$maintainer" ]] ||
        fail "$case: the RPM's Packager is '$(rpm -qp --qf '%{PACKAGER}' "$(rpm_file)")'"
    [[ $(fields) == "$deb_fields" ]] || fail "$case: the .deb's fields are $(fields)"
    [[ $(requires) == "$rpm_requires" ]] || fail "$case: the RPM requires $(requires)"
    [[ -z $(rpm -qp --scripts "$(rpm_file)") ]] || fail "$case: the RPM has scriptlets"
    cmp -s <(gzip -dc "$build/doc/changelog.gz") "$source/NEWS" ||
        fail "$case: the Debian changelog is not NEWS"
}

# refused CASE SAYS: the build stops, saying SAYS, with nothing run and no package made.
refused() {
    local case=$1 says=$2
    rm -f "$marker"
    package "$work/package.log" && fail "$case: packages were made"
    tr -s ' \n' '  ' <"$work/package.log" | grep -qF -- "$says" ||
        fail "$(printf '%s: the refusal does not say "%s":\n%s' "$case" "$says" "$(cat "$work/package.log")")"
    [[ ! -e $marker ]] || fail "$case: text from NEWS ran as code"
    ! ls "$build"/final-value[-_]*.{deb,rpm} >/dev/null 2>&1 || fail "$case: a package was made"
}

code="%(touch $marker) %{_bindir} \$(touch $marker) \`touch $marker\` \"q\""
with_news "Eve $code <e@example.org>"
carried "macros, commands and quotes in the sign-off" "Eve $code <e@example.org>"
with_news "A <a@example.org>" "Old %(touch $marker) <o@example.org>"
carried "a macro in an older sign-off" "A <a@example.org>"
rpm -qp --changelog "$(rpm_file)" | grep -qF "Old %(touch $marker) <o@example.org>" ||
    fail "the older sign-off is not in the RPM's changelog as written"
item="[unbalanced ; \\ %{_bindir} %(touch $marker)"
with_news "A <a@example.org>" "" "$item"
carried "an item with '[', ';', '\\' and macros" "A <a@example.org>"
rpm -qp --changelog "$(rpm_file)" | grep -qxF -- "- $item" ||
    fail "the item is not in the RPM's changelog as written"

# Item lines that rpm would read as sections, directives and comments, each its own line.
secret=$work/secret
echo "a file of the builder's" >"$secret"
lines=("%check" "touch $marker" "%post" "touch $marker" "%conf" "%generate_buildrequires" "touch $marker"
    "%include $secret" "%if 0" "# not a comment" "%endif")
printf -v item '%s\n  ' "${lines[@]}"
with_news "A <a@example.org>" "" "${item%$'\n  '}"
carried "item lines that rpm reads as sections and directives" "A <a@example.org>"
changelog=$(rpm -qp --changelog "$(rpm_file)")
for line in "${lines[@]}"; do
    grep -qxF -- "- $line" <<<"$changelog" || fail "the item line '$line' is not in the RPM's changelog as written"
done
! grep -qF "a file of the builder's" <<<"$changelog" || fail "%include read a file into the RPM's changelog"
# The same NEWS through the source tarball's RPM spec, which needs a commit to be made from.
if command -v git >/dev/null && command -v rpmspec >/dev/null; then
    git -C "$source" init --quiet && git -C "$source" add --all &&
        git -C "$source" -c user.name=T -c user.email=t@example.org commit --quiet -m NEWS
    rm -f "$marker"
    timeout 300 cmake --build "$build" --config "$config" --target package_source \
        >"$work/source.log" 2>&1 || { cat "$work/source.log"; fail "no source tarball"; }
    tar --extract --gzip --file "$build/final-value-99.0.0.tar.gz" --directory "$work" \
        final-value-99.0.0/final-value.spec
    spec=$work/final-value-99.0.0/final-value.spec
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
    rm -rf "$source/.git"
fi

with_news 'Eve\nRequires: evilpkg\n%post\ntouch '"$marker"' %dnl <e@example.org>'
refused "a literal \\n in the sign-off" "holds a '\\'"
with_news "Eve a;b <e@example.org>"
refused "a ';' in the sign-off" "holds a ';'"
with_news "A <a@example.org>"
sed -i '0,/^ -- /s/Tue, 5 Jan/Tue, 32 Jan/' "$source/NEWS"
refused "a sign-off dated the 32nd" "32 Jan 2027 is not a date"
{ echo "$good_news"; printf '\nfinal-value (%%{lua:os.execute("touch %s")}) unstable; urgency=low\n\n  * Old.\n\n -- A <a@example.org>  Tue, 5 Jan 2027 00:00:00 +0000\n' "$marker"; } >"$source/NEWS"
refused "a macro in an older entry's version" "not an entry's first line"

echo "$good_news" >"$source/NEWS"
# A maintainer given at configure time is one field's line too.
evil=$'Eve\nConflicts: bash\nProvides: evil\nSummary: X <e@example.org>'
if timeout 300 cmake -S "$source" -B "$work/maintainer" -DBUILD_TESTING=OFF \
    "-DFINAL_VALUE_MAINTAINER=$evil" "$@" >"$work/maintainer.log" 2>&1; then
    fail "a maintainer with line breaks was taken"
fi
tr -s ' \n' '  ' <"$work/maintainer.log" |
    grep -qF "FINAL_VALUE_MAINTAINER: the maintainer (Maintainer, Packager) is not one line of printable text" ||
    fail "$(printf 'a maintainer with line breaks was refused without naming the fields:\n%s' "$(cat "$work/maintainer.log")")"
(umask 077 && package "$work/package.log") || { cat "$work/package.log"; fail "no packages under umask 077"; }
modes=$({ dpkg-deb --contents "$(deb)" | awk '$1 ~ /^d/ {print $1}'
    rpm -qlvp "$(rpm_file)" | awk '$1 ~ /^d/ {print $1}'
    tar -tvzf "$build"/final-value-*-linux-*.tar.gz | awk '$1 ~ /^d/ {print $1}'; } | sort -u | xargs)
[[ $modes == drwxr-xr-x ]] || fail "under umask 077 the packages' folders are $modes"

# The build folder's path: the same executable and the same declarations from a path with
# ',' and '$'; the RPM left out, saying why. With the default generator: CMake 3.25's Ninja
# Multi-Config loses its package target in a path with a '$'.
odd="$work/b,\$x"
odd_args=()
while (($# > 0)); do
    if [[ $1 == -G ]]; then shift 2; else odd_args+=("$1") && shift; fi
done
if ! timeout 300 cmake -S "$source" -B "$odd" -DBUILD_TESTING=OFF "${odd_args[@]}" >"$work/odd.log" 2>&1 ||
    ! timeout 300 cmake --build "$odd" --config "$config" --target package >>"$work/odd.log" 2>&1; then
    cat "$work/odd.log"
    fail "no packages from a build folder named 'b,\$x'"
fi
grep -qF "No RPM: rpmbuild would read the '\$' in the build folder's path" "$work/odd.log" ||
    fail "a build folder named 'b,\$x' did not leave the RPM out, saying why"
cmp -s "$odd/final-value" "$(find "$build" -maxdepth 2 -type f -name final-value)" ||
    fail "a build folder named 'b,\$x' gave another executable"
cmp -s "$odd/doc/copyright" "$build/doc/copyright" ||
    fail "a build folder named 'b,\$x' gave another copyright file"
[[ $(dpkg-deb --field "$odd"/final-value_*.deb | grep Built-Using) == \
    $(dpkg-deb --field "$(deb)" | grep Built-Using) ]] ||
    fail "a build folder named 'b,\$x' declared other Built-Using fields"

((failures == 0))
echo "ok: hostile NEWS text is carried as written or refused, nothing ran, no field or scriptlet was added; folders are 0755 under umask 077; a build folder's path changes nothing"
