#pragma once
// The cause behind the symptoms of a data line, when it is one of the
// common mistakes of typing a whole line: tabs, or values pasted from a
// spreadsheet separated by tabs or semicolons; a decimal comma; a line
// shifted out of its columns; values separated by blanks instead of placed
// in columns; a value wider than its field. Each is stated once, in place
// of the symptoms it explains.
#include <optional>

#include "check/data_lines.h"
#include "check/warning.h"

namespace zav::check {

// A cause behind the line's symptoms, and what to say of it: nothing for a
// shift that changes no value read (a trailing zero moved into the next
// field), whose symptoms are then left unsaid as well.
struct line_cause_found {
  std::optional<warning> said;
};

// `used_fields`: how many of the line's fields the case uses.
std::optional<line_cause_found> line_cause(const data_line& line, std::size_t used_fields);

}  // namespace zav::check
