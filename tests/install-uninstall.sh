#!/usr/bin/env bash
# Installs and uninstalls as the README says, in builds of its own (so the build folder's own
# install record is left alone), under a folder whose path has a space. First the plain
# rounds: into a DESTDIR that does not exist yet, relative and absolute, refusing an
# uninstall with another DESTDIR. Then a table of hostile cases, each with decoy files that
# must come through unchanged: characters the install refuses or must carry exactly, folders
# a co-user may write (refused), a folder swapped for a link, a Stow link, mount points (bind
# mounts too), a prefix through a link, files replaced since
# the install or holding its bytes before it, edited, cut-short and odd records, installs at
# once, failed, killed and full-disk installs, an install again after a rebuild, what the
# uninstalling user cannot read, enter or remove; these run the uninstall target's command
# itself, without the build tool's start-up. The cases run in
# groups, each group in the C locale and in a UTF-8 one (the user's, where it is UTF-8),
# side by side, each in a build of its own. Every command runs under a timeout, so a hang
# fails fast.
# usage: install-uninstall.sh SOURCE_DIR CONFIG [CMAKE_CONFIGURE_ARGUMENT...]
set -euo pipefail

source_dir=$1
config=$2
shift 2
configure_args=("$@")
here=$(dirname "${BASH_SOURCE[0]}")
expected=$(<"$here/installed-files.txt")
# The co-user of the cases that need one must reach its folder.
umask 022
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# run LOG COMMAND...: COMMAND under a timeout (run_timeout seconds, 60 unless set), its
# output in LOG; prints it on failure.
run() {
    local log=$1 status=0
    shift
    timeout "${run_timeout:-60}" "$@" >"$log" 2>&1 || status=$?
    ((status == 124)) && echo "FAIL: timed out: $*"
    ((status == 0)) || cat "$log"
    return "$status"
}

# snapshot DIR...: every entry under each DIR, with its type, mode and link target, and the
# checksum of every file.
snapshot() { find "$@" -printf '%p %y %m %l\n' -type f -exec sha256sum {} + | LC_ALL=C sort; }

# as_nobody: the command that runs what follows it as the co-user, empty unless this is root.
# Its own TMPDIR: the user's may be closed to others.
as_nobody=()
co_user_tmp=$work/co-user-tmp
if ((EUID == 0)); then
    mkdir "$co_user_tmp" && chown nobody "$co_user_tmp"
    as_nobody=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups env TMPDIR="$co_user_tmp")
fi

