#pragma once
// N against the plant lines the case file actually gives: the file is laid
// out for one number of plants (plant lines, a title, as many lines of
// loss coefficients) and N asks for another.
#include <optional>

#include "check/case_lines.h"
#include "check/program_reading.h"
#include "check/warning.h"

namespace zav::check {

struct plant_count_mismatch {
  warning found;  // at N, on the general data line
  // The first line the program reads in a role it does not have in the
  // file; what the program says of it and of the lines after it are
  // symptoms of the mismatch.
  int first_misread_line = 0;
};

std::optional<plant_count_mismatch> check_plant_count(const case_lines& text,
                                                      const program_reading& reading);

}  // namespace zav::check
