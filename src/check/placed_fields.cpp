#include "check/placed_fields.h"

namespace zav::check {

placed_line place_fields(std::string_view line, const field_layout& layout) {
  placed_line placed;
  std::size_t position = 0;
  for (const field_shape& shape : layout) {
    placed_field field;
    field.first_column = static_cast<int>(position) + 1;
    field.cut_short = placed.record_ended;
    for (int taken = 0; taken < shape.width && !field.cut_short; ++taken) {
      // A CR ends the record wherever it stands.
      if (position >= line.size() || line[position] == '\r') {
        placed.record_ended = field.cut_short = true;
      } else if (line[position++] == ',') {
        field.cut_short = true;
      } else {
        field.text += line[position - 1];
      }
    }
    placed.fields.push_back(std::move(field));
  }
  placed.first_unread_column = static_cast<int>(position) + 1;
  return placed;
}

}  // namespace zav::check
