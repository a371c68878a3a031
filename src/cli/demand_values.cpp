#include "cli/demand_values.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "dispatch/phrases.h"
#include "io/engine.h"
#include "io/read_number.h"

namespace zav {

namespace {

// A decimal number as typed: digits × 10^exponent with its sign, the digits
// without leading or trailing zeros.
struct decimal {
  bool negative = false;
  std::int64_t digits = 0;
  std::int64_t exponent = 0;
};

constexpr std::int64_t most_digits = 1'000'000'000'000'000'000;  // 10^18
// Powers of ten held while digits are counted; far beyond any finite double.
constexpr std::int64_t most_exponent = 100'000;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads `text` as the engine reads a real field without implied decimals,
// into its digits and power of ten, or fails on anything that is not a
// decimal number. `exact` is false when its digits do not fit in 18 (the
// value is then still a number, but not one a sweep can step exactly).
bool decimal_of(std::string_view text, decimal& value, bool& exact) {
  std::optional<std::string> plain = decimal_text_of_field(text, 0);
  if (!plain) return false;
  // The plain form: an optional "-", digits with an optional point, then
  // an optional "e" with a signed power of ten.
  std::string_view rest = *plain;
  exact = true;
  value = decimal{};
  if (rest.starts_with('-')) {
    value.negative = true;
    rest.remove_prefix(1);
  }
  bool point_seen = false;
  std::int64_t fraction_digits = 0, dropped = 0;
  for (; !rest.empty() && (is_digit(rest.front()) || rest.front() == '.'); rest.remove_prefix(1)) {
    char c = rest.front();
    if (c == '.') {
      point_seen = true;
      continue;
    }
    if (point_seen) ++fraction_digits;
    if (value.digits >= most_digits / 10) {
      // No room for another digit: a zero past the point is dropped with
      // its place, a zero before it counts as a place, others are lost.
      if (c != '0') exact = false;
      if (!point_seen)
        ++dropped;
      else
        --fraction_digits;
      continue;
    }
    value.digits = value.digits * 10 + (c - '0');
  }
  std::int64_t exponent = 0;
  if (rest.starts_with('e')) {
    rest.remove_prefix(1);
    bool negative = rest.starts_with('-');
    if (negative) rest.remove_prefix(1);
    for (char c : rest) {
      if (exponent < most_exponent) exponent = exponent * 10 + (c - '0');
    }
    if (negative) exponent = -exponent;
  }
  value.exponent = exponent + dropped - fraction_digits;
  while (value.digits != 0 && value.digits % 10 == 0) {
    value.digits /= 10;
    ++value.exponent;
  }
  if (value.digits == 0) value.exponent = 0;
  // No sweep steps exactly through powers of ten this far out.
  if (value.exponent > most_exponent || value.exponent < -most_exponent) exact = false;
  return true;
}

// The double nearest to digits × 10^exponent, as the engine reads it.
double nearest_double(bool negative, std::int64_t digits, std::int64_t exponent) {
  // Built by appending: GCC 12 at -O3 warns falsely on a text put in front.
  std::string text(negative ? "-" : "");
  text += std::to_string(digits);
  text += 'E';
  text += std::to_string(exponent);
  double number = 0.0;
  if (read_real_field(text, 0, number) != read_status::ok) return NAN;
  return number;
}

// The value as a signed count of 10^exponent, when it is exactly one that
// fits in 18 digits.
bool scaled(const decimal& value, std::int64_t exponent, std::int64_t& count) {
  std::int64_t result = value.digits;
  for (std::int64_t place = exponent; place < value.exponent; ++place) {
    if (__builtin_mul_overflow(result, std::int64_t{10}, &result)) return false;
  }
  if (result >= most_digits) return false;
  count = value.negative ? -result : result;
  return true;
}

}  // namespace

std::optional<double> demand_of(std::string_view text, std::string& error) {
  double number = 0.0;
  bool read = read_real_field(text, 0, number) == read_status::ok;
  if (read && !std::isfinite(number)) {
    error = say(phrase::not_a_finite_number, {text});
    return std::nullopt;
  }
  // A field without a digit reads as zero in a case; typed as a demand it
  // is a mistake.
  if (!read || !decimal_text_of_field(text, 0)) {
    error = say(phrase::not_a_number, {text});
    return std::nullopt;
  }
  return number;
}

std::optional<std::vector<double>> sweep_of(std::string_view text, std::string& error) {
  std::size_t first = text.find(':');
  std::size_t second = text.find(':', first + 1);
  if (second == std::string_view::npos || text.find(':', second + 1) != std::string_view::npos) {
    error = say(phrase::sweep_form);
    return std::nullopt;
  }
  std::string_view parts[3] = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                               text.substr(second + 1)};
  decimal from, to, step;
  decimal* values[3] = {&from, &to, &step};
  for (int part = 0; part < 3; ++part) {
    bool exact = true;
    if (!demand_of(parts[part], error)) return std::nullopt;
    decimal_of(parts[part], *values[part], exact);
    if (!exact) {
      error = say(phrase::sweep_digits, {parts[part]});
      return std::nullopt;
    }
  }
  // Every point in units of the smallest place typed.
  std::int64_t place = std::min({from.exponent, to.exponent, step.exponent});
  std::int64_t first_count = 0, last_count = 0, step_count = 0;
  if (!scaled(from, place, first_count) || !scaled(to, place, last_count) ||
      !scaled(step, place, step_count)) {
    error = say(phrase::sweep_span);
    return std::nullopt;
  }
  if (step_count == 0 || (last_count - first_count) / step_count < 0 ||
      (last_count != first_count && (last_count > first_count) != (step_count > 0))) {
    error = say(phrase::sweep_step);
    return std::nullopt;
  }
  std::int64_t steps = (last_count - first_count) / step_count;
  if (steps >= static_cast<std::int64_t>(max_demands)) {
    error = say(phrase::sweep_rows, {std::to_string(max_demands)});
    return std::nullopt;
  }
  std::vector<double> demands;
  demands.reserve(static_cast<std::size_t>(steps) + 1);
  for (std::int64_t k = 0; k <= steps; ++k) {
    std::int64_t count = first_count + k * step_count;  // between FROM and TO: no overflow
    double PD = nearest_double(count < 0, count < 0 ? -count : count, place);
    if (!std::isfinite(PD)) {
      error = say(phrase::sweep_not_finite);
      return std::nullopt;
    }
    demands.push_back(PD);
  }
  return demands;
}

