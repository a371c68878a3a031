#pragma once
// The one walk of a format: the nodes one after the other, matched against
// the statement's items, each told to a handler. The statement at run time,
// the check of the program's statements while it compiles, and anything
// that lays out or measures what a format writes are such handlers, so that
// what each node means, which item suits which descriptor and every fault
// of the walk are decided here alone.
//
// A handler has these members:
//   bool goes_on()                            false once the statement failed
//   void literal(const format_node&)          a literal to write
//   void literal_run(const format_view&, int) a group of literals only, by index
//   void skip(const format_node&)             nX
//   void record_end()                         "/", or reversion with an item waiting
//   void hold_record()                        "$"
//   void descriptor(const format_node&)       a data descriptor with the item it suits
//   void fault(format_fault, int position)    the walk cannot go on
#include <optional>
#include <span>

#include "io/internal/format/format_cursor.h"
#include "io/internal/format/format_fault.h"
#include "io/internal/format/item_type.h"

namespace zav {

// Whether a data descriptor can edit an item of type `item`: I needs an
// integer, F and E a real of either width, A takes any item. An E field
// without digits cannot be written.
constexpr format_fault descriptor_fault(const format_node& node, item_type item,
                                        transfer_direction direction) {
  bool character = item == item_type::character;
  switch (node.kind) {
    case node_kind::int_field:
      if (item == item_type::integer4) return format_fault::none;
      return character ? format_fault::integer_descriptor_given_character
                       : format_fault::integer_descriptor_given_real;
    case node_kind::fixed_field:
    case node_kind::exp_field:
      if (character) return format_fault::real_descriptor_given_character;
      if (item == item_type::integer4) return format_fault::real_descriptor_given_integer;
      if (node.kind == node_kind::exp_field && node.digits == 0 &&
          direction == transfer_direction::write) {
        return format_fault::exp_descriptor_needs_digits;
      }
      return format_fault::none;
    default:
      return format_fault::none;
  }
}

// Carries the format out up to the next data descriptor that needs an item
// (no item waiting), or through the descriptor that takes `item` and on to
// the next one. A walk that meets the end of the format with no item
// waiting leaves reversion pending in the cursor: the next item starts a
// new record.
template <class Handler>
constexpr void walk_format(const format_view& format, format_cursor& cursor,
                           transfer_direction direction, std::optional<item_type> item,
                           Handler& handler) {
  if (item && cursor.reversion_pending) {
    cursor.reversion_pending = false;
    handler.record_end();
  }
  const bool input = direction == transfer_direction::read;
  // Only a record end, a field read or a skip on input can make the
  // statement fail; the walk asks after those alone.
  if (!handler.goes_on()) return;
  for (;;) {
    const int next = take_format_node(format, cursor);
    if (next < 0) {
      const int text_end = static_cast<int>(format.text.size());
      if (next == exhausted_format) return handler.fault(format_fault::exhausted, text_end);
      if (item) handler.fault(format_fault::insufficient, text_end);
      return;
    }
    const format_node& node = format.nodes[next];
    switch (node.kind) {
      case node_kind::int_field:
      case node_kind::fixed_field:
      case node_kind::exp_field:
      case node_kind::text_field:
        // From its first data descriptor on, the format can revert.
        cursor.reversion_allowed = true;
        if (!item) return push_back_node(cursor, next);
        if (format_fault fault = descriptor_fault(node, *item, direction);
            fault != format_fault::none) {
          return handler.fault(fault, node.source_position);
        }
        handler.descriptor(node);
        item.reset();
        if (input && !handler.goes_on()) return;
        break;
      case node_kind::literal:
        if (input) return handler.fault(format_fault::constant_in_input, node.source_position);
        handler.literal(node);
        break;
      case node_kind::literal_run:
        if (input) {
          return handler.fault(format_fault::constant_in_input,
                               format.nodes[next + 1].source_position);
        }
        handler.literal_run(format, next);
        break;
      case node_kind::skip:
        handler.skip(node);
        if (input && !handler.goes_on()) return;
        break;
      case node_kind::slash:
        handler.record_end();
        if (!handler.goes_on()) return;
        break;
      case node_kind::dollar:
        handler.hold_record();
        break;
      case node_kind::stop:
        if (!item) {
          cursor.reversion_pending = true;
          return;
        }
        handler.record_end();
        if (!handler.goes_on()) return;
        break;
      case node_kind::group:
        break;
    }
  }
}

// The walk of a whole statement with items of these types, from the start
// of the format: what a check or a measure of the statement walks.
template <class Handler>
constexpr void walk_items(const format_view& format, transfer_direction direction,
                          std::span<const item_type> items, Handler& handler) {
  format_cursor cursor;
  cursor.start();
  walk_format(format, cursor, direction, std::nullopt, handler);
  for (const item_type& item : items) walk_format(format, cursor, direction, item, handler);
}

// A handler that only cares about some of the nodes: the others pass.
struct format_walk_handler {
  constexpr bool goes_on() const { return true; }
  constexpr void literal(const format_node&) {}
  constexpr void literal_run(const format_view&, int) {}
  constexpr void skip(const format_node&) {}
  constexpr void record_end() {}
  constexpr void hold_record() {}
  constexpr void descriptor(const format_node&) {}
};

}  // namespace zav
