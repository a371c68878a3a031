#pragma once
// What every fuzz target needs around the engine: a private scratch directory, in-memory
// descriptors, and checks that a run leaves nothing behind.
#include <string>
#include <string_view>

namespace zav::fuzzing {

// Reports a fault the harness has detected and aborts, so that the fuzzer
// keeps the input.
[[noreturn]] void report_fault(std::string_view what);

inline void require(bool condition, std::string_view what) {
  if (!condition) report_fault(what);
}

// Every run, whether it ends normally or by a fatal failure, must leave the
// engine's unit table empty once the engine has shut down.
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
