#pragma once
// The items of a data transfer statement: as its caller hands them over,
// each a type, an address and a length, and as the walk and the editors
// take them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "io/internal/format/item_type.h"

namespace zav {

// An item an output statement edits: only read. A character item is
// `length` bytes, blank-padded, without terminator.
struct output_item {
  item_type type;
  const void* address;
  std::size_t length;
};

// An item an input statement stores into. It may also be written out.
struct input_item {
  item_type type;
  void* address;
  std::size_t length;

  constexpr operator output_item() const { return {type, address, length}; }
};

constexpr output_item integer_item(const std::int32_t& value) {
  return {item_type::integer4, &value, sizeof value};
}
constexpr output_item real_item(const double& value) {
  return {item_type::real8, &value, sizeof value};
}
constexpr output_item real_item(const float& value) {
  return {item_type::real4, &value, sizeof value};
}
constexpr output_item character_item(std::string_view text) {
  return {item_type::character, text.data(), text.size()};
}

constexpr input_item integer_item(std::int32_t& value) {
  return {item_type::integer4, &value, sizeof value};
}
constexpr input_item real_item(double& value) { return {item_type::real8, &value, sizeof value}; }
constexpr input_item real_item(float& value) { return {item_type::real4, &value, sizeof value}; }
constexpr input_item character_item(char* text, std::size_t length) {
  return {item_type::character, text, length};
}

// An item as the walk and the editors see it: output editing reads
// `source`; input editing stores into `target`, which an output item lacks.
struct statement_item {
  item_type type;
  std::size_t length;
  const void* source;
  void* target;
};

}  // namespace zav
