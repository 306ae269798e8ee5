#!/usr/bin/env bash
# Installs and uninstalls as the README says, in a build of its own (so the build folder's
# own install record is left alone), under a folder whose path has a space. First the plain
# rounds: into a DESTDIR that does not exist yet, relative and absolute, refusing an
# uninstall with another DESTDIR. Then a table of hostile cases, each with decoy files that
# must come through unchanged: characters the install refuses or must carry exactly, a
# folder swapped for a link, a symlinked prefix over a file a Debian package owns, files
# replaced since the install, edited records, several installs, failed installs. Every
# install and uninstall runs under a timeout, so a hang fails fast.
# usage: install-uninstall.sh SOURCE_DIR CONFIG [CMAKE_CONFIGURE_ARGUMENT...]
set -euo pipefail
# The tools whose output is read here speak as in the C locale, whatever the user's is.
export LC_ALL=C

source_dir=$1
config=$2
shift 2
work=$(mktemp -d)
mounted=''
trap '[[ -z $mounted ]] || umount "$mounted"; rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# run LOG COMMAND...: COMMAND under a timeout, its output in LOG; prints it on failure.
run() {
    local log=$1 status=0
    shift
    timeout 60 "$@" >"$log" 2>&1 || status=$?
    ((status == 124)) && echo "FAIL: timed out: $*"
    ((status == 0)) || cat "$log"
    return "$status"
}

# snapshot DIR: every entry under DIR, with its type, mode and link target, and the
# checksum of every file.
snapshot() {
    (cd "$1" && find . -printf '%P %y %m %l\n' | LC_ALL=C sort &&
        find . -type f -exec sha256sum {} + | LC_ALL=C sort)
}

build="$work/build folder"
top="$work/a folder"
run "$work/configure.log" cmake -S "$source_dir" -B "$build" -DBUILD_TESTING=OFF "$@"
run "$work/build.log" cmake --build "$build" --config "$config"
expected=$(<"$(dirname "${BASH_SOURCE[0]}")/installed-files.txt")
records=$build/install-records

# install_from_top LOG PREFIX [DESTDIR]: installs from $top.
install_from_top() {
    (cd "$top" && DESTDIR=${3:-} run "$1" cmake --install "$build" --config "$config" --prefix "$2")
}
# uninstall_with LOG [DESTDIR]: uninstalls, with DESTDIR if given.
uninstall_with() { DESTDIR=${2:-} run "$1" cmake --build "$build" --target uninstall; }
# says LOG TEXT: LOG holds TEXT, once CMake's wrapping of lines is undone.
says() { tr -s ' \n' '  ' <"$1" | grep -qF -- "$2"; }
# installed_at PLACE: the four files lie under PLACE, the prefix as the files land.
installed_at() {
    local actual
    actual=$(cd "$1" 2>/dev/null && find . -type f -printf '%P\n' | sed 's|^|usr/|' | LC_ALL=C sort)
    [[ $actual == "$expected" ]]
}

# check_round DESTDIR STAGE [SAME]: installs from $top with DESTDIR, which names STAGE, a
# folder that does not exist yet; checks the files; then uninstalls with DESTDIR, or with
# SAME, another spelling of it, and expects $top as it was.
check_round() {
    local destdir=$1 stage=$2 same=${3:-$1} before
    before=$(snapshot "$top")
    install_from_top "$work/install.log" /usr "$destdir" || { fail "install with DESTDIR=$destdir"; return; }
    installed_at "$stage/usr" || fail "DESTDIR=$destdir: not the expected files in $stage/usr"

    # With another DESTDIR, or none, the uninstall refuses and changes nothing.
    local staged
    staged=$(snapshot "$top")
    for wrong in "" "$work/elsewhere"; do
        if uninstall_with "$work/refused.log" "$wrong" >/dev/null; then
            fail "uninstall with DESTDIR='$wrong' after an install with DESTDIR=$destdir ran"
        fi
        says "$work/refused.log" "Nothing was removed" ||
            fail "$(printf 'uninstall with DESTDIR=%s did not say why it refused:\n%s' \
                "$wrong" "$(cat "$work/refused.log")")"
        [[ $(snapshot "$top") == "$staged" ]] ||
            fail "a refused uninstall with DESTDIR='$wrong' changed the staged files"
    done

    uninstall_with "$work/uninstall.log" "$same" ||
        { fail "uninstall with DESTDIR=$same after an install with DESTDIR=$destdir"; return; }
    [[ $(snapshot "$top") == "$before" ]] ||
        fail "$(printf 'uninstall with DESTDIR=%s left\n%s' "$destdir" "$(snapshot "$top")")"
    [[ ! -e $records ]] ||
        fail "the uninstall with DESTDIR=$destdir kept its record, with nothing left to remove"
}

mkdir "$top"
check_round stage "$top/stage"
check_round stage "$top/stage" ./stage/
check_round "$top/new stage/root" "$top/new stage/root"

# --- The hostile cases. Each starts from a new $top holding decoys, and must leave it and
# the decoys in the build folder as they were, with no record left. ---

