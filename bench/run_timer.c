/* Times whole processes: runs each given program ROUNDS times, in turn, in
 * directory DIR with standard input taken from INPUT and standard output
 * and error sent to /dev/null (a character device, so the program treats
 * them as an unbuffered console). Taking the programs in turn within each
 * round spreads any drift of the machine evenly over them.
 *
 *   run_timer ROUNDS DIR INPUT PROGRAM...
 *
 * One untimed round comes first, so that the files exist and the caches
 * are warm. For each program it prints one line:
 *   PROGRAM median_ms min_ms max_rss_kb
 * The wall time of a run spans fork to reaping; max_rss_kb is the largest
 * resident set of any of its runs. A run that exits other than with
 * status 0 stops the measurement. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static void redirect(const char *path, int flags, int target) {
  int descriptor = open(path, flags);
  if (descriptor < 0 || dup2(descriptor, target) < 0) _exit(127);
  close(descriptor);
}

static void run_child(const char *dir, const char *input, const char *program) {
  if (chdir(dir) != 0) _exit(127);
  redirect(input, O_RDONLY, STDIN_FILENO);
  redirect("/dev/null", O_WRONLY, STDOUT_FILENO);
  redirect("/dev/null", O_WRONLY, STDERR_FILENO);
  execl(program, program, (char *)NULL);
  _exit(127);
}

/* One run; returns its wall time and raises *max_rss_kb to its peak. */
static double run_once(const char *dir, const char *input, const char *program, long *max_rss_kb) {
  double start = now_ms();
  pid_t child = fork();
  if (child < 0) {
    perror("fork");
    exit(1);
  }
  if (child == 0) run_child(dir, input, program);
  int status;
  struct rusage usage;
  if (wait4(child, &status, 0, &usage) != child) {
    perror("wait4");
    exit(1);
  }
  double elapsed = now_ms() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fprintf(stderr, "run_timer: %s did not exit with status 0\n", program);
    exit(1);
  }
  if (usage.ru_maxrss > *max_rss_kb) *max_rss_kb = usage.ru_maxrss;
  return elapsed;
}

static int by_value(const void *a, const void *b) {
  double x = *(const double *)a;
  double y = *(const double *)b;
  return (x > y) - (x < y);
}

int main(int argc, char **argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: %s ROUNDS DIR INPUT PROGRAM...\n", argv[0]);
    return 2;
  }
  int rounds = atoi(argv[1]);
  const char *dir = argv[2];
  const char *input = argv[3];
  char **programs = argv + 4;
  int count = argc - 4;
  if (rounds < 1) rounds = 1;

  double *times = calloc((size_t)rounds * (size_t)count, sizeof *times);
  long *max_rss_kb = calloc((size_t)count, sizeof *max_rss_kb);
  if (times == NULL || max_rss_kb == NULL) return 1;
  long ignored = 0;
  for (int p = 0; p < count; ++p) run_once(dir, input, programs[p], &ignored);
  for (int round = 0; round < rounds; ++round) {
    for (int p = 0; p < count; ++p) {
      times[p * rounds + round] = run_once(dir, input, programs[p], &max_rss_kb[p]);
    }
  }
  for (int p = 0; p < count; ++p) {
    double *own = times + p * rounds;
    qsort(own, (size_t)rounds, sizeof *own, by_value);
    printf("%s %.4f %.4f %ld\n", programs[p], own[rounds / 2], own[0], max_rss_kb[p]);
  }
  free(times);
  free(max_rss_kb);
  return 0;
}
