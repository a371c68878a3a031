// Cost of one record of the report's statement shapes: the engine's write
// statement against snprintf with the equivalent C format, each record then
// handed to the system with one write, as the console unit does.
//
//   record_bench engine|snprintf SHAPE COUNT   writes COUNT records to /dev/null
//   record_bench check COUNT                   compares the bytes of every shape
//   record_bench time COUNT                    nanoseconds per record, both ways
//
// bench/run.sh runs the first form under callgrind with two counts; the
// difference divided by the difference of the counts is the cost of one
// record, free of start-up. The exponent shape has no C format that gives
// the same text: "%12.6E" writes its digits one place to the left
// (1.234568E-04 for 0.123457E-03), so for it only the lengths are compared.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "io/statement.h"

namespace {

// The shapes' formats are compiled, as the program's own are.
using zav::operator""_format;

constexpr int console = 6;

std::int32_t plant(long record) { return static_cast<std::int32_t>(record % 8 + 1); }
double power(long record) { return 100.0 + static_cast<double>(record % 977) * 0.3183098861837907; }
double small(long record) { return 1.0e-4 / static_cast<double>(record % 97 + 1); }

// Called through a pointer the compiler cannot see through, so that every
// call parses its format as the engine parses its text: a constant format
// without conversions would otherwise become a plain copy.
int (*volatile print)(char*, std::size_t, const char*, ...) = &std::snprintf;

void put(int descriptor, const char* bytes, int size) {
  if (::write(descriptor, bytes, static_cast<std::size_t>(size)) != size) std::exit(1);
}

struct shape {
  const char* name;
  void (*engine)(long record);
  void (*c)(int descriptor, long record);
  bool same_bytes;
};

const shape shapes[] = {
    {"text only",
     [](long) {
       zav::write(console, "( /,14('*'),' COSTOS VARIABLES DE GENERACION ',14('*'))"_format);
     },
     [](int descriptor, long) {
       char line[128];
       put(descriptor, line,
           print(line, sizeof line,
                 "\r\n************** COSTOS VARIABLES DE GENERACION **************\r\n"));
     },
     true},
    {"text with I and F",
     [](long record) {
       zav::write(console, "( ' PG(',I2,' ) ',16('.'),' =',F11.6)"_format, plant(record),
                  power(record));
     },
     [](int descriptor, long record) {
       char line[128];
       put(descriptor, line,
           print(line, sizeof line, " PG(%2d ) ................ =%11.6f\r\n", plant(record),
                 power(record)));
     },
     true},
    {"text with E",
     [](long record) {
       zav::write(console, "( ' DELTA LAMBDA ',11('.'),' =  ',E12.6)"_format, small(record));
     },
     [](int descriptor, long record) {
       char line[128];
       put(descriptor, line,
           print(line, sizeof line, " DELTA LAMBDA ........... =  %12.6E\r\n", small(record)));
     },
     false},
    {"repeated group",
     [](long record) {
       zav::write(console, "(4(' B(',I2,') =',F12.8))"_format, plant(record), small(record),
                  plant(record + 1), small(record + 1), plant(record + 2), small(record + 2),
                  plant(record + 3), small(record + 3));
     },
     [](int descriptor, long record) {
       char line[160];
       put(descriptor, line,
           print(line, sizeof line,
                 " B(%2d) =%12.8f B(%2d) =%12.8f B(%2d) =%12.8f B(%2d) =%12.8f\r\n", plant(record),
                 small(record), plant(record + 1), small(record + 1), plant(record + 2),
                 small(record + 2), plant(record + 3), small(record + 3)));
     },
     true},
};
constexpr int shape_count = sizeof shapes / sizeof shapes[0];

void start_engine(int output) {
  zav::engine_startup({0, output, 2});
  zav::options().negative_zero_sign = true;
}

std::string contents(const char* path) {
  std::string text;
  if (FILE* file = std::fopen(path, "rb")) {
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    std::fclose(file);
  }
  return text;
}

// Writes `count` records of every shape both ways into two files and
// compares them. The engine writes a unit on a regular file out in blocks,
// so each shape has an engine start and clean-up of its own.
int check(long count) {
  int failures = 0;
  for (const shape& s : shapes) {
    char engine_path[] = "/tmp/record_bench_engine.XXXXXX";
    char c_path[] = "/tmp/record_bench_c.XXXXXX";
    int engine_file = mkstemp(engine_path);
    int c_file = mkstemp(c_path);
    start_engine(engine_file);
    for (long record = 0; record < count; ++record) {
      s.engine(record);
      s.c(c_file, record);
    }
    zav::engine_shutdown();
    std::string engine_bytes = contents(engine_path);
    std::string c_bytes = contents(c_path);
    bool same = s.same_bytes ? engine_bytes == c_bytes : engine_bytes.size() == c_bytes.size();
    std::printf("%-20s %s\n", s.name,
                same ? (s.same_bytes ? "same bytes" : "same length") : "DIFFERENT");
    failures += same ? 0 : 1;
    close(c_file);
    unlink(engine_path);
    unlink(c_path);
  }
  return failures == 0 ? 0 : 1;
}

template <class Write>
double nanoseconds_per_record(long count, Write write) {
  double best = 1e300;
  for (int round = 0; round < 5; ++round) {
    auto start = std::chrono::steady_clock::now();
    for (long record = 0; record < count; ++record) write(record);
    std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count() / static_cast<double>(count));
  }
  return best;
}

int time_shapes(long count) {
  int null_device = open("/dev/null", O_WRONLY);
  start_engine(null_device);
  std::printf("%-20s %12s %12s %7s\n", "shape", "engine ns", "snprintf ns", "ratio");
  for (const shape& s : shapes) {
    double engine = nanoseconds_per_record(count, s.engine);
    double c = nanoseconds_per_record(count, [&](long record) { s.c(null_device, record); });
    std::printf("%-20s %12.1f %12.1f %7.2f\n", s.name, engine, c, engine / c);
  }
  zav::engine_shutdown();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "check" && argc == 3) return check(std::atol(argv[2]));
  if (mode == "time" && argc == 3) return time_shapes(std::atol(argv[2]));
  if ((mode == "engine" || mode == "snprintf") && argc == 4) {
    int index = std::atoi(argv[2]);
    long count = std::atol(argv[3]);
    if (index < 0 || index >= shape_count) return 2;
    int null_device = open("/dev/null", O_WRONLY);
    start_engine(null_device);
    // The mode is told once, so that the loop costs both ways the same.
    const shape& chosen = shapes[index];
    if (mode == "engine") {
      for (long record = 0; record < count; ++record) chosen.engine(record);
    } else {
      for (long record = 0; record < count; ++record) chosen.c(null_device, record);
    }
    zav::engine_shutdown();
    return 0;
  }
  std::fprintf(stderr,
               "usage: record_bench engine|snprintf SHAPE COUNT | check COUNT | time COUNT\n");
  return 2;
}
