#pragma once
// Where the fields of a data line lie: each field takes its width in
// characters, unless a comma or the record's end cuts it short, and the
// fields after a short one move left by the characters it lacks.
#include <string>
#include <string_view>
#include <vector>

#include "check/field_layout.h"

namespace zav::check {

struct placed_field {
  int first_column = 0;    // where the field starts, counted from 1
  std::string text;        // the characters taken, without a terminating comma
  bool cut_short = false;  // ended by a comma or by the record's end
};

struct placed_line {
  std::vector<placed_field> fields;
  // The first column after everything the fields took, commas included;
  // the rest of the record is not read.
  int first_unread_column = 1;
  bool record_ended = false;  // the fields reached the end of the record
};

placed_line place_fields(std::string_view line, const field_layout& layout);

}  // namespace zav::check
