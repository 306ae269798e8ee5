// final-value: writes one line, "The final value of A is 6", to standard output.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>

int main()
{
    // A write error is only worth a reason if it set errno; clear it so a stale value
    // from start-up cannot be reported as the cause.
    errno = 0;

    constexpr std::int32_t a = 6;
    // NOLINTNEXTLINE(performance-avoid-endl): the flush is wanted, the check below needs it
    std::cout << "The final value of A is " << a << std::endl;

    // std::endl has flushed, so every write has been tried. A line that never arrived
    // (closed descriptor, full disk, hung-up terminal, broken pipe with SIGPIPE ignored)
    // must not look like success to a caller. The stream's state is not enough: libc++
    // hands the characters to stdio, which records a failed write in stdout's own error
    // indicator and does not tell the stream.
    if (!std::cout || std::ferror(stdout) != 0) {
        const int error = errno;
        std::cerr << "final-value: write error";
        if (error != 0) {
            std::cerr << ": " << std::strerror(error);
        }
        std::cerr << '\n';
        return 1;
    }
    return 0;
}
