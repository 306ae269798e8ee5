/* Exchanges two names again and again, as a co-user racing an uninstall would, until told to
   stop (SIGTERM) or COUNT exchanges are made; leaves them as they were and prints how many
   exchanges it made.
   usage: swap-folders A B COUNT */
#define _GNU_SOURCE
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

static volatile sig_atomic_t stop;

static void on_term(int signal_number)
{
    (void)signal_number;
    stop = 1;
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        fputs("usage: swap-folders A B COUNT\n", stderr);
        return 2;
    }
    signal(SIGTERM, on_term);
    long count = atol(argv[3]), made = 0;
    for (long i = 0; i < count && !stop; i++)
        if (renameat2(AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE) == 0)
            made++;
    /* An odd count leaves them exchanged: put them back. */
    if (made % 2 == 1 && renameat2(AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE) == 0)
        made++;
    printf("%ld\n", made);
    return 0;
}
