#pragma once
// The demands a command line asks for: one value, a sweep FROM:TO:STEP, or
// a load curve read from a file. Every demand is a finite number read as
// the engine reads a real field, so that the same digits give the same
// double as in a case file.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zav {

// No sweep and no load curve has more demands than this.
constexpr std::size_t max_demands = 100000;

// A number read as a case file's real field is read, without implied
// decimals (so "1.5+2" is 150 and blanks count for nothing); a field that
// the engine would refuse, that holds no digit or that is not finite is
// refused with `error` set.
std::optional<double> demand_of(std::string_view text, std::string& error);

// FROM:TO:STEP: FROM + k·STEP for k = 0, 1, ... while within TO, each
// computed exactly in decimal from the digits typed and then rounded once.
// A sweep whose points cannot be computed exactly in 18 digits, that
// holds a demand that is not finite, or that has more than `max_demands`
// points is refused.
std::optional<std::vector<double>> sweep_of(std::string_view text, std::string& error);

// The demands of a load curve: one number per line (blank lines and lines
// starting with '#' skipped), or a table whose header names a column PD,
// its fields separated by commas, or by ';' with numbers that have a
// decimal comma; a leading byte-order mark is passed over. A line that
// holds no demand, a row with more fields than the header, a header with
// two PD columns and a line longer than the longest the engine reads are
// refused with the line's number.
std::optional<std::vector<double>> load_curve_of(std::string_view text, std::string& error);

}  // namespace zav
