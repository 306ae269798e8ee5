/* Start-up timer for bench/startup.
   usage: timer ROUNDS WARMUP PROGRAM...

   Each round starts every PROGRAM once, in a fresh random order, and times it from just
   before posix_spawn to the return of wait4, so that the machine's drift falls on every
   program alike. WARMUP rounds run first and are not counted. Prints for each PROGRAM, in
   the order given: NAME MEDIAN_MS RATIO PAGE_FAULTS, where RATIO is the median over rounds
   of the first PROGRAM's time over this one's in the same round, and PAGE_FAULTS the median
   of its minor faults. The programs' output goes to /dev/null; each must exit with 0. */
#define _GNU_SOURCE
#include <err.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

/* Starts PATH once: its time in seconds, its minor page faults in *faults. */
static double start_once(char* path, const posix_spawn_file_actions_t* actions, double* faults)
{
    char* argv[] = {path, NULL};
    pid_t pid = 0;
    int status = 0;
    struct rusage usage;
    const double start = now();
    const int error = posix_spawn(&pid, path, actions, NULL, argv, environ);
    if (error != 0) {
        errx(1, "%s: %s", path, strerror(error));
    }
    if (wait4(pid, &status, 0, &usage) != pid) {
        err(1, "%s", path);
    }
    const double seconds = now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        errx(1, "%s: did not exit with status 0", path);
    }
    *faults = (double)usage.ru_minflt;
    return seconds;
}

static int compare_doubles(const void* a, const void* b)
{
    const double x = *(const double*)a;
    const double y = *(const double*)b;
    return (x > y) - (x < y);
}

/* Sorts the values in place. */
static double median(double* values, int count)
{
    qsort(values, (size_t)count, sizeof *values, compare_doubles);
    return count % 2 == 1 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char** argv)
{
    const int rounds = argc >= 4 ? atoi(argv[1]) : 0;
    const int warmup = argc >= 4 ? atoi(argv[2]) : -1;
    if (rounds < 1 || warmup < 0) {
        fprintf(stderr, "usage: timer ROUNDS WARMUP PROGRAM...  (ROUNDS at least 1)\n");
        return 2;
    }
    char** programs = argv + 3;
    const int count = argc - 3;

    const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd < 0) {
        err(1, "/dev/null");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, null_fd, STDOUT_FILENO);

    /* seconds[round * count + program], and the same for faults */
    double* seconds = calloc((size_t)(rounds * count), sizeof *seconds);
    double* faults = calloc((size_t)(rounds * count), sizeof *faults);
    int* order = calloc((size_t)count, sizeof *order);
    double* column = calloc((size_t)rounds, sizeof *column);
    if (seconds == NULL || faults == NULL || order == NULL || column == NULL) {
        err(1, "calloc");
    }
    for (int i = 0; i < count; i++) {
        order[i] = i;
    }
    srandom((unsigned)(now() * 1e9));

    for (int round = -warmup; round < rounds; round++) {
        /* a fresh random order, Fisher-Yates */
        for (int i = count - 1; i > 0; i--) {
            const int j = (int)(random() % (i + 1));
            const int swap = order[i];
            order[i] = order[j];
            order[j] = swap;
        }
        for (int i = 0; i < count; i++) {
            const int p = order[i];
            double run_faults = 0;
            const double run_seconds = start_once(programs[p], &actions, &run_faults);
            if (round >= 0) {
                seconds[round * count + p] = run_seconds;
                faults[round * count + p] = run_faults;
            }
        }
    }

    for (int p = 0; p < count; p++) {
        const char* slash = strrchr(programs[p], '/');
        printf("%s", slash ? slash + 1 : programs[p]);
        for (int r = 0; r < rounds; r++) {
            column[r] = seconds[r * count + p] * 1e3;
        }
        printf(" %.4f", median(column, rounds));
        for (int r = 0; r < rounds; r++) {
            column[r] = seconds[r * count] / seconds[r * count + p];
        }
        printf(" %.4f", median(column, rounds));
        for (int r = 0; r < rounds; r++) {
            column[r] = faults[r * count + p];
        }
        printf(" %.0f\n", median(column, rounds));
    }
    return 0;
}
