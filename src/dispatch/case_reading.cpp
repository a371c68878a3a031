#include "dispatch/case_reading.h"

#include <array>

#include "dispatch/report/input_echo.h"
#include "dispatch/unit_numbers.h"
#include "io/statement.h"

namespace zav {

namespace {

// A line of free text, which the dispatch does not use; its text is kept
// where `kept` points, if anywhere. False when the file ended before it, on
// a unit that reports the end of its file.
bool read_text_line(std::string* kept = nullptr) {
  fixed_text<80> line;
  if (read(data_file, "(A80)"_format, line.span()) == transfer_outcome::end) return false;
  if (kept) *kept = line.trimmed();
  return true;
}

// The unit labels printed after values, chosen by the unit system. For a
// unit system other than per unit (0) and MW (1) they stay blank.
void set_unit_labels(dispatch_case& data) {
  if (data.IUNIT != 0 && data.IUNIT != 1) return;
  bool mw = data.IUNIT == 1;
  data.UNIA = fixed_text<8>(mw ? "$/MW^2*h" : "  $/h   ");
  data.UNIB = fixed_text<6>(mw ? "$/MW*h" : " $/h  ");
  data.UNIC = fixed_text<6>(" $/h  ");
  data.UNIP = fixed_text<6>(mw ? "  MW  " : "  PU  ");
  data.UNIL = fixed_text<6>(mw ? "$/MW*h" : " $/h  ");
  data.UNIBIJ = fixed_text<6>(mw ? " 1/MW " : "  PU  ");
}

// The general data line. A plant count that does not fit the tables is refused like a line
// that cannot be converted.
reading_result read_general_data(dispatch_case& data, std::optional<double> demand) {
  transfer_outcome outcome = read_or_error(data_file, general_data_format, data.N, data.IUNIT,
                                           data.MAXITE, data.TOLE, data.PD);
  if (outcome == transfer_outcome::end) return reading_result::end_of_file;
  if (demand) data.PD = *demand;
  bool fits = outcome == transfer_outcome::ok && data.N >= 0 && data.N <= max_plants;
  return fits ? reading_result::complete : reading_result::general_data_error;
}

// The plant line at running position I. A plant number of 0 stands
// for I; a number outside the case or naming a slot already filled is
// refused, so that every slot 1 to N is filled exactly once.
reading_result read_plant(dispatch_case& data, std::int32_t I,
                          std::array<bool, max_plants + 1>& filled, case_reading_trace* trace) {
  std::int32_t K = 0;
  double lower = 0.0, upper = 0.0, a = 0.0, b = 0.0, c = 0.0;
  transfer_outcome outcome = read_or_error(data_file, plant_line_format, K, lower, upper, a, b, c);
  if (outcome == transfer_outcome::end) return reading_result::end_of_file;
  bool converted = outcome == transfer_outcome::ok;
  if (trace) trace->plant_lines.push_back({converted, K, lower, upper, a, b, c});
  if (!converted) return reading_result::plant_data_error;
  if (K == 0) K = I;
  if (K < 1 || K > data.N || filled[K]) return reading_result::plant_data_error;
  filled[K] = true;
  data.PGMIN(K) = lower;
  data.PGMAX(K) = upper;
  data.A(K, K) = a;
  data.B(K, K) = b;
  data.C(K, K) = c;
  return reading_result::complete;
}

// The loss-coefficient line of row I: eight values, of which the first N are kept.
reading_result read_loss_row(dispatch_case& data, std::int32_t I, case_reading_trace* trace) {
  std::array<double, max_plants> row{};
  transfer_outcome outcome = read_or_error(data_file, loss_line_format, row[0], row[1], row[2],
                                           row[3], row[4], row[5], row[6], row[7]);
  if (outcome == transfer_outcome::end) return reading_result::end_of_file;
  bool converted = outcome == transfer_outcome::ok;
  if (trace) trace->loss_lines.push_back({converted, row});
  if (!converted) return reading_result::loss_data_error;
  for (std::int32_t J = 1; J <= data.N; ++J) data.BIJ(I, J) = row[J - 1];
  return reading_result::complete;
}

// Zeros below the diagonal take the value of their mirror element above it.
void complete_lower_triangle(dispatch_case& data) {
  for (std::int32_t I = 2; I <= data.N; ++I) {
    for (std::int32_t J = 1; J <= I - 1; ++J) {
      if (data.BIJ(I, J) == 0.0) data.BIJ(I, J) = data.BIJ(J, I);
    }
  }
}

// NCERO: the elements of the completed matrix that are exactly zero.
std::int32_t zero_count(const dispatch_case& data) {
  std::int32_t zeros = 0;
  for (std::int32_t I = 1; I <= data.N; ++I) {
    for (std::int32_t J = 1; J <= data.N; ++J) {
      if (data.BIJ(I, J) == 0.0) ++zeros;
    }
  }
  return zeros;
}

}  // namespace

// The echo statements stand where the program's run writes them, between
// the reads, so that a line refused or a run ended by the engine leaves in
// the report just what was echoed before it.
reading_result read_case(dispatch_case& data, const reading_options& options) {
  case_reading_trace* trace = options.trace;
  const std::optional<file_name_text>& echo = options.echo;
  if (!read_text_line(trace ? &trace->titles[0] : nullptr) ||
      !read_text_line(trace ? &trace->titles[1] : nullptr)) {
    return reading_result::end_of_file;
  }
  if (reading_result general = read_general_data(data, options.demand);
      general != reading_result::complete) {
    return general;
  }
  if (trace) trace->general_data_read = true;
  set_unit_labels(data);
  if (echo) echo_banner_and_legend(*echo);
  if (!read_text_line()) return reading_result::end_of_file;
  std::array<bool, max_plants + 1> filled{};
  for (std::int32_t I = 1; I <= data.N; ++I) {
    reading_result plant = read_plant(data, I, filled, trace);
    if (plant != reading_result::complete) return plant;
    if (echo) echo_plant(data, I);
    data.PG(I) = 0.0;
  }
  if (echo) echo_demand_and_limits(data);
  if (!read_text_line()) return reading_result::end_of_file;
  if (echo) echo_loss_heading();
  for (std::int32_t I = 1; I <= data.N; ++I) {
    reading_result row = read_loss_row(data, I, trace);
    if (row != reading_result::complete) return row;
  }
  complete_lower_triangle(data);
  data.NCERO = zero_count(data);
  if (echo) echo_loss_coefficients(data);
  return reading_result::complete;
}

}  // namespace zav
