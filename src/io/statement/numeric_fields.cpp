/*
 * Reads one numeric field of a statement: take_field leaves its characters in the unit's field,
 * the editor for the node's kind stores the value in the item, and a bad value becomes a failure
 * of the transfer.
 */
#include "io/statement/numeric_fields.h"

#include "io/edit/read_number.h"
#include "io/statement/input_record.h"
#include "io/statement/transfer_failure.h"
#include "io/units/io_unit.h"

namespace zav {

namespace {

const char* read_failure_message(read_status status) {
  switch (status) {
    case read_status::bad_integer:
      return "Bad value during integer read";
    case read_status::integer_overflow:
      return "Value overflowed during integer read";
    default:
      return "Bad value during floating point read";
  }
}

// Straight into the item, which a failed read leaves as it was.
read_status read_real(const data_transfer& transfer, int digits, const statement_item& item) {
  // Every type but real4 is handled as a double, so the item must already match the node.
  if (item.type == item_type::real4) {
    return read_real_field(transfer.unit->field, digits, *static_cast<float*>(item.target));
  }
  return read_real_field(transfer.unit->field, digits, *static_cast<double*>(item.target));
}

}  // namespace

void read_numeric_field(data_transfer& transfer, const format_node& node,
                        const statement_item& item) {
  if (!take_field(transfer, node.width)) return;
  read_status status =
      node.kind == node_kind::int_field
          ? read_integer_field(transfer.unit->field, *static_cast<std::int32_t*>(item.target))
          : read_real(transfer, node.digits, item);
  if (status == read_status::ok) return;
  // This comes back only when the statement has an error branch. The rest of the record is then
  // passed over here, because finish_transfer does so only while the outcome is ok.
  raise_failure(transfer, failure_family::error, read_failure_message(status));
  skip_to_record_end(transfer);
}

}  // namespace zav