std::optional<std::vector<double>> load_curve_of(std::string_view text, std::string& error) {
  // A spreadsheet's export may begin with a byte-order mark.
  constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
  if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
  std::vector<double> demands;
  std::optional<std::size_t> column;  // the PD column of a table
  std::size_t columns = 1;            // the columns of its header
  // A table whose header is separated by ';' (a spreadsheet's export where
  // the comma is the decimal point) has its fields separated by ';' and
  // its numbers written with a decimal comma.
  char separator = ',';
  bool first_line = true;
  std::size_t number = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // What is wrong with this line, said with its number.
    auto at_line = [&](const std::string& what) {
      error = say(phrase::load_curve_line, {std::to_string(number), what});
      return std::nullopt;
    };
    if (line.size() > longest_input_record) {
      return at_line(say(phrase::load_curve_line_too_long, {std::to_string(longest_input_record)}));
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (first_line && line.find(';') != std::string_view::npos) separator = ';';
    std::vector<std::string_view> fields;
    for (std::size_t from = 0;;) {
      std::size_t cut = line.find(separator, from);
      std::string_view field = line.substr(from, cut - from);
      while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
      while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
      if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        field = field.substr(1, field.size() - 2);
      }
      fields.push_back(field);
      if (cut == std::string_view::npos) break;
      from = cut + 1;
    }
    if (first_line && (fields.size() > 1 || !demand_of(fields.front(), error))) {
      // A header: the column named PD holds the demands.
      for (std::size_t at = 0; at < fields.size(); ++at) {
        if (fields[at] != "PD") continue;
        if (column) {
          return at_line(say(phrase::load_curve_PD_twice,
                             {std::to_string(*column + 1), std::to_string(at + 1)}));
        }
        column = at;
      }
      if (!column) {
        return at_line(say(phrase::load_curve_needs_PD_column));
      }
      columns = fields.size();
      first_line = false;
      continue;
    }
    first_line = false;
    std::size_t at = column.value_or(0);
    if (!column && fields.size() > 1) {
      return at_line(say(phrase::load_curve_one_demand_per_line));
    }
    if (fields.size() > columns) {
      // A number written with a decimal comma in a table separated by commas.
      return at_line(say(
          separator == ',' ? phrase::load_curve_fields_decimal_comma : phrase::load_curve_fields,
          {std::to_string(fields.size()), std::to_string(columns)}));
    }
    if (at >= fields.size()) {
      return at_line(say(phrase::load_curve_no_PD_value));
    }
    std::string value(fields[at]);
    if (separator == ';') std::ranges::replace(value, ',', '.');
    std::optional<double> PD = demand_of(value, error);
    if (!PD) {
      return at_line(error);
    }
    if (demands.size() == max_demands) {
      return at_line(say(phrase::load_curve_demands, {std::to_string(max_demands)}));
    }
    demands.push_back(*PD);
  }
  if (demands.empty()) {
    error = say(phrase::load_curve_no_demand);
    return std::nullopt;
  }
  return demands;
}

}  // namespace zav
