#pragma once
// A demand sweep or a load curve as CSV (RFC 4180): a header row, then one
// row per demand. Numbers are written in their shortest form with "." as
// the decimal point; a value the run did not reach, or one that is not
// finite, is empty. The last column names the plants the row's result
// leaves outside their limits, as "1:PGMAX;3:PGMIN".
#include <cstdint>
#include <string>

#include "dispatch/results_record.h"

namespace zav {

// [period,]PD,LAMBDA_lossless,LAMBDA,PL,PG1,...,PGN,total_cost,iterations,
// ending,limits_exceeded; the column period (1, 2, ...) for a load curve.
std::string sweep_header(std::int32_t N, bool periods);
// `period` is 0 for a row of a sweep.
std::string sweep_row(const results_record& record, std::size_t period, double PD, std::int32_t N);

}  // namespace zav
