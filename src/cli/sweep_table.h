#pragma once
// A demand sweep as CSV (RFC 4180): a header row, then one row per demand.
// Numbers are written in their shortest form with "." as the decimal point;
// a value the run did not reach, or one that is not finite, is empty.
#include <cstdint>
#include <string>

#include "dispatch/results_record.h"

namespace zav {

// PD,LAMBDA_lossless,LAMBDA,PL,PG1,...,PGN,total_cost,iterations,ending
std::string sweep_header(std::int32_t N);
std::string sweep_row(const results_record& record, double PD, std::int32_t N);

}  // namespace zav
