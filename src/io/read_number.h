#pragma once
// Numeric input editing: turns the characters of one Iw or Fw.d field into
// the value of a 4-byte integer item or a real item of 8 or 4 bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zav {

enum class read_status { ok, bad_integer, integer_overflow, bad_real };

// `field` holds the characters taken for the field (terminators and a terminating comma are
// never part of it; it may be shorter than w, or empty). On anything but ok the item is left
// unchanged.
read_status read_integer_field(std::string_view field, std::int32_t& item);
// A real field is rounded once, to the item's own width.
read_status read_real_field(std::string_view field, int d, double& item);
read_status read_real_field(std::string_view field, int d, float& item);

// The decimal number a real field holds, as read_real_field reads it, in
// one plain form: an optional "-", digits with an optional point, and "e"
// with a signed power of ten when it is not zero ("-1.5e0002" for
// "-1.5+2"). Nothing for a bad field, a word (infinity, NaN), or a field
// whose mantissa holds no digit (blank, a sign or a point alone, an
// exponent alone), which read_real_field reads as zero. For a reader that
// needs the digits as typed, not only the nearest binary value.
std::optional<std::string> decimal_text_of_field(std::string_view field, int d);

}  // namespace zav
