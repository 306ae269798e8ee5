/* Reference: the same 26 bytes through one write(2), no stdio. */
#include <unistd.h>

int main(void)
{
    static const char line[] = "The final value of A is 6\n";
    return write(STDOUT_FILENO, line, sizeof line - 1) == (ssize_t)(sizeof line - 1) ? 0 : 1;
}
