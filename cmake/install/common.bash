set -euo pipefail
# Paths are bytes, whatever the user's locale, and the tools' messages are read in English.
export LC_ALL=C
shopt -s nullglob
header='final-value install record 4'
fail() { printf '%s\n' "$*" >&2; exit 1; }
message() { printf -- '-- %s\n' "$*"; }

# check_folders WHAT PATH...: refuses, as OpenSSH's StrictModes does, unless each PATH and the
# folders above it are this user's or root's, and writable by no one else but under the sticky bit.
check_folders() {
    local path chain=(/) bad
    for path in "${@:2}"; do
        while [[ -n $path ]]; do
            chain+=("$path")
            path=${path%/*}
        done
    done
    bad=$(find "${chain[@]}" -maxdepth 0 -type d \( \( ! -uid 0 ! -uid "$EUID" \) -o \
        \( -perm /022 ! -perm -1000 \) \) -print -quit 2>/dev/null) || true
    [[ -z $bad ]] ||
        fail "final-value $1: ${bad@Q} may be written by someone other than you and root ($(stat -c '%U owns it, mode %a' -- "$bad")), who could swap in a link or a file while it runs; nothing was changed. Make it yours or root's (chown) and writable by its owner alone (chmod go-w), or give it the sticky bit (chmod +t)."
}

# sum_of FILE: prints the SHA-256 of FILE, a regular file and not a link, or -; fails if unreadable.
sum_of() {
    if [[ -f $1 && ! -L $1 ]]; then
        sha256sum 2>/dev/null <"$1" | cut -d ' ' -f 1
    else
        echo -
    fi
}
