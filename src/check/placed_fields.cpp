/*
 * Groups the engine's field reports by record number as they arrive, then answers lookups by line,
 * giving a shared empty line for numbers never reported.
 */
#include "check/placed_fields.h"

namespace zav::check {

void placed_fields_log::on_field(const field_account& field) {
  placed_line& line = lines_[field.record];
  bool by_comma = field.cut == field_cut::comma;
  line.fields.push_back(
      {field.first_column, std::string(field.characters), field.cut != field_cut::none});
  // A terminating comma is consumed but not stored in the text, so it counts here: five characters
  // from column 1 and a comma give 1 + 5 + 1 = 7.
  line.first_unread_column =
      field.first_column + static_cast<int>(field.characters.size()) + (by_comma ? 1 : 0);
  line.record_ended = line.record_ended || field.cut == field_cut::record_end ||
                      field.cut == field_cut::end_of_data;
}

const placed_line& placed_fields_log::line(int number) const {
  static const placed_line nothing_read;
  auto found = lines_.find(number);
  return found == lines_.end() ? nothing_read : found->second;
}

}  // namespace zav::check
