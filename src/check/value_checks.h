#pragma once
// Values the program reads without complaint that are most likely
// mistakes: counts, limits, costs, demand, loss coefficients, tolerance
// and iteration limit.
#include <vector>

#include "check/data_lines.h"
#include "check/program_reading.h"
#include "check/warning.h"

namespace zav::check {

struct case_data_lines {
  data_line general;
  std::vector<data_line> plants;  // in reading order, as far as the program read
  std::vector<data_line> losses;  // likewise
};

void check_general_values(const program_reading& reading, const data_line& general,
                          warning_list& warnings);
void check_plant_values(const program_reading& reading, const case_data_lines& lines,
                        warning_list& warnings);
// Only for a case read completely.
void check_demand(const program_reading& reading, const case_data_lines& lines,
                  warning_list& warnings);
void check_loss_coefficients(const program_reading& reading, const case_data_lines& lines,
                             warning_list& warnings);
// Values no run can compute with: not numbers, infinities, and values whose
// square is beyond the 8-byte reals. Gives whether there are any.
bool check_unsolvable_values(const case_data_lines& lines, std::size_t used_losses,
                             warning_list& warnings);
void check_report_size(const program_reading& reading, const data_line& general,
                       warning_list& warnings);

}  // namespace zav::check
