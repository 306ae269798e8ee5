/* Start-up timer for bench/startup.

   usage: timer ROUNDS WARMUP PROGRAM...

   Each round starts every PROGRAM once, in a fresh random order, and times it from just
   before posix_spawn to the return of wait4 on CLOCK_MONOTONIC. Interleaving puts the
   machine's drift on every program alike, where timing one program's runs and then the
   next's would put it on whole blocks. WARMUP rounds run first and are not counted.

   Prints one line per PROGRAM, in the order given:
     NAME MEDIAN_MS RATIO PAGE_FAULTS
   where RATIO is the median over rounds of the first PROGRAM's time divided by this one's
   in the same round, and PAGE_FAULTS the median of the minor faults that wait4 reports.
   Standard output of the timed programs goes to /dev/null; each must exit with status 0. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static void fail(const char* what, const char* detail)
{
    fprintf(stderr, "timer: %s: %s\n", what, detail);
    exit(1);
}

static long parse_count(const char* text)
{
    char* end = NULL;
    errno = 0;
    const long value = strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 0) {
        fail("not a count", text);
    }
    return value;
}

static double now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

/* xorshift64*: plenty for shuffling a handful of programs. */
static uint64_t random_state;
static uint64_t next_random(void)
{
    random_state ^= random_state >> 12;
    random_state ^= random_state << 25;
    random_state ^= random_state >> 27;
    return random_state * 0x2545F4914F6CDD1DULL;
}

struct run {
    double seconds;
    long minor_faults;
};

static struct run start_once(const char* path, const posix_spawn_file_actions_t* actions)
{
    char* argv[] = {(char*)path, NULL};
    pid_t pid = 0;
    int status = 0;
    struct rusage usage;
    const double start = now();
    const int error = posix_spawn(&pid, path, actions, NULL, argv, environ);
    if (error != 0) {
        fail(path, strerror(error));
    }
    if (wait4(pid, &status, 0, &usage) != pid) {
        fail(path, strerror(errno));
    }
    const double end = now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail(path, "did not exit with status 0");
    }
    struct run result = {end - start, usage.ru_minflt};
    return result;
}

static int compare_doubles(const void* a, const void* b)
{
    const double x = *(const double*)a;
    const double y = *(const double*)b;
    return (x > y) - (x < y);
}

/* Sorts the values in place. */
static double median(double* values, size_t count)
{
    qsort(values, count, sizeof *values, compare_doubles);
    return count % 2 == 1 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: timer ROUNDS WARMUP PROGRAM...\n");
        return 2;
    }
    const size_t rounds = (size_t)parse_count(argv[1]);
    const size_t warmup = (size_t)parse_count(argv[2]);
    char** programs = argv + 3;
    const size_t count = (size_t)argc - 3;
    if (rounds == 0) {
        fail("ROUNDS", "must be at least 1");
    }

    const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd < 0) {
        fail("/dev/null", strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, null_fd, STDOUT_FILENO);

    struct run* runs = calloc(rounds * count, sizeof *runs);
    size_t* order = calloc(count, sizeof *order);
    double* time_ms = calloc(rounds, sizeof *time_ms);
    double* ratio = calloc(rounds, sizeof *ratio);
    double* faults = calloc(rounds, sizeof *faults);
    if (runs == NULL || order == NULL || time_ms == NULL || ratio == NULL || faults == NULL) {
        fail("memory", strerror(ENOMEM));
    }
    random_state = (uint64_t)(now() * 1e9) | 1;

    for (size_t round = 0; round < warmup + rounds; round++) {
        for (size_t i = 0; i < count; i++) {
            order[i] = i;
        }
        for (size_t i = count - 1; i > 0; i--) {
            const size_t j = (size_t)(next_random() % (i + 1));
            const size_t swap = order[i];
            order[i] = order[j];
            order[j] = swap;
        }
        for (size_t i = 0; i < count; i++) {
            const struct run result = start_once(programs[order[i]], &actions);
            if (round >= warmup) {
                runs[(round - warmup) * count + order[i]] = result;
            }
        }
    }

    for (size_t p = 0; p < count; p++) {
        for (size_t r = 0; r < rounds; r++) {
            const struct run* mine = &runs[r * count + p];
            time_ms[r] = mine->seconds * 1e3;
            ratio[r] = runs[r * count].seconds / mine->seconds;
            faults[r] = (double)mine->minor_faults;
        }
        const char* slash = strrchr(programs[p], '/');
        printf("%s %.4f %.4f %.0f\n", slash ? slash + 1 : programs[p], median(time_ms, rounds),
               median(ratio, rounds), median(faults, rounds));
    }
    return 0;
}