# A decoy for every place a broken uninstall was seen to reach: the pieces of a prefix
# split at ';', folders named after a relative prefix in the build folder, a file where a
# '\' would have gone, and files like the installed ones beside them.
fresh_top() {
    rm -rf "$top" "$build/rel" "$build/b" "$records"
    mkdir -p "$top/a" "$top/b\\s/usr/bin" "$build/rel/share/doc" "$build/b/bin"
    echo decoy >"$top/a/decoy"
    echo decoy >"$top/b\\s/usr/bin/final-value"
    echo decoy >"$build/b/bin/final-value"
    cp "$build/doc/copyright" "$top/copyright"
}
build_decoys() { (cd "$build" && find rel b -printf '%P %y\n' | LC_ALL=C sort); }

# as_before CASE: $top and the build folder's decoys are as fresh_top left them, and no
# install is on record.
as_before() {
    [[ $(snapshot "$top") == "$top_before" ]] ||
        fail "$(printf '%s: the folder is not as it was:\n%s' "$1" \
            "$(diff <(echo "$top_before") <(snapshot "$top"))")"
    [[ $(build_decoys) == "$build_before" ]] || fail "$1: the decoys in the build folder changed"
    [[ ! -e $records ]] || fail "$1: an install is still on record: $(cat "$records"/*)"
}

start_case() {
    fresh_top
    top_before=$(snapshot "$top")
    build_before=$(build_decoys)
}

# refused WHAT VALUE CHARACTER: an install with the prefix or DESTDIR VALUE stops before it
# writes anything, saying which CHARACTER it cannot carry.
refused() {
    local what=$1 value=$2 character=$3 log=$work/refused-install.log
    start_case
    if [[ $what == prefix ]]; then
        install_from_top "$log" "$value" >/dev/null && fail "install with the prefix ${value@Q} ran"
    else
        install_from_top "$log" /usr "$value" >/dev/null && fail "install with DESTDIR=${value@Q} ran"
    fi
    says "$log" "holds $character" || fail "$(printf 'no word of %s for %s:\n%s' \
        "$character" "${value@Q}" "$(cat "$log")")"
    grep -q 'CMake Warning' "$log" && fail "text from DESTDIR ran as CMake code"
    as_before "the refused $what ${value@Q}"
}
refused prefix "$top/a;b" "a ';'"
refused prefix "$top/a"$'\n'"b" "a line break"
refused prefix "$top/a\\b" "a '\\'"
refused destdir 'b\s' "a '\\'"
refused destdir "x]==]"$'\n'"message(WARNING ran as code)"$'\n'"#[==[" "a line break"

# exact WHAT VALUE PLACE: an install with the prefix or DESTDIR VALUE lays the files out
# under PLACE, then the uninstall with the same DESTDIR removes exactly them.
exact() {
    local what=$1 value=$2 place=$3 destdir='' prefix=/usr
    start_case
    if [[ $what == prefix ]]; then prefix=$value; else destdir=$value; fi
    install_from_top "$work/install.log" "$prefix" "$destdir" ||
        { fail "install with the $what ${value@Q}"; return; }
    installed_at "$place" || fail "the $what ${value@Q}: not the expected files in ${place@Q}"
    uninstall_with "$work/uninstall.log" "$destdir" || fail "uninstall after the $what ${value@Q}"
    as_before "the $what ${value@Q}"
}
odd=" [x] *?\$'\"#"
exact prefix "$top/p$odd/" "$top/p$odd"
exact prefix "$top/new/../p" "$top/p"
exact prefix rel "$top/rel"
exact destdir "stage$odd/./" "$top/stage$odd/usr"
exact destdir "$top/]==]stage[" "$top/]==]stage[/usr"

start_case
case="a folder swapped for a link to copies of the installed files"
install_from_top "$work/install.log" /usr stage || fail "$case: install"
doc=$top/stage/usr/share/doc/final-value
mv "$doc" "$top/moved"
mkdir "$top/copies"
cp "$top/moved/"* "$top/copies/"
ln -s ../../../../copies "$doc"
uninstall_with "$work/uninstall.log" stage || fail "$case: uninstall"
says "$work/uninstall.log" "is a link or no longer a folder" || fail "$case: no word of the link"
[[ -f $top/copies/copyright && -f $top/copies/changelog.gz ]] ||
    fail "$case: removed the copies through the link"
[[ ! -e $top/stage/usr/bin/final-value ]] || fail "$case: kept the program"
rm "$doc" && mv "$top/moved" "$doc" && rm -r "$top/copies"
uninstall_with "$work/uninstall.log" stage || fail "$case: the uninstall once the folder is back"
as_before "$case"

