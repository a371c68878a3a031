#pragma once
// What every fuzz target needs around the engine: a way to survive the end
// of a run, a private scratch directory, in-memory descriptors, and checks
// that a run leaves nothing behind.
#include <optional>
#include <string>
#include <string_view>

namespace zav::fuzzing {

// Thrown by the exit hook in place of ending the process.
struct engine_exit {
  int status;
};

// Installs (once) the exit hook that throws engine_exit.
void install_exit_hook();

// Runs `body`; gives the exit status when the engine ended the run, nothing
// when the body returned.
template <class Body>
std::optional<int> run_until_exit(Body body) {
  install_exit_hook();
  try {
    body();
    return std::nullopt;
  } catch (const engine_exit& exit) {
    return exit.status;
  }
}

// Reports a fault the harness has detected and aborts, so that the fuzzer
// keeps the input.
[[noreturn]] void report_fault(std::string_view what);

inline void require(bool condition, std::string_view what) {
  if (!condition) report_fault(what);
}

// Every run, whether it returns or ends through the exit hook, must leave
// the engine's unit table empty.
void require_all_units_closed();

// A directory of its own under /dev/shm, removed with everything in it when
// the process ends.
class scratch_directory {
 public:
  scratch_directory();
  ~scratch_directory();
  scratch_directory(const scratch_directory&) = delete;
  scratch_directory& operator=(const scratch_directory&) = delete;

  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const;
  void write_file(std::string_view name, std::string_view contents) const;
  // Removes every entry; a run must leave the directory as it found it.
  void empty() const;
  void enter() const;

 private:
  std::string path_;
};

// The directory shared by all runs of this process.
const scratch_directory& scratch();

// Returns to the directory the process started in.
void leave_scratch();

// A descriptor of an in-memory file holding `bytes`, positioned at its start.
int memory_file(std::string_view bytes);

// A descriptor open on /dev/null for writing, shared by all runs.
int null_output();

// Tells whether a run left a descriptor open: made before the run, once
// the session's own lasting descriptors exist, and verified after it, when
// the system must give out the same lowest free descriptor again.
class descriptor_check {
 public:
  descriptor_check();
  void verify() const;

 private:
  int lowest_free_;
};

}  // namespace zav::fuzzing
