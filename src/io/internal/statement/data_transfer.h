#pragma once
// The state of one data transfer statement, from start_transfer to
// finish_transfer: what it carries from one item to the next. It is the
// engine's own; a caller holds it inside a transfer_statement.
#include <cstddef>
#include <cstdint>

#include "io/internal/format/format_cursor.h"
#include "io/internal/format/item_type.h"
#include "io/internal/statement/outcome.h"
#include "runtime/fatal.h"

namespace zav {

struct io_unit;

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
