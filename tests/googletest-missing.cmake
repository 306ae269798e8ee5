message(FATAL_ERROR
    "The tests need a GoogleTest for this target and standard library, which was not found "
    "when the build was configured.\n"
    "Install it (Debian: apt-get install libgtest-dev for a native build with libstdc++; "
    "googletest, whose sources are built with the tests, for a cross build or libc++), "
    "then configure again.")
