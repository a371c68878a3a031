#pragma once
// The fatal diagnostic: the end of a run after a failure that no error
// branch catches.
#include <string_view>

namespace zav {

// Where a statement stands in the program's source, for the first line of
// the diagnostic.
struct statement_location {
  const char* file = nullptr;  // nullptr: the statement carries no location
  unsigned line = 0;
};

// Identifies the unit named in the location line.
struct unit_label {
  int number = 0;
  std::string_view file_name;  // empty when the unit has no file name
};

// Where the diagnostic goes; standard error until set.
void set_diagnostic_descriptor(int descriptor);

// A clean-up the diagnostic runs before the process ends, such as closing
// the files of the run; nullptr for none. It must not fail fatally itself.
using failure_cleanup = void (*)();
void set_failure_cleanup(failure_cleanup cleanup);

// Writes the diagnostic, runs the installed clean-up and ends the process
// with status 2.
[[noreturn]] void fatal_failure(const statement_location& where, const unit_label& unit,
                                std::string_view message);

}  // namespace zav
