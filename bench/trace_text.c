/* Lists the code a run of a static executable executes natively, one
 * instruction at a time under ptrace:
 *
 *   trace_text PROGRAM INPUT
 *
 * runs PROGRAM with standard input from INPUT and standard output and
 * error sent to /dev/null, and prints, in hexadecimal, each distinct
 * address of an executed instruction inside the program's executable
 * mapping. Native tracing sees what a simulator would not: the processor's
 * own choice of string-function variants and the start-up work on the
 * kernel's vDSO. x86-64 Linux only; a run is some 40 times slower than
 * native. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#if !defined(__x86_64__) || !defined(__linux__)
#error "trace_text reads the instruction pointer of an x86-64 Linux process"
#endif

static void run_child(const char *program, const char *input) {
  int in = open(input, O_RDONLY);
  int out = open("/dev/null", O_WRONLY);
  if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0) _exit(127);
  if (ptrace(PTRACE_TRACEME, 0, NULL, NULL) != 0) _exit(127);
  execl(program, program, (char *)NULL);
  _exit(127);
}

/* The first executable mapping of the stopped process: the program's text. */
static int find_text(pid_t child, unsigned long *low, unsigned long *high) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/maps", (int)child);
  FILE *maps = fopen(path, "r");
  if (!maps) return 0;
  char line[512];
  int found = 0;
  while (!found && fgets(line, sizeof line, maps)) {
    char permissions[8];
    if (sscanf(line, "%lx-%lx %7s", low, high, permissions) == 3 && permissions[2] == 'x')
      found = 1;
  }
  fclose(maps);
  return found;
}

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s PROGRAM INPUT\n", argv[0]);
    return 2;
  }
  pid_t child = fork();
  if (child < 0) {
    perror("fork");
    return 1;
  }
  if (child == 0) run_child(argv[1], argv[2]);
  int status;
  if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
    fprintf(stderr, "trace_text: %s did not start\n", argv[1]);
    return 1;
  }
  unsigned long low, high;
  if (!find_text(child, &low, &high)) {
    fprintf(stderr, "trace_text: no executable mapping in %s\n", argv[1]);
    return 1;
  }
  unsigned char *seen = calloc(high - low, 1);
  if (!seen) return 1;
  int pending_signal = 0;
  for (;;) {
    struct user_regs_struct registers;
    if (ptrace(PTRACE_GETREGS, child, NULL, &registers) == 0 && registers.rip >= low &&
        registers.rip < high && !seen[registers.rip - low]) {
      seen[registers.rip - low] = 1;
      printf("%llx\n", registers.rip);
    }
    if (ptrace(PTRACE_SINGLESTEP, child, NULL, (void *)(long)pending_signal) != 0) {
      perror("ptrace");
      return 1;
    }
    if (waitpid(child, &status, 0) != child) {
      perror("waitpid");
      return 1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 0 ? 0 : 1;
    if (WIFSIGNALED(status)) return 1;
    pending_signal = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
  }
}
