/*
 * Gives the kind, width, decimals and name of each field in the three sorts of data line. The
 * numbers come from walking the program's own formats at compile time, and the names are joined to
 * them at run time. A change of format therefore reaches the layouts by itself, while the item
 * lists and names here must be kept in the same order as the fields.
 */
#include "check/field_layout.h"

#include <array>
#include <cstddef>

#include "check/messages.h"
#include "dispatch/case_data.h"
#include "dispatch/case_reading.h"
#include "io/format_walk.h"

namespace zav::check {

namespace {

// Holds no name, since some names are only made at run time while these values are compile-time
// constants.
struct field_spec {
  field_kind kind = field_kind::integer;
  int width = 0;
  int digits = 0;
};

// The program's walk of a data line's format, as it reads the items: each
// descriptor it meets is the field of the next item.
template <std::size_t Count>
struct layout_handler : format_walk_handler {
  std::array<field_spec, Count> fields{};
  std::size_t taken = 0;

  constexpr void descriptor(const format_node& node) {
    field_kind kind = node.kind == node_kind::int_field ? field_kind::integer : field_kind::real;
    // A descriptor without decimals carries a negative count, stored as 0. The index moves on with
    // each descriptor, so fields land in item order.
    fields[taken++] = {kind, node.width, node.digits < 0 ? 0 : node.digits};
  }
  constexpr void fault(format_fault fault, int) const { format_checking::reject(fault); }
};

// Laid out while the checker compiles, from the program's own compiled
// format: a format that no longer fits the program's items stops the build.
template <std::size_t Count>
consteval std::array<field_spec, Count> fields_of(compiled_text text,
                                                  std::array<item_type, Count> items) {
  layout_handler<Count> handler;
  walk_items(*text.format, transfer_direction::read, items, handler);
  return handler.fields;
}

constexpr item_type integer = item_type::integer4;
constexpr item_type real = item_type::real8;

constexpr auto general_data_fields =
    fields_of(general_data_format, std::array{integer, integer, integer, real, real});
constexpr auto plant_line_fields =
    fields_of(plant_line_format, std::array{integer, real, real, real, real, real});
// A loss line is laid out at full length, with max_plants real fields, whatever the N of the case.
constexpr auto loss_line_fields = fields_of(loss_line_format, [] {
  std::array<item_type, max_plants> items;
  items.fill(real);
  return items;
}());

// Both arrays share Count and are paired by index, so a name in the wrong place would label
// another field.
template <std::size_t Count>
field_layout named(const std::array<field_spec, Count>& fields,
                   const std::array<std::string, Count>& names) {
  field_layout layout;
  for (std::size_t index = 0; index < Count; ++index) {
    const field_spec& field = fields[index];
    layout.push_back({field.kind, field.width, field.digits, names[index]});
  }
  return layout;
}

}  // namespace

const field_layout& general_data_layout() {
  // These names are fixed, so the layout is built on the first call and shared by later ones.
  static const field_layout layout =
      named(general_data_fields, {"N", "IUNIT", "MAXITE", "TOLE", "PD"});
  return layout;
}

field_layout plant_line_layout() {
  return named(plant_line_fields,
               {say(message::plant_number_name), "PGMIN", "PGMAX", "A", "B", "C"});
}

// Row 2 gives B(2,1), B(2,2) and so on; columns count from 1 and array places from 0.
field_layout loss_line_layout(int row) {
  std::array<std::string, max_plants> names;
  for (int column = 1; column <= max_plants; ++column) {
    names[static_cast<std::size_t>(column - 1)] =
        "B(" + std::to_string(row) + "," + std::to_string(column) + ")";
  }
  return named(loss_line_fields, names);
}

}  // namespace zav::check
