/*
 * Moves character items between a statement and its unit. Output goes into the unit's record,
 * which is handed on when the statement finishes; input arrives through the unit's field, refilled
 * for each item. Both formatted directions share one width rule.
 */
#include "io/internal/statement/text_fields.h"

#include <cstring>

#include "io/internal/statement/input_record.h"
#include "io/internal/statement/transfer_failure.h"
#include "io/internal/units/io_unit.h"

namespace zav {

namespace {

// A negative width means the descriptor leaves it to the item, so the field is as wide as the
// item.
std::size_t field_width(const format_node& node, const statement_item& item) {
  return node.width < 0 ? item.length : static_cast<std::size_t>(node.width);
}

}  // namespace

void write_text_field(data_transfer& transfer, const format_node& node,
                      const statement_item& item) {
  std::size_t width = field_width(node, item);
  const char* text = static_cast<const char*>(item.source);
  record_buffer& record = transfer.unit->record;
  // A narrow field keeps the leftmost characters: HELLO in width 3 gives HEL, in width 7 two
  // blanks and HELLO.
  if (width < item.length) {
    record.append(text, width);
  } else {
    record.append(width - item.length, ' ');
    record.append(text, item.length);
  }
}

void read_text_field(data_transfer& transfer, const format_node& node, const statement_item& item) {
  // Commas are data in a text field. The flag goes back on before the failure check, so no exit
  // leaves it off.
  transfer.comma_terminates = false;
  bool taken = take_field(transfer, static_cast<int>(field_width(node, item)));
  transfer.comma_terminates = true;
  if (!taken) return;
  const std::string& field = transfer.unit->field;
  char* target = static_cast<char*>(item.target);
  // Input keeps the rightmost characters: ABCDE into length 3 stores CDE, while AB into length 4
  // is padded with two blanks.
  if (field.size() > item.length) {
    std::memcpy(target, field.data() + field.size() - item.length, item.length);
  } else {
    std::memcpy(target, field.data(), field.size());
    std::memset(target + field.size(), ' ', item.length - field.size());
  }
}

void list_formatted_write(data_transfer& transfer, const statement_item& item) {
  bool character = item.type == item_type::character;
  if (!character) {
    return raise_failure(transfer, statement_fault::list_directed_numbers);
  }
  record_buffer& record = transfer.unit->record;
  if (transfer.first_item || !transfer.last_item_was_character) record.push_back(' ');
  transfer.first_item = false;
  transfer.last_item_was_character = true;
  record.append(static_cast<const char*>(item.source), item.length);
}

}  // namespace zav
