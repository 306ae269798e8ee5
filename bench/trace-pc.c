/* Prints, in hexadecimal, the address of every instruction a program executes in user
   space, one a line, by single-stepping it under ptrace. Used by make-startup-order: the
   program runs natively, so the string functions that glibc picks for this CPU are the ones
   traced, which a run under valgrind would not show.

   usage: trace-pc PROGRAM
   The program's standard output goes to /dev/null. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

/* The order is made, and its gain measured, on x86-64 only. */
#if !defined(__x86_64__)
#error "trace-pc: only x86-64 is supported"
#endif

static int fail(const char* what)
{
    fprintf(stderr, "trace-pc: %s: %s\n", what, strerror(errno));
    return 1;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: trace-pc PROGRAM\n");
        return 2;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        return fail("fork");
    }
    if (pid == 0) {
        const int null_fd = open("/dev/null", O_WRONLY);
        if (null_fd < 0 || dup2(null_fd, STDOUT_FILENO) < 0 ||
            ptrace(PTRACE_TRACEME, 0, NULL, NULL) < 0) {
            _exit(fail("child set-up"));
        }
        execl(argv[1], argv[1], (char*)NULL);
        _exit(fail(argv[1]));
    }

    /* The child stops at its first instruction, once execve has succeeded. */
    int status = 0;
    unsigned long long last = 0;
    for (;;) {
        if (waitpid(pid, &status, 0) != pid) {
            return fail("waitpid");
        }
        if (WIFEXITED(status)) {
            return WEXITSTATUS(status) == 0 ? 0 : 1;
        }
        if (!WIFSTOPPED(status) || WSTOPSIG(status) != SIGTRAP) {
            fprintf(stderr, "trace-pc: %s did not run to its exit (wait status %#x)\n", argv[1],
                    (unsigned)status);
            kill(pid, SIGKILL);
            return 1;
        }
        struct user_regs_struct regs;
        if (ptrace(PTRACE_GETREGS, pid, NULL, &regs) < 0) {
            return fail("PTRACE_GETREGS");
        }
        /* A repeated address is a string instruction's next iteration. */
        const unsigned long long pc = regs.rip;
        if (pc != last && printf("%llx\n", pc) < 0) {
            return fail("standard output");
        }
        last = pc;
        if (ptrace(PTRACE_SINGLESTEP, pid, NULL, NULL) < 0) {
            return fail("PTRACE_SINGLESTEP");
        }
    }
}