# install_from_top LOG PREFIX [DESTDIR]: installs from $top.
install_from_top() {
    (cd "$top" && DESTDIR=${3:-} run "$1" cmake --install "$build" --config "$config" --prefix "$2")
}
# uninstall_with LOG [DESTDIR]: uninstalls, with DESTDIR if given, through the target;
# uninstall_fast runs the target's command, without the build tool's start-up, for speed.
uninstall_with() { DESTDIR=${2:-} run "$1" cmake --build "$build" --target uninstall; }
uninstall_fast() {
    DESTDIR=${2:-} run "$1" bash "$source_dir/cmake/install/uninstall" "$build"
}
# says LOG TEXT: LOG holds TEXT, once CMake's wrapping of lines is undone; in bash alone, as
# the cases ask often.
says() {
    local LC_ALL=C text
    text=$(<"$1")
    text=${text//$'\n'/ }
    while [[ $text == *'  '* ]]; do text=${text//'  '/ }; done
    [[ $text == *"$2"* ]]
}
# installed_at PLACE: the four files lie under PLACE, the prefix as the files land.
installed_at() {
    local actual
    actual=$(cd "$1" 2>/dev/null && find . -type f -printf 'usr/%P\n' | LC_ALL=C sort)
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
# watched: what a case must leave as it was: $top and the decoys in the build folder. A
# decoy folder that is gone shows in the comparison, and does not stop the script.
watched() { snapshot "$top" "$build/rel" "$build/b" || true; }

# as_before CASE: what is watched is as it was before the case ($before_case), and no install
# is on record.
as_before() {
    local now
    now=$(watched)
    [[ $now == "$before_case" ]] ||
        fail "$(printf '%s: the folder or the decoys in the build folder are not as they were:\n%s' \
            "$1" "$(diff <(echo "$before_case") <(echo "$now"))")"
    [[ ! -e $records ]] || fail "$1: an install is still on record: $(cat "$records"/*)"
}

start_case() {
    fresh_top
    before_case=$(watched)
}

# The cases, each a function; the groups at the end say which run in one build.

# The plain rounds.
rounds_relative() {
    mkdir -p "$top"
    check_round stage "$top/stage"
}
rounds_relative_spelled() {
    mkdir -p "$top"
    check_round stage "$top/stage" ./stage/
}
rounds_absolute() {
    mkdir -p "$top"
    check_round "$top/new stage/root" "$top/new stage/root"
}

# What the install refuses or carries exactly.
refusals() {
    # refused WHAT VALUE CHARACTER: an install with the prefix or DESTDIR VALUE, which holds
    # CHARACTER, stops before it writes anything, saying what it cannot carry.
    refused() {
        local what=$1 value=$2 character=$3 log=$work/refused-install.log
        start_case
        if [[ $what == prefix ]]; then
            install_from_top "$log" "$value" >/dev/null && fail "install with the prefix ${value@Q} ran"
        else
            install_from_top "$log" /usr "$value" >/dev/null && fail "install with DESTDIR=${value@Q} ran"
        fi
        says "$log" "holds a ';', a line break or a '\\'" || fail "$(printf 'no word of %s for %s:\n%s' \
            "$character" "${value@Q}" "$(cat "$log")")"
        grep -q 'CMake Warning' "$log" && fail "text from DESTDIR ran as CMake code"
        as_before "the refused $what ${value@Q}"
    }
    refused prefix "$top/a;b" "a ';'"
    refused prefix "$top/a"$'\n'"b" "a line break"
    # A trailing one, which realpath's output through $(...) would drop.
    refused prefix "$top/a"$'\n' "a line break"
    refused prefix "$top/a\\b" "a '\\'"
    refused destdir 'b\s' "a '\\'"
    refused destdir "x]==]"$'\n'"message(WARNING ran as code)"$'\n'"#[==[" "a line break"
}

# exact PREFIX DESTDIR PLACE: an install with PREFIX and DESTDIR lays the files out under
# PLACE, as if the prefix were /usr, then the uninstall with the same DESTDIR removes exactly
# them.
exact() {
    local prefix=$1 destdir=$2 place=$3 what="the prefix ${1@Q} with DESTDIR=${2@Q}"
    start_case
    install_from_top "$work/install.log" "$prefix" "$destdir" || { fail "install with $what"; return; }
    installed_at "$place" || fail "$what: not the expected files in ${place@Q}"
    uninstall_fast "$work/uninstall.log" "$destdir" || fail "uninstall after $what"
    as_before "$what"
}
exact_paths() {
    local odd=" [x] *?\$'\"#"
    exact "$top/p$odd/" '' "$top/p$odd"
    exact "$top/new/../p" '' "$top/p"
    exact rel '' "$top/rel"
    exact /usr "stage$odd/./" "$top/stage$odd/usr"
}
exact_paths_more() {
    exact /usr "$top/]==]stage[" "$top/]==]stage[/usr"
    # Not UTF-8, which the UTF-8 round must carry as bytes too.
    exact /usr $'inv\xff' "$top/inv"$'\xff'"/usr"
    # CMake passes the prefix / as an empty one.
    exact / stage "$top/stage"
    # CMake drops trailing spaces from the prefix.
    exact "$top/p  " '' "$top/p"
}

# Folders swapped for links, a package's file and files changed since.
# The copies elsewhere, and beside the folder, where the folder above is the same.
swapped_folder() {
    local copies
    for copies in "$top/copies" "$top/stage/usr/share/doc/copies"; do
        start_case
        case="a folder swapped for a link to copies of the installed files in ${copies#"$top"/}"
        install_from_top "$work/install.log" /usr stage || fail "$case: install"
        doc=$top/stage/usr/share/doc/final-value
        mv "$doc" "$top/moved"
        mkdir "$copies"
        cp "$top/moved/"* "$copies/"
        ln -s "$copies" "$doc"
        uninstall_fast "$work/uninstall.log" stage >/dev/null && fail "$case: the uninstall passed"
        says "$work/uninstall.log" "'$doc' is reached through a link now" || fail "$case: no word of the link"
        [[ -f $copies/copyright && -f $copies/changelog.gz ]] ||
            fail "$case: removed the copies through the link"
        [[ ! -e $top/stage/usr/bin/final-value ]] || fail "$case: kept the program"
        rm "$doc" && mv "$top/moved" "$doc" && rm -r "$copies"
        uninstall_fast "$work/uninstall.log" stage || fail "$case: the uninstall once the folder is back"
        as_before "$case"
    done
}

prefix_through_link() {
    start_case
    case="a prefix reached through a link"
    mkdir -p "$top/usr"
    ln -s usr "$top/usrlink"
    before_case=$(watched)
    install_from_top "$work/install.log" "$top/usrlink" || fail "$case: install"
    [[ -f $top/usr/bin/final-value ]] || fail "$case: the program is not under the link's target"
    uninstall_fast "$work/uninstall.log" || fail "$case: uninstall"
    as_before "$case"
}

files_changed() {
    start_case
    case="files replaced and edited since the install"
    install_from_top "$work/install.log" "$top/p" || fail "$case: install"
    echo "another program" >"$top/p/bin/final-value"
    echo "edited" >>"$top/p/share/doc/final-value/copyright"
    uninstall_fast "$work/uninstall.log" || fail "$case: uninstall"
    for file in bin/final-value share/doc/final-value/copyright; do
        says "$work/uninstall.log" "Keeping '$top/p/$file': it was changed since the install" ||
            fail "$case: $file not kept, or not named"
    done
    [[ ! -e $top/p/share/man/man1/final-value.1.gz ]] || fail "$case: the manual page stayed"
    rm "$top/p/bin/final-value" "$top/p/share/doc/final-value/copyright"
    uninstall_fast "$work/uninstall.log" || fail "$case: the uninstall once they are gone"
    as_before "$case"
}

# Installs side by side and at once, failed installs, links made before and during the
# uninstall, a mount point and a full disk.

# Installed again after a rebuild changed a file: each file is judged by the newest install
# on record.
reinstalled() {
    start_case
    case="an install again after a rebuild changed the copyright file"
    install_from_top "$work/install.log" "$top/p" || fail "$case: install"
    cp "$build/doc/copyright" "$work/copyright"
    echo "rebuilt" >>"$build/doc/copyright"
    install_from_top "$work/install.log" "$top/p" || fail "$case: the install again"
    cp "$work/copyright" "$build/doc/copyright"
    uninstall_fast "$work/uninstall.log" || fail "$case: uninstall"
    ! says "$work/uninstall.log" "Keeping" || fail "$(printf '%s: kept files:\n%s' "$case" "$(cat "$work/uninstall.log")")"
    as_before "$case"
}

# As the co-user, who owns the build folder meanwhile and must read the source's install
# scripts (needs root): a file that the installing user cannot read where the copyright goes,
# before the install and after it; then a folder the uninstall cannot enter and one it
# cannot remove from. Each is named, fails the uninstall and keeps the record.
as_co_user() {
    local scripts=$source_dir/cmake/install
    if ((EUID != 0)) || ! "${as_nobody[@]}" test -r "$scripts/install.cmake" -a -r "$scripts/install-files" \
        -a -r "$scripts/uninstall" -a -r "$scripts/common.bash" -a -w "$co_user_tmp"; then
        echo "note: the cases as another user were left out: they need root, and a source folder and a TMPDIR that another user can enter"
        return
    fi
    start_case
    case="as a co-user"
    local doc=$top/p/share/doc/final-value owner
    mkdir -p "$doc"
    echo "theirs" >"$doc/copyright"
    chmod 000 "$doc/copyright"
    chown -R nobody "$top/p"
    owner=$(stat -c %u "$build")
    chown nobody "$build"
    # CMake's own list of what it installed, written anew at each install: root's so far.
    rm -f "$build/install_manifest.txt"
    (cd "$top" && run "$work/install.log" "${as_nobody[@]}" cmake --install "$build" --config "$config" \
        --prefix "$top/p") || fail "$case: install"
    uninstall_as_nobody() { run "$work/uninstall.log" "${as_nobody[@]}" bash "$scripts/uninstall" "$build"; }
    # expect_kept WHAT TEXT: the uninstall fails, says TEXT and keeps the record.
    expect_kept() {
        uninstall_as_nobody >/dev/null && fail "$case: the uninstall passed with $1"
        says "$work/uninstall.log" "$2" || fail "$(printf '%s: %s not named:\n%s' "$case" "$1" "$(cat "$work/uninstall.log")")"
        [[ -d $records ]] || fail "$case: the record went with $1"
    }
    chmod 000 "$doc"
    expect_kept "a folder it cannot enter" "Keeping '$doc/changelog.gz': it cannot be looked at: Permission denied"
    chmod 555 "$doc"
    expect_kept "a folder it cannot remove from" "Keeping '$doc/changelog.gz': it could not be removed: Permission denied"
    chmod 755 "$doc"
    # Replaced since by another such file.
    rm "$doc/copyright"
    echo "theirs again" >"$doc/copyright"
    chown nobody "$doc/copyright"
    chmod 000 "$doc/copyright"
    expect_kept "a file it cannot read" "Keeping '$doc/copyright': it cannot be read"
    rm "$doc/copyright"
    uninstall_as_nobody || fail "$case: the uninstall once all is dealt with"
    [[ -z $(find "$top/p" -type f) ]] || fail "$case: files stayed: $(find "$top/p" -type f)"
    chown "$owner" "$build"
    # The folders were there before the install.
    rm -r "$top/p"
    as_before "$case"
}

three_places() {
    start_case
    case="installs into three places"
    # As root into the folder of another user, who can then delete the records.
    owner=$(stat -c %u "$build")
    ((EUID != 0)) || chown nobody "$build"
    for prefix in "$top/A" "$top/B"; do
        install_from_top "$work/install.log" "$prefix" || fail "$case: install into $prefix"
    done
    install_from_top "$work/install.log" /usr stage || fail "$case: install with DESTDIR"
    if ((EUID == 0)); then
        owners=$(stat -c %U "$records" "$records"/* | sort -u)
        [[ $owners == nobody ]] || fail "$case: the records are not the build folder owner's: $owners"
        chown "$owner" "$build"
    fi
    uninstall_fast "$work/uninstall.log" || fail "$case: uninstall without DESTDIR"
    [[ ! -e $top/A && ! -e $top/B ]] || fail "$case: an install without DESTDIR stayed"
    installed_at "$top/stage/usr" || fail "$case: the staged install went too"
    uninstall_fast "$work/uninstall.log" stage || fail "$case: uninstall with DESTDIR"
    as_before "$case"
}

stopped_install() {
    start_case
    case="an install that stops at a file where it needs a folder"
    mkdir -p "$top/stage/usr/share/doc"
    echo decoy >"$top/stage/usr/share/doc/final-value"
    before_case=$(watched)
    install_from_top "$work/install.log" /usr stage >/dev/null && fail "$case: the install ran"
    [[ -f $top/stage/usr/bin/final-value ]] || fail "$case: the install stopped before the program"
    uninstall_fast "$work/uninstall.log" stage || fail "$case: uninstall"
    as_before "$case"
}

failed_install() {
    start_case
    case="a failed install, then the user's own files"
    mkdir -p "$top/stage/usr/share/man" "$top/stage/usr/share/doc/final-value"
    echo decoy >"$top/stage/usr/share/man/man1"
    copyright=$top/stage/usr/share/doc/final-value/copyright
    echo "the user's copyright" >"$copyright"
    before_case=$(watched)
    install_from_top "$work/install.log" /usr stage >/dev/null && fail "$case: the install ran"
    [[ -f $top/stage/usr/bin/final-value ]] || fail "$case: the install stopped before the program"
    echo "the user's own script" >"$top/stage/usr/bin/final-value"
    echo "edited" >>"$copyright"
    users=$(snapshot "$top")
    uninstall_fast "$work/uninstall.log" stage || fail "$case: uninstall"
    for file in bin/final-value share/doc/final-value/copyright; do
        says "$work/uninstall.log" "Keeping '$top/stage/usr/$file': it was changed since the install" ||
            fail "$case: $file not kept, or not named"
    done
    [[ $(snapshot "$top") == "$users" ]] || fail "$case: the user's files changed"
    # Once the user's script is gone and their file as it was, nothing is left on record.
    rm "$top/stage/usr/bin/final-value"
    echo "the user's copyright" >"$copyright"
    uninstall_fast "$work/uninstall.log" stage || fail "$case: the uninstall once the user's files are dealt with"
    as_before "$case"
}

stow_link() {
    start_case
    case="a Stow link where the program goes"
    mkdir -p "$top/stow/fv-2.0/bin" "$top/stage/usr/bin"
    stowed=$top/stow/fv-2.0/bin/final-value
    echo "Stow's program" >"$stowed"
    # With the built program's time: CMake's install leaves a file whose time is within a
    # second of the source's as up to date, whatever it holds.
    touch -r "$(find "$build" -maxdepth 2 -type f -name final-value)" "$stowed"
    ln -s "$stowed" "$top/stage/usr/bin/final-value"
    before_case=$(watched)
    install_from_top "$work/install.log" /usr stage || fail "$case: install"
    [[ -f $top/stage/usr/bin/final-value && ! -L $top/stage/usr/bin/final-value ]] ||
        fail "$case: the install did not replace the link with the program"
    echo "edited" >>"$stowed"
    uninstall_fast "$work/uninstall.log" stage || fail "$case: uninstall"
    [[ ! -e $top/stage/usr/bin/final-value ]] || fail "$case: the program stayed"
    [[ $(<"$stowed") == "Stow's program"$'\n'"edited" ]] || fail "$case: Stow's file changed"
    echo "Stow's program" >"$stowed"
    ln -s "$stowed" "$top/stage/usr/bin/final-value"
    as_before "$case"
}

at_once() {
    start_case
    case="six installs at once"
    pids=()
    for n in 1 2 3 4 5 6; do
        install_from_top "$work/install-$n.log" "$top/at once $n" &
        pids+=("$!")
    done
    for n in 1 2 3 4 5 6; do wait "${pids[n - 1]}" || fail "$case: install $n"; done
    records_made=$(find "$records" -type f | wc -l)
    ((records_made == 6)) || fail "$case: $records_made records, not 6"
    uninstall_fast "$work/uninstall.log" || fail "$case: uninstall"
    as_before "$case"
}

one_component() {
    start_case
    case="installs of one component"
    for component in install-record final-value; do
        (cd "$top" && run "$work/install.log" cmake --install "$build" --config "$config" \
            --prefix "$top/c" --component "$component") || fail "$case: install of $component"
    done
    [[ ! -e $records ]] || fail "$case: put on record: $(cat "$records"/*)"
    installed_at "$top/c" || fail "$case: not the expected files in $top/c"
    rm -r "$top/c"
    as_before "$case"
}

# Folders that someone other than the user and root may write: the install and the
# uninstall refuse before they change anything, naming the folder and what to change.
co_user_refused() {
    # refused WHAT FOLDER COMMAND...: COMMAND fails, naming FOLDER, and changes nothing.
    refused() {
        local what=$1 folder=$2 now
        shift 2
        now=$(watched)
        "$@" >/dev/null && fail "$case: the $what ran"
        says "$work/refused.log" "final-value $what: '$folder' may be written by someone other than you and root" ||
            fail "$(printf '%s: the %s did not name %s:\n%s' "$case" "$what" "$folder" "$(cat "$work/refused.log")")"
        says "$work/refused.log" "chmod go-w" || fail "$case: the $what did not say what to change"
        [[ $(watched) == "$now" ]] || fail "$case: the refused $what changed the folder"
    }
    start_case
    case="folders that others may write"
    mkdir -p "$top/p/share/doc" "$top/shared"
    chmod 1777 "$top/shared"
    before_case=$(watched)
    chmod g+w "$top/p/share"
    refused install "$top/p/share" install_from_top "$work/refused.log" "$top/p"
    chmod g-w "$top/p/share"
    if ((EUID == 0)); then
        chown nobody "$top/p/share/doc"
        refused install "$top/p/share/doc" install_from_top "$work/refused.log" "$top/p"
        chown 0 "$top/p/share/doc"
    fi
    # A sticky folder that all may write, as /tmp, is fine.
    install_from_top "$work/install.log" "$top/shared/p" || fail "$case: install under a sticky folder"
    uninstall_fast "$work/uninstall.log" || fail "$case: uninstall under a sticky folder"
    install_from_top "$work/install.log" "$top/p" || fail "$case: install"
    chmod o+w "$top/p/bin"
    refused uninstall "$top/p/bin" uninstall_fast "$work/refused.log"
    chmod o-w "$top/p/bin"
    if ((EUID == 0)); then
        chown nobody "$top"
        refused uninstall "$top" uninstall_fast "$work/refused.log"
        chown 0 "$top"
    fi
    installed_at "$top/p" || fail "$case: a refused uninstall removed files"
    uninstall_fast "$work/uninstall.log" || fail "$case: uninstall"
    as_before "$case"
}

# What lies under a mount point inside the prefix is kept, with a failing exit: a tmpfs,
# and a bind mount from the same file system, which the devices would not show.
mount_point() {
    local kind
    for kind in tmpfs bind; do
        start_case
        case="a $kind mount over a folder of the install"
        install_from_top "$work/install.log" /usr stage || fail "$case: install"
        doc=$top/stage/usr/share/doc/final-value
        mkdir "$top/elsewhere"
        if [[ $kind == tmpfs ]]; then mount -t tmpfs tmpfs "$doc" 2>/dev/null; else mount --bind "$top/elsewhere" "$doc" 2>/dev/null; fi ||
            { echo "note: $case was left out: it cannot be mounted here (mount needs root)"; rm -r "$top/elsewhere"; uninstall_fast "$work/uninstall.log" stage; continue; }
        mounted=$doc
        cp "$build/doc/copyright" "$build/doc/changelog.gz" "$doc/"
        inside=$(snapshot "$doc")
        uninstall_fast "$work/uninstall.log" stage >/dev/null && fail "$case: the uninstall passed"
        says "$work/uninstall.log" "Keeping '$doc/copyright': it lies under '$doc', a mount point inside the prefix" ||
            fail "$case: no word of the mount point"
        [[ $(snapshot "$doc") == "$inside" ]] || fail "$case: files under the mount point changed"
        umount "$doc"
        mounted=''
        [[ -f $doc/copyright && -f $doc/changelog.gz && -d $records ]] ||
            fail "$case: the files hidden by the mount, or their record, went"
        rm -r "$top/elsewhere"
        uninstall_fast "$work/uninstall.log" stage || fail "$case: the uninstall once it is unmounted"
        as_before "$case"
    done
}

# The record holds the checksum of the program as --strip leaves it.
stripped() {
    start_case
    case="an install with --strip"
    (cd "$top" && run "$work/install.log" cmake --install "$build" --config "$config" \
        --prefix "$top/s" --strip) || fail "$case: install"
    program=$(find "$build" -maxdepth 2 -type f -name final-value)
    cmp -s "$program" "$top/s/bin/final-value" && fail "$case: the program was not stripped"
    uninstall_fast "$work/uninstall.log" || fail "$case: uninstall"
    as_before "$case"
}

# A full disk: a file system with room for the program but not for everything. Nothing is
# left cut short where a file goes, nor beside it, and the uninstall leaves nothing.
out_of_room() {
    start_case
    case="an install that runs out of room"
    program=$(find "$build" -maxdepth 2 -type f -name final-value)
    mkdir "$top/small"
    if mount -t tmpfs -o "size=$(($(stat -c %s "$program") + 1048576))" tmpfs "$top/small" 2>/dev/null; then
        mounted=$top/small
        # Room for the program as install copies it, holes and all (arm64's has large ones),
        # and one page more.
        install -- "$program" "$top/small/probe"
        used=$(df --output=used --block-size=1 "$top/small" | tail -n 1)
        rm -- "$top/small/probe"
        mount -o "remount,size=$((used + 4096))" "$top/small"
        before_case=$(watched)
        install_from_top "$work/install.log" "$top/small" >/dev/null && fail "$case: the install ran"
        says "$work/install.log" "No space left on device" || fail "$case: not for lack of room"
        [[ -f $top/small/bin/final-value ]] || fail "$case: the program was not installed first"
        # Each file there is whole: installed, then the one it was built as.
        for pair in "man/man1/final-value.1.gz man/final-value.1.gz" "doc/final-value/copyright doc/copyright" \
            "doc/final-value/changelog.gz doc/changelog.gz"; do
            read -r file built <<<"$pair"
            [[ ! -e $top/small/share/$file ]] || cmp -s "$top/small/share/$file" "$build/$built" ||
                fail "$case: the install left $file cut short"
        done
        [[ -z $(find "$top/small" -name '.*.final-value-new-*') ]] || fail "$case: the install left a temporary file"
        uninstall_fast "$work/uninstall.log" || fail "$case: uninstall"
        ! says "$work/uninstall.log" "Keeping" || fail "$case: kept: $(cat "$work/uninstall.log")"
        as_before "$case"
        umount "$mounted"
        mounted=''
    else
        echo "note: $case was left out: no tmpfs can be mounted here (mount needs root)"
    fi
}

# Killed as it writes the copyright file, halfway, by an 'install' of the test's own: the
# uninstall removes the half-written file under its temporary name and all the rest.
killed_install() {
    start_case
    case="an install killed halfway through a file"
    mkdir "$work/killer"
    cat >"$work/killer/install" <<'KILLER'
#!/bin/bash
# install -T -m MODE -- SOURCE DEST, cut short by a kill of the install that runs it.
if [[ ${*: -2:1} == */copyright ]]; then head -c 100 -- "${*: -2:1}" >"${*: -1}"; kill -KILL "$PPID"; fi
exec /usr/bin/install "$@"
KILLER
    chmod +x "$work/killer/install"
    PATH=$work/killer:$PATH install_from_top "$work/install.log" "$top/p" >/dev/null && fail "$case: the install ran"
    [[ -z $(find "$top/p" -name copyright) ]] || fail "$case: a half-written file stands where the copyright goes"
    [[ -n $(find "$top/p" -name '.copyright.*') ]] || fail "$case: no half-written file was left to remove"
    uninstall_fast "$work/uninstall.log" || fail "$case: uninstall"
    says "$work/uninstall.log" "which an install left unfinished" || fail "$case: no word of the unfinished file"
    as_before "$case"
}

# A link, a folder and a FIFO put where installed files were: each kept and named for what
# it is; the uninstall passes, as they are the user's, and keeps the record.
replaced() {
    start_case
    case="files replaced by a link, a folder and a FIFO"
    install_from_top "$work/install.log" "$top/p" || fail "$case: install"
    doc=$top/p/share/doc/final-value
    rm "$top/p/bin/final-value" "$doc/copyright" "$doc/changelog.gz"
    ln -s "$top/copyright" "$top/p/bin/final-value"
    mkdir "$doc/copyright"
    mkfifo "$doc/changelog.gz"
    uninstall_fast "$work/uninstall.log" || fail "$case: uninstall"
    for kept in "bin/final-value': a symbolic link" "share/doc/final-value/copyright': a directory" \
        "share/doc/final-value/changelog.gz': a fifo"; do
        says "$work/uninstall.log" "Keeping '$top/p/$kept is there now" || fail "$case: not named: $kept"
    done
    [[ -d $records ]] || fail "$case: the record went"
    rm "$top/p/bin/final-value" "$doc/changelog.gz"
    rmdir "$doc/copyright"
    uninstall_fast "$work/uninstall.log" || fail "$case: the uninstall once they are gone"
    as_before "$case"
}

# Files that held the install's bytes before it are left: one the user put there, and those
# of another build folder's install into the same prefix, which stay for its own uninstall.
same_bytes_before() {
    start_case
    case="files that held the install's bytes before it"
    mkdir -p "$top/p/share/doc/final-value"
    cp "$build/doc/copyright" "$top/p/share/doc/final-value/copyright"
    before_case=$(watched)
    rm -rf "$work/second build"
    cp -a "$build" "$work/second build"
    rm -rf "$work/second build/install-records"
    install_from_top "$work/install.log" "$top/p" || fail "$case: install"
    (cd "$top" && run "$work/install-2.log" cmake --install "$work/second build" --config "$config" \
        --prefix "$top/p") || fail "$case: the install from the second build folder"
    DESTDIR='' run "$work/uninstall.log" bash "$source_dir/cmake/install/uninstall" "$work/second build" ||
        fail "$case: uninstall of the second build folder"
    installed_at "$top/p" || fail "$case: the uninstall of the second build folder took the first's files"
    uninstall_fast "$work/uninstall.log" || fail "$case: uninstall"
    says "$work/uninstall.log" "Leaving '$top/p/share/doc/final-value/copyright': it holds what it held before the install" ||
        fail "$case: the user's file was not left and named"
    rm -rf "$work/second build"
    as_before "$case"
}

# Records edited, cut short, of another version, not regular files or holding a NUL byte:
# each is refused, without a hang, before anything is removed, and stays. A record that an
# install stopped as it wrote it left cut short, and an empty folder of records that a kill
# left, are nothing on record.
odd_records() {
    start_case
    case="edited, cut-short and odd records"
    install_from_top "$work/install.log" /usr stage || fail "$case: install"
    record=$(echo "$records"/*)
    cp "$record" "$work/record"
    staged=$(snapshot "$top")
    copyright_sum=$(sha256sum <"$top/copyright" | cut -d ' ' -f 1)
    for edit in "a line appended" "a file appended after the end" "cut after line 6" "cut mid-path" \
        "another version's header" "a FIFO beside it" "a NUL byte in a line"; do
        reason="cannot be read"
        case $edit in
        "a line appended") echo "rm -rf /" >>"$record" ;;
        "a file appended"*) echo "file $copyright_sum - $top/copyright" >>"$record" ;;
        "cut after line 6") head -n 6 "$work/record" >"$record" ;;
        "cut mid-path") head -c -30 "$work/record" >"$record" ;;
        "another version's header") sed -i '1s/[0-9]*$/0/' "$record" ;;
        "a FIFO beside it")
            mkfifo "$records/fifo"
            reason="'$records/fifo' cannot be read: it is not a regular file"
            ;;
        "a NUL byte"*)
            { head -n 5 "$work/record" && printf 'file %s - %s\0\n' "$copyright_sum" "$top/copyright" &&
                tail -n +6 "$work/record"; } >"$record"
            reason="cannot be read: it holds a NUL byte"
            ;;
        esac
        run_timeout=10 uninstall_fast "$work/uninstall.log" stage >/dev/null && fail "$case: uninstall with $edit ran"
        says "$work/uninstall.log" "$reason" || fail "$case: $edit, not refused as \"$reason\""
        [[ $(snapshot "$top") == "$staged" && -f $record ]] || fail "$case: $edit changed the files, or the record went"
        rm -f "$records/fifo"
        cp "$work/record" "$record"
    done
    head -c -30 "$work/record" >"$record.new"
    uninstall_fast "$work/uninstall.log" stage || fail "$case: the uninstall with the record put back"
    mkdir "$records"
    uninstall_fast "$work/uninstall.log" || fail "$case: uninstall with an empty folder of records"
    says "$work/uninstall.log" "is on record: there is nothing to remove" || fail "$case: the empty folder was not nothing on record"
    as_before "$case"
}

# table WORK STATUS CASE...: a build in WORK, then those cases, one after another; its exit
# status goes into the file STATUS, as a process number is soon reused under load.
table() {
    work=$1 status_file=$2
    shift 2
    mkdir "$work"
    mounted=''
    trap 'status=$?; [[ -z $mounted ]] || umount "$mounted"; echo "$status" >"$status_file"' EXIT
    build="$work/build folder"
    top="$work/a folder"
    # The build, with more time: many builds at once on few cores take long.
    run_timeout=300 run "$work/configure.log" cmake -S "$source_dir" -B "$build" \
        -DBUILD_TESTING=OFF "${configure_args[@]}"
    run_timeout=300 run "$work/build.log" cmake --build "$build" --config "$config" --parallel
    records=$build/install-records
    for case_function; do "$case_function"; done
    ((failures == 0))
}

# The cases in groups of about the same time, each group in a build of its own, in the C
# locale and in a UTF-8 one (the user's, or C.UTF-8 where theirs is not UTF-8), side by side:
# at most two for each core at once, so that a machine with few cores is not swamped.
groups=("co_user_refused stopped_install one_component as_co_user" "exact_paths refusals stow_link stripped"
    "exact_paths_more out_of_room killed_install"
    "at_once swapped_folder mount_point prefix_through_link odd_records"
    "rounds_absolute three_places failed_install reinstalled"
    "rounds_relative rounds_relative_spelled files_changed replaced same_bytes_before")
utf8=${LC_ALL:-${LC_CTYPE:-${LANG:-}}}
[[ $(LC_ALL=$utf8 locale charmap 2>/dev/null) == UTF-8 ]] || utf8=C.UTF-8
at_once=$((2 * $(nproc)))
runs=()
for locale in C "$utf8"; do
    for i in "${!groups[@]}"; do
        while (($(jobs -rp | wc -l) >= at_once)); do wait -n || true; done
        name="$locale $((i + 1))"
        # shellcheck disable=SC2086 # a group is a list of names
        (export LC_ALL=$locale && table "$work/$name" "$work/$name.status" ${groups[i]}) \
            >"$work/$name.log" 2>&1 &
        runs+=("$name")
    done
done
wait
status=0
for i in "${!runs[@]}"; do
    echo "--- ${runs[i]} (${groups[i % ${#groups[@]}]}):"
    cat "$work/${runs[i]}.log"
    group_status=$(cat "$work/${runs[i]}.status" 2>/dev/null) || group_status=none
    [[ $group_status == 0 ]] || { echo "FAIL: the group ${runs[i]} ended with status $group_status"; status=1; }
done
((status == 0))
echo "ok: installed and uninstalled exactly, through every hostile case, in both locales; refused what it cannot carry"
