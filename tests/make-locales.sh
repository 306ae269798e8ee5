#!/usr/bin/env bash
# Makes the locales that the locale cases run the program under, in a folder of the build's
# own that the cases name in LOCPATH: no root and no change to the system. The files are
# written in the target's byte order, as a cross build's C library reads them under qemu.
# usage: make-locales.sh OUTPUT_DIR BIG_ENDIAN|LITTLE_ENDIAN LOCALE...  (de_DE, with UTF-8)
set -euo pipefail

output=$1
case $2 in
BIG_ENDIAN) order=--big-endian ;;
LITTLE_ENDIAN) order=--little-endian ;;
*) order='' ;;
esac
shift 2
sources=${I18NPATH:-/usr/share/i18n}
# What the locales were made from and how; they are kept while that holds and nothing in it
# has changed since (by its inode's change time, which a package upgrade cannot set back).
made_from=$output/made-from
recipe="$order $sources $(command -v localedef || true) $*"
kept() {
    local locale
    [[ -f $made_from && $(<"$made_from") == "$recipe" ]] || return 1
    for locale in "$@"; do
        [[ -d $output/$locale.UTF-8 ]] || return 1
    done
    [[ -z $(find "$sources" "$(command -v localedef)" -cnewer "$made_from" -print -quit 2>/dev/null) ]]
}
if kept "$@"; then
    echo "ok: $* (UTF-8) in $output, made from what is there now"
    exit 0
fi
# The cases run under whatever locales the folder holds: those of an earlier run go first,
# so that a skip here leaves the cases none to run under, and they skip too.
rm -f -- "$made_from"
for locale in "$@"; do
    rm -rf -- "${output:?}/$locale.UTF-8"
done
for locale in "$@"; do
    if ! command -v localedef >/dev/null || [[ ! -e $sources/locales/$locale ]]; then
        echo "SKIPPED: no locale sources for $locale in $sources (Debian package: locales)"
        exit 77
    fi
done
mkdir -p "$output"
# Side by side, as each takes a second or more.
pids=()
for locale in "$@"; do
    # shellcheck disable=SC2086 # $order is one option or none
    localedef $order -i "$locale" -f UTF-8 "$output/$locale.UTF-8" &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid"
done
echo "$recipe" >"$made_from"
echo "ok: made $* (UTF-8) in $output"
