#include "check/field_layout.h"

#include <stdexcept>

#include "dispatch/case_data.h"
#include "dispatch/case_reading.h"
#include "io/format_cursor.h"
#include "io/format_parser.h"

namespace zav::check {

field_layout layout_of_format(std::string_view format_text, const std::vector<std::string>& names) {
  parsed_format format;
  format_error error;
  if (!parse_format_into(format_text, format, error)) {
    throw std::logic_error("the program's data format does not parse");
  }
  format_cursor cursor;
  cursor.start();
  field_layout layout;
  while (layout.size() < names.size()) {
    int index = next_format_node(format, cursor);
    if (index < 0 || index == format.stop_node) break;
    const format_node& node = format.nodes[index];
    if (!is_data_descriptor(node.kind)) continue;
    field_shape field;
    field.kind = node.kind == node_kind::int_field ? field_kind::integer : field_kind::real;
    field.width = node.width;
    field.digits = node.digits < 0 ? 0 : node.digits;
    field.name = names[layout.size()];
    layout.push_back(field);
  }
  if (layout.size() != names.size()) throw std::logic_error("the program's data format is short");
  return layout;
}

const field_layout& general_data_layout() {
  static const field_layout layout =
      layout_of_format(general_data_format, {"N", "IUNIT", "MAXITE", "TOLE", "PD"});
  return layout;
}

const field_layout& plant_line_layout() {
  static const field_layout layout =
      layout_of_format(plant_line_format, {"the plant number", "PGMIN", "PGMAX", "A", "B", "C"});
  return layout;
}

field_layout loss_line_layout(int row) {
  std::vector<std::string> names;
  for (int column = 1; column <= max_plants; ++column) {
    names.push_back("B(" + std::to_string(row) + "," + std::to_string(column) + ")");
  }
  return layout_of_format(loss_line_format, names);
}

}  // namespace zav::check
