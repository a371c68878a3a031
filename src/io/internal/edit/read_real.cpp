// Fw.d editing into a real item of 8 or 4 bytes. The field is rewritten as
// plain decimal text (sign, mantissa with its point, decimal exponent) and
// that text is converted once, straight to the item's width, by the C
// library's correctly rounded conversion, so every digit of the field takes
// part in the one rounding. A 4-byte item is not narrowed from the 8-byte
// value: that second rounding can fall on the wrong side of a value halfway
// between two floats.
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "io/read_number.h"
#include "io/text_scan.h"

namespace zav {
namespace {

// Exponent magnitudes are held at this ceiling instead of growing without
// bound. Even after d is subtracted, a value this far out of range cannot be
// brought back by the leading or trailing zeros of any field that fits in
// memory, so the conversion still tells infinity from zero correctly.
constexpr std::int64_t exponent_ceiling = 1'000'000'000'000'000;

// Exponents are written with at least this many digits ("e-0003").
constexpr std::size_t exponent_digits = 4;

// Characters the rewritten text may hold beyond the field's own: the sign,
// a "0" before the point, "e-" with up to 16 exponent digits, and the
// terminator.
constexpr std::size_t added_characters = 21;

// Fields up to this long are rewritten in a buffer on the stack.
constexpr std::size_t local_capacity = 96;

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char to_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool is_exponent_letter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

bool starts_special_word(char c) {
  const char lower = to_lower(c);
  return lower == 'i' || lower == 'n';
}

char take(std::string_view& rest) {
  const char c = rest.front();
  rest.remove_prefix(1);
  return c;
}

// Takes an optional "+" or "-"; true when it was "-".
bool take_sign(std::string_view& rest) {
  if (rest.empty() || (rest.front() != '+' && rest.front() != '-')) return false;
  return take(rest) == '-';
}

// ---- infinity and NaN words ----

bool is_nan_payload(std::string_view word) {
  if (word.size() < 5 || !word.starts_with("nan(") || !word.ends_with(')')) return false;
  for (const char c : word.substr(4, word.size() - 5)) {
    if (!is_letter(c) && !is_digit(c)) return false;
  }
  return true;
}

// The rest of the field from its first letter: a word that ends at the first
// blank (what follows that blank is not looked at). A blank inside the
// parentheses of a NaN word cuts the word short, which leaves it bad.
template <class real>
std::optional<real> read_special_word(std::string_view rest, bool negative) {
  std::string word(rest.substr(0, rest.find(' ')));
  for (char& c : word) c = to_lower(c);
  if (word == "inf" || word == "infinity") {
    const real infinity = std::numeric_limits<real>::infinity();
    return negative ? -infinity : infinity;
  }
  if (word == "nan" || is_nan_payload(word)) return std::numeric_limits<real>::quiet_NaN();
  return std::nullopt;
}

// ---- decimal fields ----

// Converts plain decimal text (always with "." as its point; the program
// never leaves the "C" locale) to the nearest double or float, ties to even,
// subnormals kept. A value out of range comes back as infinity or as zero or
// a subnormal, with errno set to ERANGE; that is no failure here, so errno is
// put back.
template <class real>
real convert_decimal_text(const char* text) {
  const int saved_errno = errno;
  real value;
  if constexpr (std::is_same_v<real, float>) {
    value = std::strtof(text, nullptr);
  } else {
    value = std::strtod(text, nullptr);
  }
  errno = saved_errno;
  return value;
}

// The mantissa as it is rewritten: sign, digits and point, then the
// exponent. Short fields, the usual ones, are rewritten on the stack.
class mantissa_text {
 public:
  mantissa_text(bool negative, std::size_t field_size) {
    std::size_t capacity = field_size + added_characters;
    if (capacity > local_.size()) {
      heap_.resize(capacity);
      text_ = heap_.data();
    }
    if (negative) put('-');
  }

  void add_digit(char digit) {
    put(digit);
    has_digit_ = true;
  }

  // False for a second point.
  bool add_point() {
    if (has_point_) return false;
    if (!has_digit_) put('0');  // a point alone is no number: "-." reads as -0.0
    put('.');
    has_point_ = true;
    return true;
  }

  bool has_point() const { return has_point_; }
  bool has_digit() const { return has_digit_; }

  // The value of the mantissa times ten to `exponent`. Without any digit or
  // point the text holds no digit at all, and its value is +0.0. A point
  // without fraction digits ("5.") needs no "0" after it for the conversion.
  template <class real>
  real value(std::int64_t exponent) {
    if (!has_digit_ && !has_point_) return 0;
    return convert_decimal_text<real>(text(exponent).data());
  }

