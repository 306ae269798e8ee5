#!/usr/bin/env bash
# Installs and uninstalls as the README says, in a build of its own (so the build folder's
# own install record is left alone), under a folder whose path has a space: into a DESTDIR
# that does not exist yet, relative and absolute, then uninstalls with the same DESTDIR and
# expects the folder as it was. An uninstall with another DESTDIR must refuse and touch
# nothing. Every install and uninstall runs under a timeout, so a hang fails fast.
# usage: install-uninstall.sh SOURCE_DIR CONFIG [CMAKE_CONFIGURE_ARGUMENT...]
set -euo pipefail

source_dir=$1
config=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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

# snapshot DIR: every entry under DIR, with its type.
snapshot() { (cd "$1" && find . -printf '%P %y\n' | LC_ALL=C sort); }

build="$work/build folder"
top="$work/a folder"
mkdir "$top"
run "$work/configure.log" cmake -S "$source_dir" -B "$build" -DBUILD_TESTING=OFF "$@"
run "$work/build.log" cmake --build "$build" --config "$config"
expected=$(<"$(dirname "${BASH_SOURCE[0]}")/installed-files.txt")

# check_round DESTDIR STAGE [SAME]: installs from $top with DESTDIR, which names STAGE, a
# folder that does not exist yet; checks the files; then uninstalls with DESTDIR, or with
# SAME, another spelling of it, and expects $top as it was.
check_round() {
    local destdir=$1 stage=$2 same=${3:-$1} before
    before=$(snapshot "$top")
    (cd "$top" && DESTDIR=$destdir run "$work/install.log" \
        cmake --install "$build" --config "$config" --prefix /usr) ||
        { fail "install with DESTDIR=$destdir"; return; }
    local actual
    actual=$(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort)
    [[ $actual == "$expected" ]] ||
        fail "$(printf 'DESTDIR=%s: installed files\n--- expected\n%s\n--- actual\n%s' \
            "$destdir" "$expected" "$actual")"

    # With another DESTDIR, or none, the uninstall refuses and changes nothing.
    local staged
    staged=$(snapshot "$top")
    for wrong in "" "$work/elsewhere"; do
        if (cd "$top" && DESTDIR=$wrong run "$work/refused.log" \
            cmake --build "$build" --target uninstall) >/dev/null; then
            fail "uninstall with DESTDIR='$wrong' after an install with DESTDIR=$destdir ran"
        fi
        # CMake wraps its messages.
        tr -s ' \n' '  ' <"$work/refused.log" | grep -q "Nothing was removed" ||
            fail "$(printf 'uninstall with DESTDIR=%s did not say why it refused:\n%s' \
                "$wrong" "$(cat "$work/refused.log")")"
        [[ $(snapshot "$top") == "$staged" ]] ||
            fail "a refused uninstall with DESTDIR='$wrong' changed the staged files"
    done

    (cd "$top" && DESTDIR=$same run "$work/uninstall.log" \
        cmake --build "$build" --target uninstall) ||
        { fail "uninstall with DESTDIR=$same after an install with DESTDIR=$destdir"; return; }
    [[ $(snapshot "$top") == "$before" ]] ||
        fail "$(printf 'uninstall with DESTDIR=%s left\n%s' "$destdir" "$(snapshot "$top")")"
    [[ ! -e $build/install_manifest.txt ]] ||
        fail "the uninstall with DESTDIR=$destdir kept the manifest, with nothing left to remove"
}

check_round stage "$top/stage"
check_round stage "$top/stage" ./stage/
check_round "$top/new stage/root" "$top/new stage/root"

((failures == 0))
echo "ok: installed into new relative and absolute DESTDIRs, refused a wrong DESTDIR, and uninstalled back to the folder as it was"
