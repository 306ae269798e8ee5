message(FATAL_ERROR
    "The tests need GoogleTest, which was not found when the build was configured.\n"
    "Install it (Debian: apt-get install libgtest-dev), then configure again: cmake -B build")
