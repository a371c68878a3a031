#pragma once
// The numeric fields of each kind of data line, in the order the program
// reads them, laid out from the program's own format texts.
#include <string>
#include <string_view>
#include <vector>

namespace zav::check {

enum class field_kind { integer, real };

struct field_shape {
  field_kind kind = field_kind::integer;
  int width = 0;
  int digits = 0;  // a real field without a point takes its last `digits` digits as decimals
  std::string name;
};

using field_layout = std::vector<field_shape>;

// The data descriptors met by the engine's own walk of `format_text`, one
// per name, given those names.
field_layout layout_of_format(std::string_view format_text, const std::vector<std::string>& names);

const field_layout& general_data_layout();  // N, IUNIT, MAXITE, TOLE, PD
const field_layout& plant_line_layout();    // K, PGMIN, PGMAX, A, B, C
field_layout loss_line_layout(int row);     // B(row,1) to B(row,8)

}  // namespace zav::check
