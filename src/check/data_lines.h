#pragma once
// The data lines of a case as the program read them: where each line is in
// the file, where its fields lie and what the program took from them.
#include <optional>
#include <string>
#include <vector>

#include "check/field_layout.h"
#include "check/placed_fields.h"

namespace zav::check {

struct data_line {
  int number = 0;  // line number in the file
  std::string text;
  field_layout layout;
  placed_line placed;
  bool converted = false;      // the program's read of the line succeeded
  std::vector<double> values;  // what the program took, one per field, when converted

  // Column where field `index` starts, counted from 1; for a field the
  // program did not take, the column after the last one it read.
  int column_of(std::size_t index) const {
    return index < placed.fields.size() ? placed.fields[index].first_column
                                        : placed.first_unread_column;
  }
  // "PGMIN (columns 5 to 10)" and the like.
  std::string field_place(std::size_t index) const;
  // The field that holds `column`, if any.
  std::optional<std::size_t> field_holding(int column) const;
};

// The widest number a field holds, typed with the point a real field
// needs: «9999999.» for eight columns.
std::string widest_value(const field_shape& field);

// A value as the field's own decimals show it: 1.00 for F6.2, 3 for I4.
std::string shown(double value, const field_shape& field);

}  // namespace zav::check
