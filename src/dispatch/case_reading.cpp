#include "dispatch/case_reading.h"

#include <array>

#include "dispatch/statement.h"
#include "dispatch/unit_numbers.h"

namespace zav {

namespace {

// A line of free text, read and not used.
void skip_text_line() {
  fixed_text<80> line;
  read(data_file, "(A80)"_format, line.span());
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
bool read_general_data(dispatch_case& data) {
  transfer_outcome outcome = read_or_error(data_file, general_data_format, data.N, data.IUNIT,
                                           data.MAXITE, data.TOLE, data.PD);
  return outcome == transfer_outcome::ok && data.N >= 0 && data.N <= max_plants;
}

// The plant line at running position I. A plant number of 0 stands
// for I; a number outside the case or naming a slot already filled is
// refused, so that every slot 1 to N is filled exactly once.
bool read_plant(dispatch_case& data, std::int32_t I, std::array<bool, max_plants + 1>& filled,
                case_reading_trace* trace) {
  std::int32_t K = 0;
  double lower = 0.0, upper = 0.0, a = 0.0, b = 0.0, c = 0.0;
  bool converted =
      read_or_error(data_file, plant_line_format, K, lower, upper, a, b, c) == transfer_outcome::ok;
  if (trace) trace->plant_lines.push_back({converted, K, lower, upper, a, b, c});
  if (!converted) return false;
  if (K == 0) K = I;
  if (K < 1 || K > data.N || filled[K]) return false;
  filled[K] = true;
  data.PGMIN(K) = lower;
  data.PGMAX(K) = upper;
  data.A(K, K) = a;
  data.B(K, K) = b;
  data.C(K, K) = c;
  return true;
}

// The loss-coefficient line of row I: eight values, of which the first N are kept.
bool read_loss_row(dispatch_case& data, std::int32_t I, case_reading_trace* trace) {
  std::array<double, max_plants> row{};
  bool converted = read_or_error(data_file, loss_line_format, row[0], row[1], row[2], row[3],
                                 row[4], row[5], row[6], row[7]) == transfer_outcome::ok;
  if (trace) trace->loss_lines.push_back({converted, row});
  if (!converted) return false;
  for (std::int32_t J = 1; J <= data.N; ++J) data.BIJ(I, J) = row[J - 1];
  return true;
}

// Zeros below the diagonal take the value of their mirror element above it.
void complete_lower_triangle(dispatch_case& data) {
  for (std::int32_t I = 2; I <= data.N; ++I) {
    for (std::int32_t J = 1; J <= I - 1; ++J) {
      if (data.BIJ(I, J) == 0.0) data.BIJ(I, J) = data.BIJ(J, I);
    }
  }
}

void echo_and_count_zeros(dispatch_case& data) {
  for (std::int32_t I = 1; I <= data.N; ++I) {
    for (std::int32_t J = 1; J <= data.N; ++J) {
      echo_loss_coefficient(data, I, J);
      if (data.BIJ(I, J) == 0.0) ++data.NCERO;
    }
  }
}

}  // namespace

reading_result read_case(dispatch_case& data, const file_name_text& ARCDAT,
                         case_reading_trace* trace) {
  skip_text_line();
  skip_text_line();
  if (!read_general_data(data)) return reading_result::general_data_error;
  set_unit_labels(data);
  echo_banner_and_legend(ARCDAT);
  skip_text_line();
  std::array<bool, max_plants + 1> filled{};
  for (std::int32_t I = 1; I <= data.N; ++I) {
    if (!read_plant(data, I, filled, trace)) return reading_result::plant_data_error;
    echo_plant(data, I);
    data.PG(I) = 0.0;
  }
  echo_demand_and_limits(data);
  skip_text_line();
  echo_loss_heading();
  data.NCERO = 0;
  if (data.N >= 1) {
    for (std::int32_t I = 1; I <= data.N; ++I) {
      if (!read_loss_row(data, I, trace)) return reading_result::loss_data_error;
    }
    complete_lower_triangle(data);
    echo_and_count_zeros(data);
  }
  return reading_result::complete;
}

}  // namespace zav
