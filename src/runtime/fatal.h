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

// Writes the diagnostic to standard error, closes every unit and ends the
// process with status 2.
[[noreturn]] void fatal_failure(const statement_location& where, const unit_label& unit,
                                std::string_view message);

}  // namespace zav