if command -v dpkg-query >/dev/null; then
    start_case
    case="a prefix through a link, over a file that a Debian package owns"
    mkdir -p "$top/usr/bin" "$work/dpkg/info" "$work/dpkg/updates" "$work/dpkg/triggers"
    ln -s usr "$top/usrlink"
    top_before=$(snapshot "$top")
    printf 'Package: decoy-owner\nStatus: install ok installed\nVersion: 1\n%s\n\n' \
        'Architecture: all' >"$work/dpkg/status"
    echo "$top/usr/bin/final-value" >"$work/dpkg/info/decoy-owner.list"
    install_from_top "$work/install.log" "$top/usrlink" || fail "$case: install"
    DPKG_ADMINDIR=$work/dpkg uninstall_with "$work/uninstall.log" || fail "$case: uninstall"
    says "$work/uninstall.log" "Keeping '$top/usr/bin/final-value': a Debian package owns it" ||
        fail "$case: the package's file was not kept"
    [[ -f $top/usr/bin/final-value && -d $records ]] || fail "$case: the file or its record went"
    uninstall_with "$work/uninstall.log" || fail "$case: the uninstall once no package owns it"
    as_before "$case"
else
    echo "note: the case of a file that a Debian package owns was left out: no dpkg-query"
fi

start_case
case="files replaced and edited since the install"
install_from_top "$work/install.log" "$top/p" || fail "$case: install"
echo "another program" >"$top/p/bin/final-value"
echo "edited" >>"$top/p/share/doc/final-value/copyright"
uninstall_with "$work/uninstall.log" || fail "$case: uninstall"
for file in bin/final-value share/doc/final-value/copyright; do
    says "$work/uninstall.log" "Keeping '$top/p/$file': it has changed since the install" ||
        fail "$case: $file not kept, or not named"
done
[[ ! -e $top/p/share/man/man1/final-value.1.gz ]] || fail "$case: the manual page stayed"
rm "$top/p/bin/final-value" "$top/p/share/doc/final-value/copyright"
uninstall_with "$work/uninstall.log" || fail "$case: the uninstall once they are gone"
as_before "$case"

start_case
case="edited records"
install_from_top "$work/install.log" /usr stage || fail "$case: install"
record=$(echo "$records"/*)
cp "$record" "$work/record"
staged=$(snapshot "$top")
for edit in "rm -rf /" "file $(sha256sum <"$top/copyright" | cut -d ' ' -f 1) $top/copyright"; do
    echo "$edit" >>"$record"
    uninstall_with "$work/uninstall.log" stage >/dev/null && fail "$case: uninstall with '$edit' ran"
    says "$work/uninstall.log" "cannot be read" || fail "$case: '$edit' not refused as unreadable"
    [[ $(snapshot "$top") == "$staged" ]] || fail "$case: '$edit' changed the files"
    cp "$work/record" "$record"
done
uninstall_with "$work/uninstall.log" stage || fail "$case: the uninstall with the record put back"
as_before "$case"

start_case
case="installs into three places"
for prefix in "$top/A" "$top/B"; do
    install_from_top "$work/install.log" "$prefix" || fail "$case: install into $prefix"
done
install_from_top "$work/install.log" /usr stage || fail "$case: install with DESTDIR"
uninstall_with "$work/uninstall.log" || fail "$case: uninstall without DESTDIR"
[[ ! -e $top/A && ! -e $top/B ]] || fail "$case: an install without DESTDIR stayed"
says "$work/uninstall.log" "Still on record, for an uninstall with the same DESTDIR: the installs made with DESTDIR='$top/stage'" ||
    fail "$case: no word of the install still on record"
installed_at "$top/stage/usr" || fail "$case: the staged install went too"
uninstall_with "$work/uninstall.log" stage || fail "$case: uninstall with DESTDIR"
as_before "$case"

start_case
case="an install that stops at a file where it needs a folder"
mkdir -p "$top/stage/usr/share/doc"
echo decoy >"$top/stage/usr/share/doc/final-value"
top_before=$(snapshot "$top")
install_from_top "$work/install.log" /usr stage >/dev/null && fail "$case: the install ran"
[[ -f $top/stage/usr/bin/final-value ]] || fail "$case: the install stopped before the program"
uninstall_with "$work/uninstall.log" stage || fail "$case: uninstall"
as_before "$case"

# A full disk: a file system with room for the program but not for everything.
start_case
case="an install that runs out of room"
mkdir "$top/small"
program=$(find "$build" -maxdepth 2 -type f -name final-value)
size=$(($(stat -c %s "$program") / 4096 * 4096 + 8192))
if mount -t tmpfs -o "size=$size" tmpfs "$top/small" 2>/dev/null; then
    mounted=$top/small
    top_before=$(snapshot "$top")
    install_from_top "$work/install.log" "$top/small" >/dev/null && fail "$case: the install ran"
    says "$work/install.log" "No space left on device" || fail "$case: not for lack of room"
    uninstall_with "$work/uninstall.log" || fail "$case: uninstall"
    as_before "$case"
    umount "$mounted"
    mounted=''
else
    echo "note: $case was left out: no tmpfs can be mounted here (mount needs root)"
fi

((failures == 0))
echo "ok: installed and uninstalled exactly, through every hostile case; refused what it cannot carry"
