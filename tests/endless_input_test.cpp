// Input that never ends its line: a case file, a load curve and the
// dialogue's answers alike stop at a line longer than the longest the
// program reads, 1048576 characters (2^20, the bound the manual gives):
// status 2 and a message that names the line, in bounded processor time
// and memory, whether the line comes from a device, a file or a pipe.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "support/program_run.h"

namespace zav::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path examples = fs::path(ZAV_TEST_DATA) / ".." / "examples";

// Where the endless line is read.
enum class surface {
  case_in_dialogue,      // the case file named in the dialogue
  case_on_command_line,  // the case file named on the command line
  load_curve,            // the file of --pd-file
  dialogue_answer,       // standard input, where the dialogue reads its answers
};

// What gives it.
enum class source {
  device,  // /dev/zero: NUL bytes for ever, from the first line
  file,    // a file of a few MB whose last line has no end
  pipe,    // a FIFO whose writer never stops
};

// The ordinary lines before the endless one: a case's two titles, a load
// curve's header and first demand, the dialogue's answer that names the
// case (whose run then waits for its key line).
std::string lines_before(surface where) {
  switch (where) {
    case surface::load_curve:
      return "PD\n300\n";
    case surface::dialogue_answer:
      return "EJEMPLO\n";
    default:
      return "TITULO 1\nTITULO 2\n";
  }
}

// The endless line is of zeros: on a case's general data line they read as
// numbers, so the line's length, not a bad value, ends the reading.

// Writes the lines and then characters without a line end into a FIFO
// until its reader goes away or it is told to stop.
class endless_writer {
 public:
  endless_writer(const fs::path& fifo, std::string lines) : fifo_(fifo) {
    thread_ = std::thread([this, lines = std::move(lines)] {
      int descriptor = open(fifo_.c_str(), O_WRONLY);
      if (descriptor >= 0) {
        std::string block = lines + std::string(65536 - lines.size(), '0');
        while (!stop_ && write(descriptor, block.data(), block.size()) > 0) {
          block.assign(65536, '0');
        }
        close(descriptor);
      }
      done_ = true;
    });
  }
  ~endless_writer() {
    stop_ = true;
    // A writer still waiting for a reader, or waiting for room in a FIFO
    // whose reader has just gone, is let go by a reader of its own that
    // takes what it writes until it has stopped.
    int unblock = open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
    char taken[65536];
    while (!done_) {
      if (unblock < 0 || read(unblock, taken, sizeof taken) <= 0) {
        std::this_thread::sleep_for(1ms);
      }
    }
    thread_.join();
    if (unblock >= 0) close(unblock);
  }

 private:
  fs::path fifo_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  std::thread thread_;
};

TEST(EndlessInput, ALineLongerThanAnyReadEndsTheRunAtOnce) {
  if (program_runs_in_sandbox()) GTEST_SKIP() << "the sandbox reaches no device and makes no FIFO";
  // The writer learns that its reader has gone from the failed write.
  struct ignore_broken_pipe {
    void (*kept)(int) = std::signal(SIGPIPE, SIG_IGN);
    ~ignore_broken_pipe() { std::signal(SIGPIPE, kept); }
  } broken_pipe;

  scratch_dir ordinary;
  fs::copy_file(examples / "EJEMPLO.ZAV", ordinary / "EJEMPLO.ZAV");

  const std::string message = "longer than 1048576 characters, the longest line read";
  for (surface where : {surface::case_in_dialogue, surface::case_on_command_line,
                        surface::load_curve, surface::dialogue_answer}) {
    for (source what : {source::device, source::file, source::pipe}) {
      SCOPED_TRACE("surface " + std::to_string(static_cast<int>(where)) + ", source " +
                   std::to_string(static_cast<int>(what)));
      scratch_dir work;
      fs::copy_file(examples / "EJEMPLO.ZAV", work / "EJEMPLO.ZAV");
      const char* name = where == surface::load_curve        ? "CURVA.TXT"
                         : where == surface::dialogue_answer ? "ANSWERS"
                                                             : "CASO.ZAV";
      fs::path endless = work / name;
      std::string before = lines_before(where);
      std::optional<endless_writer> writer;
      if (what == source::device) {
        fs::create_symlink("/dev/zero", endless);
        before.clear();
      } else if (what == source::file) {
        write_file(endless, before + std::string(3 << 20, '0'));
      } else {
        ASSERT_EQ(mkfifo(endless.c_str(), 0600), 0);
        writer.emplace(endless, before);
      }
      // The endless line comes after the lines before it.
      int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));

      run_options options;
      std::string input;
      if (where == surface::case_in_dialogue) input = "CASO\n\n";
      if (where == surface::case_on_command_line) options.arguments = {"CASO"};
      if (where == surface::load_curve) options.arguments = {"--pd-file", name, "EJEMPLO"};
      if (where == surface::dialogue_answer) options.input_from = endless;
      // The peak a child reports counts what it shared with this process
      // before it started the program: an ordinary run measured just before
      // shares as much.
      long ordinary_peak_kb = run_program(ordinary.path(), "EJEMPLO\n\n").peak_memory_kb;
      scratch_dir streams;
      auto start = std::chrono::steady_clock::now();
      running_program program = start_program(work.path(), input, streams.path(), options);
      // A run still reading after 10 seconds is stopped (when its
      // running_program goes): it would read for ever.
      while (!program.finished() && std::chrono::steady_clock::now() - start < 10s) {
        std::this_thread::sleep_for(10ms);
      }
      double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      ASSERT_TRUE(program.finished()) << "still reading after 10 seconds";
      run_result run = program.wait();
      writer.reset();

      EXPECT_EQ(run.status, 2);
      if (where == surface::load_curve) {
        EXPECT_EQ(run.errors,
                  "zav: --pd-file CURVA.TXT: line " + std::to_string(line) + ": " + message + "\n");
        EXPECT_EQ(run.console, "");
      } else {
        EXPECT_EQ(last_line(run.errors),
                  "Run-time error: Input line " + std::to_string(line) + " is " + message);
        std::string unit =
            where == surface::dialogue_answer ? "(unit = 5, file = 'stdin')" : "(unit = 1";
        EXPECT_NE(run.errors.find(unit), std::string::npos) << run.errors;
      }
      // A megabyte read in requests of 80 bytes takes milliseconds; the
      // wall time allows for a loaded machine.
      EXPECT_LT(run.cpu_seconds, 1.0);
      EXPECT_LT(seconds, 5.0);
      EXPECT_LT(run.peak_memory_kb, ordinary_peak_kb + 4 * 1024);
    }
  }
}

}  // namespace
}  // namespace zav::testing
