# Functions shared by the shell tests; sourced, not run.

# What an install lays out, relative to the root it installs into, sorted.
installed_files='usr/bin/final-value
usr/share/doc/final-value/changelog.gz
usr/share/doc/final-value/copyright
usr/share/man/man1/final-value.1.gz'

# expect_report_line PROGRAM: runs PROGRAM and fails unless it exits 0, writes exactly the
# report line to standard output and nothing to standard error.
expect_report_line() {
    local program=$1 scratch status=0
    scratch=$(mktemp -d)
    "$program" >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
    printf 'The final value of A is 6\n' >"$scratch/expected"
    if ((status != 0)) || ! cmp -s "$scratch/out" "$scratch/expected" || [[ -s $scratch/err ]]; then
        echo "FAIL: $program: exit status $status"
        echo "--- standard output:"
        od -An -c "$scratch/out"
        echo "--- standard error:"
        cat "$scratch/err"
        rm -rf "$scratch"
        return 1
    fi
    rm -rf "$scratch"
}

# Installing or packaging from a build folder rewrites its install_manifest.txt, which a
# user's uninstall reads. save_install_manifest BUILD SAVE_DIR keeps a copy in SAVE_DIR,
# which it makes; restore_install_manifest BUILD SAVE_DIR puts things back as they were.
save_install_manifest() {
    mkdir -p "$2"
    if [[ -e $1/install_manifest.txt ]]; then
        cp -p "$1/install_manifest.txt" "$2/install_manifest.saved"
    fi
}
restore_install_manifest() {
    if [[ -e $2/install_manifest.saved ]]; then
        cp -p "$2/install_manifest.saved" "$1/install_manifest.txt"
    else
        rm -f "$1/install_manifest.txt"
    fi
}
