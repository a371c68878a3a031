/*
 * Turns the placement and values of a data line into the columns and numbers that findings quote.
 */
#include "check/data_lines.h"

#include <cmath>
#include <cstdio>

#include "check/messages.h"

namespace zav::check {

std::optional<std::size_t> data_line::field_holding(int column) const {
  for (std::size_t index = 0; index < placed.fields.size(); ++index) {
    int first = column_of(index);
    if (column >= first && column < first + static_cast<int>(placed.fields[index].text.size())) {
      return index;
    }
  }
  return std::nullopt;
}

// A field at column 5 with width 6 ends at 5 + 6 - 1 = 10. The width comes from the layout, so a
// field that was not read has a place too.
std::string data_line::field_place(std::size_t index) const {
  int first = column_of(index);
  int last = first + layout[index].width - 1;
  return say(message::field_place,
             {layout[index].name, std::to_string(first), std::to_string(last)});
}

// The point takes one of the columns of a real field, so width 8 leaves seven nines.
std::string widest_value(const field_shape& field) {
  auto width = static_cast<std::size_t>(field.width);
  return field.kind == field_kind::real ? std::string(width - 1, '9') + "."
                                        : std::string(width, '9');
}

std::string shown(double value, const field_shape& field) {
  char text[64];
  if (field.kind == field_kind::integer) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else if (std::isnan(value)) {
    return "NaN";
  } else if (std::isinf(value)) {
    return value < 0 ? "-Infinity" : "Infinity";
  } else if (value != 0.0 &&
             (std::fabs(value) >= 1e15 || std::fabs(value) < std::pow(10.0, -field.digits))) {
    // Fixed decimals would hide such a value: 0.004 with two decimals would print as 0.00, and
    // here stays 0.004.
    std::snprintf(text, sizeof text, "%.6g", value);
  } else {
    std::snprintf(text, sizeof text, "%.*f", field.digits, value);
  }
  return text;
}

}  // namespace zav::check
