/*
 * Drives a data transfer statement from start to finish. Starting it finds and checks the unit,
 * settles the format and runs it as far as the first data descriptor; each item then resumes the
 * walk, or goes to list-directed output when there is no format. Finishing hands over the written
 * record or skips the rest of the one being read. The outcome in the shared state steers all of
 * this: once it is no longer ok, later items and the closing record work are passed over.
 */
#include "io/internal/statement/transfer.h"

#include <memory>
#include <string>

#include "io/internal/format/format_parser.h"
#include "io/internal/statement/formatted_transfer.h"
#include "io/internal/statement/input_record.h"
#include "io/internal/statement/text_fields.h"
#include "io/internal/statement/transfer_access.h"
#include "io/internal/statement/transfer_failure.h"
#include "io/internal/units/engine_startup.h"
#include "io/internal/units/unit_table.h"

namespace zav {

namespace {

// Tests for a missing unit first, because the later tests read the unit. The first failed test
// raises its failure and stops the rest.
bool check_unit(data_transfer& transfer) {
  io_unit* unit = transfer.unit;
  if (unit == nullptr) {
    raise_failure(transfer, statement_fault::unit_not_connected);
    return false;
  }
  bool reading = transfer.direction == transfer_direction::read;
  if (reading && unit->action == unit_action::write) {
    raise_failure(transfer, statement_fault::read_on_write_unit);
    return false;
  }
  if (!reading && unit->action == unit_action::read) {
    raise_failure(transfer, statement_fault::write_on_read_unit);
    return false;
  }
  // Applies to both directions: once a unit is past its end, a write is refused just as a read is.
  if (unit->end == end_state::past_end) {
    raise_failure(transfer, statement_fault::after_end_of_file);
    return false;
  }
  return true;
}

// The parsed format for the statement: from the unit's cache, or parsed
// anew. A format with literals belongs to the statement alone, parsed into
// the unit's statement format; one without literals is kept in the cache.
bool obtain_format(data_transfer& transfer, std::string_view text) {
  io_unit& unit = *transfer.unit;
  if (const parsed_format* cached = unit.formats.find(text)) {
    transfer.format = &cached->view;
    return true;
  }
  format_error error;
  if (!parse_format_into(text, unit.statement_format, error)) {
    // A text that fails to parse also empties the unit's cache, so formats used before it are
    // parsed again at their next use.
    unit.formats.clear();
    raise_failure(transfer, failure_family::error, format_error_report(text, error));
    return false;
  }
  transfer.format = &unit.statement_format.view;
  if (!unit.statement_format.has_literal) {
    // The cache gets its own copy, because the next parse on this unit reuses statement_format.
    // The statement then walks the cached copy.
    transfer.format =
        &unit.formats.keep(text, std::make_unique<parsed_format>(unit.statement_format))->view;
  }
  return true;
}

// Starts a statement up to its format: the unit and its checks.
void connect_statement(data_transfer& transfer, int unit_number, transfer_direction direction,
                       bool has_error_branch, const statement_location& where) {
  transfer.unit_number = unit_number;
  transfer.unit = units().find(unit_number);
  transfer.direction = direction;
  transfer.where = where;
  transfer.has_error_branch = has_error_branch;
  transfer.negative_zero_sign = options().negative_zero_sign;
  // The state is filled in before this point because raise_failure reads the unit, the location
  // and the error branch. After a fatal failure the statement starts out as fatal, so its items
  // and its finish do nothing.
  if (engine_run_ended()) {
    transfer.outcome = transfer_outcome::fatal;
    return;
  }
  if (check_unit(transfer) && direction == transfer_direction::write) {
    // A write that failed midway never reaches finish_write and can leave text in the record;
    // clearing it keeps that text out of this statement's output.
    transfer.unit->record.clear();
  }
}

// Runs the format up to its first data descriptor.
void begin_walk(data_transfer& transfer) {
  transfer.cursor.start();
  formatted_transfer(transfer, nullptr);
}

void finish_write(data_transfer& transfer) {
  io_unit& unit = *transfer.unit;
  // A skip still pending when the statement ends is dropped and does not reach the record.
  transfer.pending_skip = 0;
  // A record held open goes out without CR LF, so the next output continues on the same line.
  bool accepted = transfer.record_held_open ? unit.hand_over_record() : unit.end_record();
  // The cut comes after the record is accepted, since the file is cut at the position the stream
  // has then reached.
  if (accepted) accepted = unit.cut_if_first_write();
  if (!accepted) raise_stream_failure(transfer);
}

void transfer_statement_item(data_transfer& transfer, const statement_item& item) {
  // Items after a failure are neither counted nor transferred, so the caller may go on handing
  // them over.
  if (transfer.outcome != transfer_outcome::ok) return;
  ++transfer.item_count;
  if (transfer.format != nullptr) {
    formatted_transfer(transfer, &item);
  } else {
    list_formatted_write(transfer, item);
  }
}

}  // namespace

transfer_statement start_transfer(int unit_number, transfer_direction direction,
                                  std::optional<std::string_view> format, bool has_error_branch,
                                  const statement_location& where) {
  transfer_statement statement;
  data_transfer& transfer = transfer_access::state(statement);
  connect_statement(transfer, unit_number, direction, has_error_branch, where);
  if (transfer.outcome != transfer_outcome::ok) return statement;
  // With no format text, transfer.format stays unset, and that is what sends each item to
  // list-directed output. Reading has no such form and fails here, before any item.
  if (!format) {
    if (direction == transfer_direction::read) {
      raise_failure(transfer, statement_fault::list_directed_input);
    }
    return statement;
  }
  if (obtain_format(transfer, *format)) begin_walk(transfer);
  return statement;
}

transfer_statement start_transfer(int unit_number, transfer_direction direction,
                                  const format_view& compiled, bool has_error_branch,
                                  const statement_location& where) {
  transfer_statement statement;
  data_transfer& transfer = transfer_access::state(statement);
  connect_statement(transfer, unit_number, direction, has_error_branch, where);
  if (transfer.outcome != transfer_outcome::ok) return statement;
  // Only the address is kept, so the compiled format must outlive the statement up to
  // finish_transfer.
  transfer.format = &compiled;
  begin_walk(transfer);
  return statement;
}

void transfer_item(transfer_statement& statement, const output_item& item) {
  data_transfer& transfer = transfer_access::state(statement);
  // An output item has no target to store into, so a read refuses it. If the statement has already
  // failed, the call falls through and the item is ignored.
  if (transfer.direction == transfer_direction::read && transfer.outcome == transfer_outcome::ok) {
    return raise_failure(transfer, statement_fault::read_only_item);
  }
  transfer_statement_item(transfer, {item.type, item.length, item.address, nullptr});
}

void transfer_item(transfer_statement& statement, const input_item& item) {
  // Source and target are the same address, which lets an input item serve a write statement as
  // well.
  transfer_statement_item(transfer_access::state(statement),
                          {item.type, item.length, item.address, item.address});
}

transfer_outcome finish_transfer(transfer_statement& statement) {
  data_transfer& transfer = transfer_access::state(statement);
  if (transfer.outcome == transfer_outcome::ok) {
    if (transfer.direction == transfer_direction::write) {
      finish_write(transfer);
    } else {
      // Whatever the items left unread in the record is passed over, so the next read starts on a
      // new record.
      skip_to_record_end(transfer);
    }
  }
  // The format may lie in the unit's cache or its reused storage, so the pointer is not kept
  // beyond the statement.
  transfer.format = nullptr;
  return transfer.outcome;
}

}  // namespace zav
