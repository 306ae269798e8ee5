#!/usr/bin/env bash
# A static build whose linker takes --dependency-file, but which then gives no list of what
# it linked, must fail its package target, saying why, and leave no package: its packages
# would declare nothing of what the executable embeds. Here a --dependency-file later on
# the link line takes the list elsewhere, as CMake's own can.
# usage: link-inputs-lost.sh SOURCE_DIR CONFIG [CMAKE_CONFIGURE_ARGUMENT...]
# shellcheck source=SCRIPTDIR/preamble.sh
. "$(dirname "${BASH_SOURCE[0]}")/preamble.sh"

source_dir=$1
config=$2
shift 2
build=$work/build
log=$work/log

# stop MESSAGE: the build's log, then the failure; each step needs the one before.
stop() {
    cat "$log"
    fail "$*"
    exit 1
}

timeout 300 cmake -S "$source_dir" -B "$build" -DBUILD_TESTING=OFF "$@" -DFINAL_VALUE_STATIC=ON \
    -DCMAKE_CXX_STANDARD_LIBRARIES=-Wl,--dependency-file=elsewhere.d >"$log" 2>&1 ||
    stop "configure failed"
status=0
timeout 300 cmake --build "$build" --config "$config" --target package --parallel >>"$log" 2>&1 || status=$?
((status != 124)) || stop "the package target timed out"
((status != 0)) || stop "the package target succeeded without the list of what was linked"
# The link itself ran and listed its inputs, only not where the build reads them.
[[ -s $build/elsewhere.d ]] || stop "the link did not get as far as writing elsewhere.d"
tr -s ' \n' '  ' <"$log" | grep -F "the linker was asked to list what it linked into" >/dev/null ||
    stop "the failure does not say why"
packages=$(find "$build" -maxdepth 1 -name 'final-value[-_]*' \( -name '*.deb' -o -name '*.rpm' -o -name '*.tar.gz' \))
[[ -z $packages ]] || stop "packages were made: $packages"
echo "the package target fails, saying the linker gave no list of its inputs"
