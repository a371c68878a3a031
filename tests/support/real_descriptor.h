#pragma once
// An F or E data descriptor of the output editors, and the field the engine
// writes for it.
#include <string>

#include "io/internal/edit/write_number.h"

namespace zav::testing {

enum class real_kind { fixed, exponent };

struct real_descriptor {
  real_kind kind;
  int w;
  int d;
};

constexpr real_descriptor F(int w, int d) { return {real_kind::fixed, w, d}; }
constexpr real_descriptor E(int w, int d) { return {real_kind::exponent, w, d}; }

// "F10.4", "E12.6".
inline std::string name_of(real_descriptor descriptor) {
  std::string name(1, descriptor.kind == real_kind::fixed ? 'F' : 'E');
  name.append(std::to_string(descriptor.w)).append(1, '.').append(std::to_string(descriptor.d));
  return name;
}

// The w characters the engine's editor writes for `value`.
inline std::string edit_real(real_descriptor descriptor, double value, bool negative_zero_sign) {
  std::string field(static_cast<std::size_t>(descriptor.w), '?');
  if (descriptor.kind == real_kind::fixed) {
    write_fixed_field(field.data(), descriptor.w, descriptor.d, value, negative_zero_sign);
  } else {
    write_exp_field(field.data(), descriptor.w, descriptor.d, value, negative_zero_sign);
  }
  return field;
}

}  // namespace zav::testing
