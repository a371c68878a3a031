#pragma once
// I, F and E fields of a statement: the walk's side of the numeric editors.
#include "io/internal/edit/write_number.h"
#include "io/internal/statement/data_transfer.h"
#include "io/internal/statement/transfer_items.h"
#include "io/internal/units/io_unit.h"

namespace zav {

// Edits the item into the next node.width characters of the record. Inline:
// the walk calls it for every numeric item of every record.
inline void write_numeric_field(data_transfer& transfer, const format_node& node,
                                const statement_item& item) {
  char* field = transfer.unit->record.extend(static_cast<std::size_t>(node.width));
  if (node.kind == node_kind::int_field) {
    return write_integer_field(field, node.width, *static_cast<const std::int32_t*>(item.source));
  }
  const double value = item.type == item_type::real4 ? *static_cast<const float*>(item.source)
                                                     : *static_cast<const double*>(item.source);
  if (node.kind == node_kind::fixed_field) {
    return write_fixed_field(field, node.width, node.digits, value, transfer.negative_zero_sign);
  }
  write_exp_field(field, node.width, node.digits, value, transfer.negative_zero_sign);
}
void read_numeric_field(data_transfer& transfer, const format_node& node,
                        const statement_item& item);

}  // namespace zav
