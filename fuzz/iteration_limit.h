#pragma once
// Keeping whole runs short. Neither the engine nor the case data file sets
// the length of a run: the iteration limit MAXITE does. The lossless
// dispatch makes up to MAXITE passes and the loss-aware iteration up to
// MAXITE iterations, each writing its block to the report, so a limit of
// 2147483647 makes a run that never ends in practice. Above the harness's
// own limit the field is rewritten; what is checked is the value the program
// itself will read, found by reading the file with the program's own first
// statements, so commas, short lines and CR record ends cannot slip past.
#include <cstdint>
#include <string>

namespace zav::fuzzing {

constexpr std::int32_t max_iterations = 300;

// The MAXITE the program reads from the data file at `path`, or 0 when the
// run would end before MAXITE matters (bad general data, too many plants,
// an end of file).
std::int32_t iteration_limit_as_read(const std::string& path);

// Writes max_iterations into columns 17 to 24 of the third line of `data`.
// Gives false when the line is too short to hold the field.
bool rewrite_iteration_limit(std::string& data);

}  // namespace zav::fuzzing
