#pragma once
// The numeric fields of each kind of data line, in the order the program
// reads them, laid out by the engine's own walk of the program's compiled
// formats.
#include <string>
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

const field_layout& general_data_layout();  // N, IUNIT, MAXITE, TOLE, PD
field_layout plant_line_layout();  // K, PGMIN, PGMAX, A, B, C; named in the findings' language
field_layout loss_line_layout(int row);  // B(row,1) to B(row,8)

}  // namespace zav::check
