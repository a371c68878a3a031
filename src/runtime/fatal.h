#pragma once
// The fatal diagnostic: the end of a run after a failure that no error
// branch catches.
#include <optional>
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

// Where the diagnostic goes; standard error until set. A negative
// descriptor keeps the diagnostic without writing it.
void set_diagnostic_descriptor(int descriptor);

// A clean-up the diagnostic runs at once, such as closing the files of the
// run; nullptr for none. It must not fail fatally itself.
using failure_cleanup = void (*)();
void set_failure_cleanup(failure_cleanup cleanup);

// Writes the diagnostic, runs the installed clean-up and marks the run
// ended. The run's statements do nothing from then on; the process entry
// ends with the status `fatal_exit_status`.
void fatal_failure(const statement_location& where, const unit_label& unit,
                   std::string_view message);

constexpr int fatal_exit_status = 2;

// Whether a fatal failure has ended the run since the last reset.
bool run_has_ended();
// The diagnostic of the failure that ended the run, as written.
std::string_view last_fatal_diagnostic();
// The unit that failure concerns; none when the run has not ended or the
// failure named no unit (a number of 0 or below).
std::optional<int> last_fatal_unit();
// A new run starts: no failure yet.
void reset_run_ending();

}  // namespace zav
