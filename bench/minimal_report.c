/* Reference for the whole-run benchmark: the least a process can do to leave
 * the same traces as a complete run of the program on the captured case.
 *
 * It makes the same reads of standard input and of the case file (80-byte
 * requests), writes the same console records one write each, opens the
 * report the same way and writes it in the same buffer loads, each load
 * committed to the device, cutting an older report where the program cuts
 * it. It computes nothing: the bytes come from run_bytes.h, captured from
 * a run of the program by capture_run.sh. */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <stddef.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "run_bytes.h"

enum {
  /* The program's output buffer of a file, and its input requests. */
  file_buffer_size = 8192,
  read_ahead_size = 80,
  /* The banner is the first write statement to the report; an older
   * report is cut right after it. */
  banner_records = 15,
  /* The console record after which the answer is read: the prompt, shown
   * without its line end, which comes as its own write after the answer. */
  prompt_record = 17,
  /* The longest base name the program takes, and room for the suffix. */
  name_capacity = 30,
  file_name_capacity = name_capacity + 5,
};

/* End of the CR LF-ended record of `text` that starts at `offset`. */
static size_t record_end(const char *text, size_t size, size_t offset) {
  for (size_t i = offset; i + 1 < size; ++i) {
    if (text[i] == '\r' && text[i + 1] == '\n') return i + 2;
  }
  return size;
}

static void write_all(int descriptor, const char *bytes, size_t size) {
  while (size > 0) {
    ssize_t written = write(descriptor, bytes, size);
    if (written < 0) _exit(1);
    bytes += written;
    size -= (size_t)written;
  }
}

/* The console is unbuffered: one write per record, up to `stop`. */
static size_t console_offset;

static void write_console_until(size_t stop) {
  while (console_offset < stop) {
    size_t end = record_end(console_bytes, sizeof console_bytes, console_offset);
    if (end > stop) end = stop;
    write_all(STDOUT_FILENO, console_bytes + console_offset, end - console_offset);
    console_offset = end;
  }
}

static size_t prompt_end(void) {
  size_t offset = 0;
  for (int record = 0; record < prompt_record; ++record) {
    offset = record_end(console_bytes, sizeof console_bytes, offset);
  }
  return offset - 2;
}

/* Standard input, read ahead in requests of 80 bytes like the program. */
static char input[read_ahead_size];
static size_t input_fill;
static size_t input_position;

/* Takes one line of input; keeps at most `capacity` bytes of it. */
static size_t take_line(char *line, size_t capacity) {
  size_t length = 0;
  for (;;) {
    if (input_position == input_fill) {
      ssize_t got = read(STDIN_FILENO, input, sizeof input);
      if (got <= 0) _exit(2);
      input_fill = (size_t)got;
      input_position = 0;
    }
    char byte = input[input_position++];
    if (byte == '\n') return length;
    if (length < capacity) line[length++] = byte;
  }
}

static size_t take_base_name(char *name) {
  size_t length = take_line(name, name_capacity);
  while (length > 0 && (name[length - 1] == ' ' || name[length - 1] == '\r')) --length;
  return length;
}

static void file_name(char *result, const char *name, size_t length, const char *suffix) {
  memcpy(result, name, length);
  strcpy(result + length, suffix);
}

static int open_or_fail(const char *name, int flags) {
  int descriptor = open(name, flags, 0600);
  if (descriptor < 0) _exit(1);
  return descriptor;
}

static void read_whole_case(int descriptor) {
  char buffer[read_ahead_size];
  while (read(descriptor, buffer, sizeof buffer) == (ssize_t)sizeof buffer) {
  }
}

static void write_load(int descriptor, size_t start, size_t end) {
  write_all(descriptor, report_bytes + start, end - start);
  fdatasync(descriptor);
}

/* Writes every buffer load of the report but the last, which the program
 * writes out at its exit; returns where that last load starts. A load is
 * written out when the next record would not fit in the buffer. */
static size_t write_report_loads(int descriptor, int cut_older_report) {
  size_t load_start = 0;
  size_t offset = 0;
  for (int record = 1; offset < sizeof report_bytes; ++record) {
    size_t end = record_end(report_bytes, sizeof report_bytes, offset);
    if (end - load_start > file_buffer_size) {
      write_load(descriptor, load_start, offset);
      load_start = offset;
    }
    offset = end;
    if (record == banner_records && cut_older_report) {
      write_load(descriptor, load_start, offset);
      load_start = offset;
      if (ftruncate(descriptor, (off_t)offset) != 0) _exit(1);
    }
  }
  return load_start;
}

int main(void) {
  size_t stop = prompt_end();
  write_console_until(stop);

  char name[name_capacity];
  size_t length = take_base_name(name);
  char case_name[file_name_capacity];
  char report_name[file_name_capacity];
  file_name(case_name, name, length, ".ZAV");
  file_name(report_name, name, length, ".SAL");
  int case_file = open_or_fail(case_name, O_RDWR);
  int report = open_or_fail(report_name, O_RDWR | O_CREAT);
  read_whole_case(case_file);

  struct stat status;
  if (fstat(report, &status) != 0) _exit(1);
  size_t last_load = write_report_loads(report, status.st_size > 0);

  write_console_until(sizeof console_bytes);
  char key[1];
  take_line(key, 0);
  write_load(report, last_load, sizeof report_bytes);
  _exit(0);
}
