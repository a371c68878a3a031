#pragma once
// Mistakes of typing on a data line: what the characters in their columns
// make the program read.
#include "check/data_lines.h"
#include "check/warning.h"

namespace zav::check {

// `used_fields`: how many of the line's fields the case uses (the
// coefficient lines carry eight, of which the first N are used).
void check_line_text(const data_line& line, std::size_t used_fields, warning_list& warnings);

}  // namespace zav::check
