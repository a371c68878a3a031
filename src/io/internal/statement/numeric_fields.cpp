/*
 * Reads I, F and E input fields into the statement's items. The text comes from take_field in the
 * unit's field, is converted according to the node's kind and the item's type, and a conversion
 * error becomes the statement's failure.
 */
#include "io/internal/statement/numeric_fields.h"

#include "io/internal/statement/input_record.h"
#include "io/internal/statement/transfer_failure.h"
#include "io/internal/units/io_unit.h"
#include "io/read_number.h"

namespace zav {

namespace {

statement_fault read_fault(read_status status) {
  switch (status) {
    case read_status::bad_integer:
      return statement_fault::bad_integer;
    case read_status::integer_overflow:
      return statement_fault::integer_overflow;
    default:
      // Covers each remaining status, so the caller must sort out ok first.
      return statement_fault::bad_real;
  }
}

// Straight into the item, which a failed read leaves as it was.
read_status read_real(const data_transfer& transfer, int digits, const statement_item& item) {
  if (item.type == item_type::real4) {
    return read_real_field(transfer.unit->field, digits, *static_cast<float*>(item.target));
  }
  return read_real_field(transfer.unit->field, digits, *static_cast<double*>(item.target));
}

}  // namespace

void read_numeric_field(data_transfer& transfer, const format_node& node,
                        const statement_item& item) {
  // On false, take_field has already raised the failure; the item is untouched.
  if (!take_field(transfer, node.width)) return;
  read_status status =
      node.kind == node_kind::int_field
          ? read_integer_field(transfer.unit->field, *static_cast<std::int32_t*>(item.target))
          : read_real(transfer, node.digits, item);
  if (status == read_status::ok) return;
  raise_failure(transfer, read_fault(status));
  // Leaves the rest of the bad record behind, so the next read starts on the following one.
  skip_to_record_end(transfer);
}

}  // namespace zav
