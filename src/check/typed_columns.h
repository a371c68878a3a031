#pragma once
// How the values typed on a data line sit against the columns of its
// fields: whether each value stays inside its own field, and how a line
// without commas is divided by the fields' widths.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/field_layout.h"

namespace zav::check {

// A run of characters between blanks, with its columns counted from 1.
struct typed_value {
  int first_column = 0;
  int last_column = 0;
  std::string_view text;
};

std::vector<typed_value> typed_values(std::string_view line);

// Optional sign, digits with at most one point (at least one digit), then
// an optional exponent; `with_point` requires the point.
bool is_plain_number(std::string_view text, bool with_point);
// A number as a field of this shape wants it: a real with its point.
bool is_whole_value(std::string_view text, const field_shape& shape);

enum class alignment {
  inside,         // each value inside one field, or whole values packed field by field
  right_aligned,  // and each value ends in its field's last column
};

// Whether the values of `line`, moved `shift` columns to the left (to the
// right for a negative shift), sit in the fields of `layout` that way. No
// field holds two values; a value running over several fields is a whole
// value in each.
bool sits_in_columns(std::string_view line, const field_layout& layout, int shift, alignment how);

// The line divided by the fields' widths, as the program divides a line
// without commas; fields past the line's end are empty.
std::vector<std::string_view> fields_by_width(std::string_view line, const field_layout& layout);

// What the program makes of a field's characters, or nothing when it cannot
// convert them.
std::optional<double> field_value(std::string_view text, const field_shape& shape);

}  // namespace zav::check
