#include "check/dispatch_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "check/messages.h"
#include "io/edit/number_text.h"

namespace zav::check {

namespace {

enum general_field : std::size_t { tole_field = 3, pd_field = 4 };
enum plant_field : std::size_t { k_field, pgmin_field, pgmax_field };

// "323.9211 MW": a power with four decimals and the unit of the case.
std::string power(double value, std::int32_t IUNIT) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  if (IUNIT == 1) return std::string(text) + " MW";
  if (IUNIT == 0) return std::string(text) + " PU";
  return text;
}

// The line on which plant `plant` was given.
const data_line* line_of_plant(const case_data_lines& lines, std::int32_t plant) {
  std::int32_t position = 0;
  for (const data_line& line : lines.plants) {
    ++position;
    auto K = static_cast<std::int32_t>(line.values[k_field]);
    if ((K == 0 ? position : K) == plant) return &line;
  }
  return nullptr;
}

void check_plant(const program_reading& reading, const dispatch_result& dispatch,
                 const data_line& line, std::int32_t I, warning_list& warnings) {
  const dispatch_case& data = reading.data;
  double PG = dispatch.PG(I);
  bool above = PG > data.PGMAX(I);
  if (!above && !(PG < data.PGMIN(I))) return;
  std::size_t field = above ? pgmax_field : pgmin_field;
  warnings.push_back({line.number, line.column_of(field),
                      say(above ? message::plant_above_limit : message::plant_below_limit,
                          {std::to_string(I), power(PG, data.IUNIT), line.layout[field].name,
                           shown(line.values[field], line.layout[field])})});
}

void check_demand_and_losses(const program_reading& reading, const dispatch_result& dispatch,
                             const data_line& general, warning_list& warnings) {
  const dispatch_case& data = reading.data;
  double most = 0.0;
  for (std::int32_t I = 1; I <= data.N; ++I) most += data.PGMAX(I);
  double needed = data.PD + dispatch.PL;
  if (!(needed > most)) return;
  const field_shape& shape = general.layout[pd_field];
  warnings.push_back(
      {general.number, general.column_of(pd_field),
       say(message::demand_and_losses_above, {shown(data.PD, shape), power(dispatch.PL, data.IUNIT),
                                              power(needed, data.IUNIT), shown(most, shape)})});
}

// A small positive value in plain decimals, to `digits` significant digits
// (rounded up with `up`): «0.00005», «0.0000954», «0.000096».
std::string plain_decimals(double value, int digits, bool up) {
  int exponent = static_cast<int>(std::floor(std::log10(value)));
  double unit = std::pow(10.0, exponent - digits + 1);
  double rounded = (up ? std::ceil(value / unit) : std::round(value / unit)) * unit;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", std::max(0, digits - 1 - exponent), rounded);
  std::string plain = text;
  if (plain.find('.') != std::string::npos) {
    plain.erase(plain.find_last_not_of('0') + 1);
    if (plain.back() == '.') plain.pop_back();
  }
  return plain;
}

}  // namespace

void check_tolerance_reach(const program_reading& reading, const dispatch_result& dispatch,
                           const data_line& general, warning_list& warnings) {
  if (!dispatch.stalled || !(dispatch.smallest_balance > 0.0)) return;
  // A TOLE not above zero, or not a number, has a finding of its own.
  if (!(reading.data.TOLE > 0.0) || !(dispatch.smallest_balance > reading.data.TOLE)) return;
  std::string smallest = plain_decimals(dispatch.smallest_balance, 3, false);
  std::string reach = plain_decimals(dispatch.smallest_balance, 2, true);
  warnings.push_back({general.number, general.column_of(tole_field),
                      say(dispatch.lossless_converged ? message::tole_unreachable
                                                      : message::tole_unreachable_lossless,
                          {plain_decimals(reading.data.TOLE, 4, false), smallest, reach})});
}

void check_held_never_released(const program_reading& reading, const dispatch_result& dispatch,
                               const case_data_lines& lines, warning_list& warnings) {
  std::int32_t I = dispatch.held_plant;
  if (I == 0) return;
  const data_line* line = line_of_plant(lines, I);
  if (!line) return;
  std::size_t field = dispatch.held_limit == plant_limit::PGMIN ? pgmin_field : pgmax_field;
  warnings.push_back({line->number, line->column_of(field),
                      say(message::held_never_released,
                          {std::to_string(I), limit_name(dispatch.held_limit),
                           shortest_text(limit_value(reading.data, I, dispatch.held_limit)),
                           std::to_string(dispatch.held_in_pass)})});
}

void check_dispatch_limits(const program_reading& reading, const dispatch_result& dispatch,
                           const case_data_lines& lines, warning_list& warnings) {
  if (!dispatch.with_losses || !dispatch.converged) return;
  for (std::int32_t I = 1; I <= reading.data.N; ++I) {
    if (const data_line* line = line_of_plant(lines, I)) {
      check_plant(reading, dispatch, *line, I, warnings);
    }
  }
  check_demand_and_losses(reading, dispatch, lines.general, warnings);
}

}  // namespace zav::check
