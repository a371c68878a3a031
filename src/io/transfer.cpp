/*
 * Carries out one READ or WRITE in three steps: start_transfer finds and checks the unit and
 * obtains the format, transfer_item handles one item per call, and finish_transfer completes the
 * record. The steps share a data_transfer, and once its outcome is no longer ok the later items
 * and the finish do nothing. Failures go through raise_failure, which either leaves the outcome
 * for the caller or ends the run.
 */
#include <string>

#include "io/data_transfer.h"
#include "io/format_parser.h"
#include "io/input_record.h"
#include "io/unit_table.h"

namespace zav {

// An item holds the address of the caller's variable, not a copy of it, so the variable must live
// until the item has been transferred.
io_item integer_item(std::int32_t& value) { return {item_type::integer4, &value, sizeof value}; }
io_item real_item(double& value) { return {item_type::real8, &value, sizeof value}; }
io_item real_item(float& value) { return {item_type::real4, &value, sizeof value}; }
io_item character_item(char* text, std::size_t length) {
  return {item_type::character, text, length};
}
// The output forms drop const so that both directions share one io_item. Code that handles a WRITE
// must therefore not store through the target.
io_item integer_item(const std::int32_t& value) {
  return integer_item(const_cast<std::int32_t&>(value));
}
io_item real_item(const double& value) { return real_item(const_cast<double&>(value)); }
io_item real_item(const float& value) { return real_item(const_cast<float&>(value)); }
io_item character_item(std::string_view text) {
  return character_item(const_cast<char*>(text.data()), text.size());
}

const char* type_name(item_type type) {
  switch (type) {
    case item_type::integer4:
      return "INTEGER";
    case item_type::real8:
    case item_type::real4:
      return "REAL";
    case item_type::character:
      return "CHARACTER";
  }
  return "CHARACTER";
}

// The first error stands and later failures are ignored. An error branch brings only errors back
// to the caller: an end of file ends the run even when the statement has one.
void raise_failure(data_transfer& transfer, failure_family family, std::string_view message) {
  if (transfer.outcome == transfer_outcome::error) return;
  bool end_of_file = family == failure_family::end_of_file;
  transfer.outcome = end_of_file ? transfer_outcome::end : transfer_outcome::error;
  if (!end_of_file && transfer.has_error_branch) return;
  std::string_view file_name = transfer.unit ? transfer.unit->trimmed_file_name() : "";
  fatal_failure(transfer.where, {transfer.unit_number, file_name}, message);
}

void raise_format_error(data_transfer& transfer, std::string_view message, int position) {
  std::string_view text = transfer.format ? transfer.format->text : std::string_view();
  raise_failure(transfer, failure_family::error,
                format_error_report(text, {std::string(message), position}));
}

void raise_stream_failure(data_transfer& transfer) {
  raise_failure(transfer, failure_family::error, transfer.unit->stream->failure_text());
}

namespace {

bool check_unit(data_transfer& transfer) {
  io_unit* unit = transfer.unit;
  if (unit == nullptr) {
    raise_failure(transfer, failure_family::error,
                  "Unit " + std::to_string(transfer.unit_number) + " is not connected");
    return false;
  }
  bool reading = transfer.direction == transfer_direction::read;
  if (reading && unit->action == unit_action::write) {
    raise_failure(transfer, failure_family::error, "Cannot read from file opened for WRITE");
    return false;
  }
  if (!reading && unit->action == unit_action::read) {
    raise_failure(transfer, failure_family::error, "Cannot write to file opened for READ");
    return false;
  }
  // Being past the end bars writing as well as reading.
  if (unit->end == end_state::past_end) {
    raise_failure(transfer, failure_family::error,
                  "Sequential READ or WRITE not allowed after EOF marker, possibly use REWIND "
                  "or BACKSPACE");
    return false;
  }
  return true;
}

// The parsed format for the statement: from the unit's cache, or parsed
// anew. A format with literals belongs to the statement alone, parsed into
// the unit's statement format; one without literals is kept in the cache.
bool obtain_format(data_transfer& transfer, std::string_view text) {
  io_unit& unit = *transfer.unit;
  transfer.format = unit.formats.find(text);
  if (transfer.format != nullptr) return true;
  format_error error;
  if (!parse_format_into(text, unit.statement_format, error)) {
    unit.formats.clear();
    raise_failure(transfer, failure_family::error, format_error_report(text, error));
    return false;
  }
  transfer.format = &unit.statement_format;
  // The move empties statement_format, so transfer.format has to be pointed at the cached format
  // instead. A format with literals stays in statement_format, where it lasts only until the next
  // text is parsed for this unit.
  if (!unit.statement_format.has_literal) {
    auto kept = std::make_unique<parsed_format>(std::move(unit.statement_format));
    transfer.format = unit.formats.keep(text, std::move(kept));
  }
  return true;
}

void finish_write(data_transfer& transfer) {
  io_unit& unit = *transfer.unit;
  // A skip still pending when the statement ends is dropped.
  transfer.pending_skip = 0;
  bool accepted = transfer.record_held_open ? unit.hand_over_record() : unit.end_record();
  // Runs only once the record has been accepted. A failure of either step is reported with the
  // stream's own text.
  if (accepted) accepted = unit.cut_if_first_write();
  if (!accepted) raise_stream_failure(transfer);
}

}  // namespace

data_transfer start_transfer(int unit_number, transfer_direction direction,
                             std::optional<std::string_view> format, bool has_error_branch,
                             const statement_location& where) {
  data_transfer transfer;
  transfer.unit_number = unit_number;
  transfer.unit = units().find(unit_number);
  transfer.direction = direction;
  transfer.where = where;
  transfer.has_error_branch = has_error_branch;
  if (!check_unit(transfer)) return transfer;
  // Comes after check_unit, which has ruled out a null unit. The record buffer belongs to the
  // unit, so characters left by an earlier statement would otherwise begin this one's record.
  if (direction == transfer_direction::write) transfer.unit->record.clear();
  if (!format) {
    if (direction == transfer_direction::read) {
      raise_failure(transfer, failure_family::error, "List-directed input is not available");
    }
    return transfer;
  }
  // The null item starts the format before any item arrives, so a statement without items goes
  // through its format too.
  if (obtain_format(transfer, *format)) formatted_transfer(transfer, nullptr);
  return transfer;
}

void transfer_item(data_transfer& transfer, io_item item) {
  // After a failure that came back, the remaining items are left alone and are not counted; the
  // item that failed has been counted.
  if (transfer.outcome != transfer_outcome::ok) return;
  ++transfer.item_count;
  if (transfer.format != nullptr) {
    formatted_transfer(transfer, &item);
  } else {
    list_formatted_write(transfer, item);
  }
}

transfer_outcome finish_transfer(data_transfer& transfer) {
  if (transfer.outcome == transfer_outcome::ok) {
    if (transfer.direction == transfer_direction::write) {
      finish_write(transfer);
    } else {
      skip_to_record_end(transfer);
    }
  }
  // The format may be the unit's statement_format, which a later statement overwrites, so the
  // pointer is not kept beyond this one. The outcome is read last because finishing the record can
  // itself fail.
  transfer.format = nullptr;
  return transfer.outcome;
}

}  // namespace zav
