#pragma once
// The check of a statement's format text against the types of its items,
// made while the program compiles. It parses the text with the engine's own
// parser and walks it as the statement will, reversion included; a fault
// stops the build at the line below that names it.
#include <array>
#include <cstddef>
#include <string_view>

#include "io/data_transfer.h"
#include "io/format_cursor.h"
#include "io/format_parser.h"

namespace zav {

namespace format_checking {

// Never defined: reaching it while the compiler evaluates a check is the
// compile error, shown with the message of the line that called it. Each
// message stays on the line of its call, however long: some compilers show
// that one line and no more.
void format_text_rejected(const char* message);

enum class walk_fault {
  integer_descriptor_given_real,
  integer_descriptor_given_character,
  real_descriptor_given_integer,
  real_descriptor_given_character,
  exp_descriptor_needs_digits,
  constant_in_input,
  exhausted,
  insufficient,
};

// Each message stays on the line of its call: some compilers show only that
// line of a failed constant evaluation.
// clang-format off
consteval void reject(format_fault fault) {
  switch (fault) {
    case format_fault::missing_left_parenthesis:
      return format_text_rejected("Missing initial left parenthesis in format");
    case format_fault::unexpected_element:
      return format_text_rejected("Unexpected element in format");
    case format_fault::unexpected_end:
      return format_text_rejected("Unexpected end of format string");
    case format_fault::unterminated_constant:
      return format_text_rejected("Unterminated character constant in format");
    case format_fault::integer_too_large:
      return format_text_rejected("Integer too large in format");
    case format_fault::zero_repeat:
      return format_text_rejected("Zero repeat count in format");
    case format_fault::nested_too_deeply:
      return format_text_rejected("Groups nested too deeply in format");
    case format_fault::zero_text_width:
      return format_text_rejected("Zero width in format descriptor");
    case format_fault::positive_width_required:
      return format_text_rejected("Positive width required in format");
    case format_fault::period_required:
      return format_text_rejected("Period required in format: F and E need a width and digits, Fw.d");
    case format_fault::digits_required:
      return format_text_rejected("Nonnegative width required in format");
    case format_fault::none:
      return;
  }
}

consteval void reject(walk_fault fault) {
  switch (fault) {
    case walk_fault::integer_descriptor_given_real:
      return format_text_rejected("Expected INTEGER for the item of an I descriptor, got REAL");
    case walk_fault::integer_descriptor_given_character:
      return format_text_rejected("Expected INTEGER for the item of an I descriptor, got CHARACTER");
    case walk_fault::real_descriptor_given_integer:
      return format_text_rejected("Expected REAL for the item of an F or E descriptor, got INTEGER");
    case walk_fault::real_descriptor_given_character:
      return format_text_rejected("Expected REAL for the item of an F or E descriptor, got CHARACTER");
    case walk_fault::exp_descriptor_needs_digits:
      return format_text_rejected("Precision not greater than zero in format specifier 'E' or 'D'");
    case walk_fault::constant_in_input:
      return format_text_rejected("Constant string in input format");
    case walk_fault::exhausted:
      return format_text_rejected("Exhausted data descriptors in format");
    case walk_fault::insufficient:
      return format_text_rejected("Insufficient data descriptors in format for the items");
  }
}
// clang-format on

consteval void check_descriptor(const format_node& node, item_type item,
                                transfer_direction direction) {
  bool character = item == item_type::character;
  if (node.kind == node_kind::int_field && item != item_type::integer4) {
    return reject(character ? walk_fault::integer_descriptor_given_character
                            : walk_fault::integer_descriptor_given_real);
  }
  bool real_field = node.kind == node_kind::fixed_field || node.kind == node_kind::exp_field;
  if (real_field && (character || item == item_type::integer4)) {
    return reject(character ? walk_fault::real_descriptor_given_character
                            : walk_fault::real_descriptor_given_integer);
  }
  if (node.kind == node_kind::exp_field && node.digits == 0 &&
      direction == transfer_direction::write) {
    reject(walk_fault::exp_descriptor_needs_digits);
  }
}

// Walks as the statement does: up to the next data descriptor when no item
// waits, or through the descriptor that edits `item` and on to the next.
consteval void walk(const parsed_format& format, format_cursor& cursor, const item_type* item,
                    transfer_direction direction) {
  for (;;) {
    int next = next_format_node(format, cursor);
    if (next == exhausted_format) return reject(walk_fault::exhausted);
    if (next < 0) {
      if (item != nullptr) reject(walk_fault::insufficient);
      return;
    }
    const format_node& node = format.nodes[static_cast<std::size_t>(next)];
    if (is_data_descriptor(node.kind)) {
      if (item == nullptr) return push_back_node(cursor, next);
      check_descriptor(node, *item, direction);
      item = nullptr;
      continue;
    }
    bool literal = node.kind == node_kind::literal || node.kind == node_kind::literal_run;
    if (literal && direction == transfer_direction::read) {
      return reject(walk_fault::constant_in_input);
    }
    if (node.kind == node_kind::stop && item == nullptr) return;
  }
}

template <std::size_t Count>
consteval void check_format(std::string_view text, const std::array<item_type, Count>& items,
                            transfer_direction direction) {
  parsed_format format;
  format_error error;
  if (!parse_format_into(text, format, error)) return reject(error.fault);
  format_cursor cursor;
  cursor.start();
  walk(format, cursor, nullptr, direction);
  for (const item_type& item : items) walk(format, cursor, &item, direction);
}

}  // namespace format_checking

}  // namespace zav
