#pragma once
// Running the built program as a process, in a directory of its own.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zav::testing {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class scratch_dir {
 public:
  scratch_dir();
  ~scratch_dir();
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

struct run_result {
  std::string console;      // standard output, byte for byte
  std::string errors;       // standard error
  int status = -1;          // exit status, or -1 when the process did not exit
  long peak_memory_kb = 0;  // largest resident set of the process
  double cpu_seconds = 0;   // processor time of the process, user and system
};

// The program under test is the one built with the tests unless the
// environment names another in ZAV_PROGRAM; ZAV_EMULATOR names a command
// (with its arguments, separated by blanks) that starts it, for a program
// built for another system. ZAV_PROGRAM_SYSTEM=windows says the program
// runs on Windows; ZAV_PROGRAM_SYSTEM=wasi, that it runs in a WASI sandbox
// whose file system is the directory of the run.
bool program_runs_on_windows();
bool program_runs_in_sandbox();
// The emulator's command line, empty when programs run as they are.
std::string emulator_command();
// The first words of a shell command that starts `program` (shell words)
// as run_program does: without a locale (so in English), under the
// emulator.
std::string shell_command_of(const std::string& program);

struct run_options {
  // A superuser first becomes this user id (and group id), so that file
  // permissions bind the run.
  int as_user = -1;
  // A limit on the size of any file the run writes, in bytes; going past
  // it fails the write instead of raising a signal.
  long file_size_limit = -1;
  // The command-line arguments after the program's name.
  std::vector<std::string> arguments{};
  // The program to run in place of zav (ZAV_PROGRAM), e.g. checker_program().
  std::string program{};
  // Standard input read from this file (a device, a FIFO) instead of the
  // input given.
  std::filesystem::path input_from{};
  // The locale the run sees, as LANG, with LC_ALL and LC_MESSAGES unset;
  // none by default, so that the programs speak English whatever the
  // locale the tests run in.
  std::string locale{};
};

// The program under test (ZAV_PROGRAM, or the one built with the tests),
// without its emulator.
std::string program_under_test();

// The checker under test: the one built with the tests unless the
// environment names another in ZAV_CHECK_PROGRAM (a WebAssembly runner, for
// one); it starts under ZAV_EMULATOR as the program does.
std::string checker_program();

// A run started and not yet waited for; one abandoned is killed.
class running_program {
 public:
  running_program(int process, std::filesystem::path streams_dir);
  running_program(const running_program&) = delete;
  running_program& operator=(const running_program&) = delete;
  ~running_program();
  void signal(int signal_number);
  bool finished();
  run_result wait();

 private:
  int process_;
  bool reaped_ = false;
  int wait_status_ = 0;
  struct rusage_summary {
    long peak_memory_kb = 0;
    double cpu_seconds = 0;
  } usage_;
  std::filesystem::path streams_dir_;
};

// Starts the program in `dir` with `input` on its standard input; its
// console output and diagnostics are kept in `streams`, a directory of the
// caller's.
running_program start_program(const std::filesystem::path& dir, std::string_view input,
                              const std::filesystem::path& streams,
                              const run_options& options = {});

// Runs the program in `dir` with `input` on its standard input, to its end.
run_result run_program(const std::filesystem::path& dir, std::string_view input,
                       const run_options& options);
run_result run_program(const std::filesystem::path& dir, std::string_view input, int as_user = -1);

std::string read_file(const std::filesystem::path& file);
void write_file(const std::filesystem::path& file, std::string_view bytes);
// Every file of `dir` by name, with its bytes; empty when there is no `dir`.
std::map<std::string, std::string> files_in(const std::filesystem::path& dir);

// The last line of a text, without its line end.
std::string last_line(std::string_view text);

// How many times `part` occurs in `text`, overlaps included.
std::size_t count_of(std::string_view text, std::string_view part);

}  // namespace zav::testing
