#pragma once
// One data transfer statement, from start_transfer to finish_transfer: the
// statement's items and the state it carries from one item to the next.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "io/format_cursor.h"
#include "io/item_type.h"
#include "io/outcome.h"
#include "runtime/fatal.h"

namespace zav {

struct io_unit;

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

struct data_transfer {
  io_unit* unit = nullptr;
  int unit_number = 0;
  transfer_direction direction = transfer_direction::write;
  statement_location where;
  bool has_error_branch = false;
  // A negative value that shows only zeros keeps its minus sign.
  bool negative_zero_sign = false;
  const format_view* format = nullptr;  // nullptr: list-directed
  format_cursor cursor;
  int item_count = 0;
  bool record_held_open = false;
  std::int64_t pending_skip = 0;
  // Read statements.
  int record_end_seen = 0;  // 0, or the terminator characters consumed (1 or 2)
  bool comma_terminates = true;
  std::size_t record_characters_taken = 0;
  // List-directed output.
  bool first_item = true;
  bool last_item_was_character = false;
  transfer_outcome outcome = transfer_outcome::ok;
};

}  // namespace zav