  // The mantissa times ten to `exponent` as plain decimal text, followed by
  // a terminator.
  std::string_view text(std::int64_t exponent) {
    if (exponent != 0) put_exponent(exponent);
    text_[size_] = '\0';
    return {text_, size_};
  }

 private:
  void put(char c) { text_[size_++] = c; }

  // "e", a "-" when negative, and the magnitude with at least four digits.
  // Magnitudes past 9999 keep all their digits.
  void put_exponent(std::int64_t exponent) {
    put('e');
    if (exponent < 0) put('-');
    std::uint64_t magnitude = static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent);
    char digits[20];
    std::size_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude > 0);
    for (std::size_t zeros = count; zeros < exponent_digits; ++zeros) put('0');
    while (count > 0) put(digits[--count]);
  }

  std::array<char, local_capacity> local_;
  std::string heap_;
  char* text_ = local_.data();
  std::size_t size_ = 0;
  bool has_point_ = false;
  bool has_digit_ = false;
};

// The characters after the exponent's sign: at least one must be there;
// blanks count for nothing, digits make the magnitude, anything else is bad.
std::optional<std::int64_t> read_exponent_digits(std::string_view rest, bool negative) {
  if (rest.empty()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (const char c : rest) {
    if (c == ' ') continue;
    if (!is_digit(c)) return std::nullopt;
    magnitude = magnitude < exponent_ceiling / 10 ? magnitude * 10 + (c - '0') : exponent_ceiling;
  }
  return negative ? -magnitude : magnitude;
}

// The exponent part after its letter: blanks, an optional sign, the digits.
std::optional<std::int64_t> read_exponent_after_letter(std::string_view rest) {
  skip_leading_spaces(rest);
  const bool negative = take_sign(rest);
  return read_exponent_digits(rest, negative);
}

// The field from its first character after the sign into `mantissa`:
// mantissa, then an optional exponent part. Gives the power of ten the
// mantissa is scaled by, the implied point applied when the mantissa has no
// point of its own; nothing for a bad field.
std::optional<std::int64_t> rewrite_decimal(std::string_view rest, int d, mantissa_text& mantissa) {
  std::optional<std::int64_t> exponent = 0;
  while (!rest.empty()) {
    const char c = take(rest);
    if (c == ' ') continue;
    if (is_digit(c)) {
      mantissa.add_digit(c);
    } else if (c == '.') {
      if (!mantissa.add_point()) return std::nullopt;
    } else if (is_exponent_letter(c)) {
      exponent = read_exponent_after_letter(rest);
      break;
    } else if (c == '+' || c == '-') {
      exponent = read_exponent_digits(rest, c == '-');
      break;
    } else {
      return std::nullopt;
    }
  }
  if (!exponent) return std::nullopt;
  return mantissa.has_point() ? *exponent : *exponent - d;
}

template <class real>
std::optional<real> read_decimal(std::string_view rest, int d, bool negative) {
  mantissa_text mantissa(negative, rest.size());
  std::optional<std::int64_t> exponent = rewrite_decimal(rest, d, mantissa);
  if (!exponent) return std::nullopt;
  return mantissa.value<real>(*exponent);
}

template <class real>
read_status read_real_item(std::string_view field, int d, real& item) {
  skip_leading_spaces(field);
  const bool negative = take_sign(field);
  skip_leading_spaces(field);
  if (field.empty()) {  // empty, blank, or a sign alone: +0.0
    item = 0;
    return read_status::ok;
  }
  const std::optional<real> value = starts_special_word(field.front())
                                        ? read_special_word<real>(field, negative)
                                        : read_decimal<real>(field, d, negative);
  if (!value) return read_status::bad_real;
  item = *value;
  return read_status::ok;
}

}  // namespace

read_status read_real_field(std::string_view field, int d, double& item) {
  return read_real_item(field, d, item);
}

read_status read_real_field(std::string_view field, int d, float& item) {
  return read_real_item(field, d, item);
}

std::optional<std::string> decimal_text_of_field(std::string_view field, int d) {
  skip_leading_spaces(field);
  const bool negative = take_sign(field);
  skip_leading_spaces(field);
  if (!field.empty() && starts_special_word(field.front())) return std::nullopt;
  mantissa_text mantissa(negative, field.size());
  std::optional<std::int64_t> exponent = rewrite_decimal(field, d, mantissa);
  if (!exponent || !mantissa.has_digit()) return std::nullopt;
  return std::string(mantissa.text(*exponent));
}

}  // namespace zav
