#pragma once
// Numeric input editing: turns the characters of one Iw or Fw.d field into
// the value of a 4-byte integer item or a real item of 8 or 4 bytes.
#include <cstdint>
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

}  // namespace zav
