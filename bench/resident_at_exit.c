/* Measures the memory a run keeps resident, exactly:
 *
 *   resident_at_exit DIR INPUT PROGRAM
 *
 * runs PROGRAM in DIR with standard input from INPUT and standard output
 * and error sent to /dev/null, stops it as it exits (before its memory is
 * released) and prints the kilobytes its page tables map then, from
 * /proc/PID/smaps_rollup. A short run frees nothing back to the system
 * before it exits, so this is its peak. The peak the kernel reports to the
 * parent (ru_maxrss) is read from counters kept per processor, which recent
 * kernels sum only approximately: for a run of a few hundred kilobytes it
 * is off by up to a hundred or two. Linux only. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

static void run_child(const char *dir, const char *input, const char *program) {
  int in = open(input, O_RDONLY);
  int out = open("/dev/null", O_WRONLY);
  if (chdir(dir) != 0 || in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
      dup2(out, 2) < 0)
    _exit(127);
  if (ptrace(PTRACE_TRACEME, 0, NULL, NULL) != 0) _exit(127);
  execl(program, program, (char *)NULL);
  _exit(127);
}

static long resident_kb(pid_t child) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/smaps_rollup", (int)child);
  FILE *rollup = fopen(path, "r");
  if (!rollup) return -1;
  char line[256];
  long kb = -1;
  while (kb < 0 && fgets(line, sizeof line, rollup)) {
    if (sscanf(line, "Rss: %ld kB", &kb) != 1) kb = -1;
  }
  fclose(rollup);
  return kb;
}

int main(int argc, char **argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: %s DIR INPUT PROGRAM\n", argv[0]);
    return 2;
  }
  pid_t child = fork();
  if (child < 0) {
    perror("fork");
    return 1;
  }
  if (child == 0) run_child(argv[1], argv[2], argv[3]);
  int status;
  if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
    fprintf(stderr, "resident_at_exit: %s did not start\n", argv[3]);
    return 1;
  }
  if (ptrace(PTRACE_SETOPTIONS, child, NULL, (void *)PTRACE_O_TRACEEXIT) != 0) {
    perror("ptrace");
    return 1;
  }
  int signal_to_pass = 0;
  for (;;) {
    if (ptrace(PTRACE_CONT, child, NULL, (void *)(long)signal_to_pass) != 0 ||
        waitpid(child, &status, 0) != child) {
      perror("resident_at_exit");
      return 1;
    }
    if (!WIFSTOPPED(status)) {
      fprintf(stderr, "resident_at_exit: %s ended unseen\n", argv[3]);
      return 1;
    }
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) break;
    signal_to_pass = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
  }
  long kb = resident_kb(child);
  unsigned long exit_status = 0;
  ptrace(PTRACE_GETEVENTMSG, child, NULL, &exit_status);
  ptrace(PTRACE_CONT, child, NULL, NULL);
  waitpid(child, &status, 0);
  if (kb < 0) {
    fprintf(stderr, "resident_at_exit: cannot read the resident set of %s\n", argv[3]);
    return 1;
  }
  if (!WIFEXITED(exit_status) || WEXITSTATUS(exit_status) != 0) {
    fprintf(stderr, "resident_at_exit: %s did not exit with status 0\n", argv[3]);
    return 1;
  }
  printf("%ld\n", kb);
  return 0;
}
