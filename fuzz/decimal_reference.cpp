#include "decimal_reference.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace zav::fuzzing {

namespace {

// Powers of ten beyond this are left undecided: the engine may treat them
// as out of range or as a bad value.
constexpr std::int64_t largest_decided_power = 9999;
// Digits stop counting at these caps, so that nothing overflows. An
// exponent that reaches its cap is left undecided (d, at most 2147483647,
// cannot bring it back within four digits); an integer that reaches its cap
// is out of range whatever its digits.
constexpr std::int64_t exponent_cap = 1'000'000'000'000'000;
constexpr std::int64_t integer_cap = 100'000'000'000'000'000;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void skip_blanks(std::string_view& rest) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
}

// An optional sign; true for "-".
bool take_sign(std::string_view& rest) {
  if (rest.empty() || (rest.front() != '+' && rest.front() != '-')) return false;
  bool negative = rest.front() == '-';
  rest.remove_prefix(1);
  return negative;
}

real_expectation expect(double value) { return {verdict::value, value}; }
real_expectation expect_bad() { return {verdict::bad, 0.0}; }
real_expectation undecided() { return {}; }

// The plain words only: "inf", "infinity", "nan", in any case, ended by a
// blank or by the field's end.
real_expectation special_word(std::string_view rest, bool negative) {
  std::string word;
  for (char c : rest.substr(0, rest.find(' '))) word += lower(c);
  double infinity = std::numeric_limits<double>::infinity();
  if (word == "inf" || word == "infinity") return expect(negative ? -infinity : infinity);
  if (word == "nan") return expect(std::numeric_limits<double>::quiet_NaN());
  return undecided();
}

// The digits after an exponent's sign: at least one character, blanks
// ignored, digits only. Nothing when the part is bad.
bool exponent_digits(std::string_view rest, bool negative, std::int64_t& exponent) {
  if (rest.empty()) return false;
  std::int64_t magnitude = 0;
  for (char c : rest) {
    if (c == ' ') continue;
    if (!is_digit(c)) return false;
    magnitude = magnitude < exponent_cap ? magnitude * 10 + (c - '0') : exponent_cap;
  }
  exponent = negative ? -magnitude : magnitude;
  return true;
}

struct decimal_parts {
  std::string digits;  // every digit of the mantissa, in order
  std::int64_t fraction_digits = 0;
  bool has_point = false;
  std::int64_t exponent = 0;  // as written, without d
};

// The mantissa, then an exponent part opened by a letter or by a sign.
bool split_decimal(std::string_view rest, decimal_parts& parts) {
  while (!rest.empty()) {
    char c = rest.front();
    rest.remove_prefix(1);
    if (c == ' ') continue;
    if (is_digit(c)) {
      parts.digits += c;
      if (parts.has_point) ++parts.fraction_digits;
    } else if (c == '.') {
      if (parts.has_point) return false;
      parts.has_point = true;
    } else if (lower(c) == 'e' || lower(c) == 'd') {
      skip_blanks(rest);
      bool negative = take_sign(rest);
      return exponent_digits(rest, negative, parts.exponent);
    } else if (c == '+' || c == '-') {
      return exponent_digits(rest, c == '-', parts.exponent);
    } else {
      return false;
    }
  }
  return true;
}

real_expectation decimal_value(const decimal_parts& parts, int d, bool negative) {
  if (parts.digits.empty()) {
    // No digit: a point alone reads as a zero of the field's sign; without
    // a point the text holds no number and gives +0.
    return expect(parts.has_point && negative ? -0.0 : 0.0);
  }
  if (parts.exponent >= exponent_cap || parts.exponent <= -exponent_cap) return undecided();
  std::int64_t written_power = parts.has_point ? parts.exponent : parts.exponent - d;
  if (written_power > largest_decided_power || written_power < -largest_decided_power) {
    return undecided();
  }
  std::int64_t power = parts.has_point ? written_power - parts.fraction_digits : written_power;
  std::string text = negative ? "-" : "";
  text += parts.digits;
  text += 'e';
  text += std::to_string(power);
  return expect(std::strtod(text.c_str(), nullptr));
}

}  // namespace

real_expectation expected_real_field(std::string_view field, int d) {
  skip_blanks(field);
  bool negative = take_sign(field);
  skip_blanks(field);
  if (field.empty()) return expect(0.0);
  char first = lower(field.front());
  if (first == 'i' || first == 'n') return special_word(field, negative);
  decimal_parts parts;
  if (!split_decimal(field, parts)) return expect_bad();
  return decimal_value(parts, d, negative);
}

integer_expectation expected_integer_field(std::string_view field) {
  skip_blanks(field);
  if (field.empty()) return {verdict::value, 0};
  bool has_sign = field.front() == '+' || field.front() == '-';
  bool negative = take_sign(field);
  if (has_sign && field.empty()) return {verdict::bad, 0};  // a sign that ends the field
  std::int64_t magnitude = 0;
  for (char c : field) {
    if (c == ' ') continue;
    if (!is_digit(c)) return {verdict::bad, 0};
    if (magnitude < integer_cap) magnitude = magnitude * 10 + (c - '0');
  }
  return {verdict::value, negative ? -magnitude : magnitude};
}

}  // namespace zav::fuzzing
