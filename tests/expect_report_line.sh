# Sourced by the shell tests. expect_report_line PROGRAM: runs PROGRAM and fails unless it
# exits 0, writes exactly the report line to standard output and nothing to standard error.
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
