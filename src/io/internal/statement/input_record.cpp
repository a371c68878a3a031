#include "io/internal/statement/input_record.h"

#include "io/internal/statement/transfer_failure.h"
#include "io/internal/units/io_unit.h"
#include "io/internal/units/longest_record.h"

namespace zav {

namespace {

// A CR met while a field is taken ends the record there, with or without
// an LF after it: the field cannot wait for what follows, and a CR is never
// part of a field. An LF right after it belongs to the same record end and
// is taken with it (2 characters). Any other character stays unread (1
// character): the statement's later fields are empty, and the next
// statement starts its record at that character. Only here does a lone CR
// end a record; skip_to_record_end passes over it.
int consume_carriage_return_end(file_stream& stream) {
  if (stream.peek_byte() != '\n') return 1;
  stream.next_byte();
  return 2;
}

// Counts one more character of the current record. A record that grows
// beyond the longest the engine reads ends the run: a line that never ends
// is not followed for ever.
bool count_record_character(data_transfer& transfer) {
  io_unit& unit = *transfer.unit;
  if (static_cast<std::size_t>(unit.record_column) < longest_input_record) {
    ++unit.record_column;
    return true;
  }
  raise_failure(transfer, statement_fault::record_too_long);
  return false;
}

// Reads the record's next character; on a record end sets record_end_seen
// and returns no character.
enum class take { character, record_end, end_of_data, too_long };
take next_character(data_transfer& transfer, int& byte) {
  file_stream& stream = *transfer.unit->stream;
  byte = stream.next_byte();
  if (byte == '\n') {
    transfer.record_end_seen = 1;
    return take::record_end;
  }
  if (byte == '\r') {
    transfer.record_end_seen = consume_carriage_return_end(stream);
    return take::record_end;
  }
  // A failed read while a field is taken looks like the end of the file.
  if (byte < 0) return take::end_of_data;
  return count_record_character(transfer) ? take::character : take::too_long;
}

// Tells the unit's observer, if any, what the field took.
void account_for_field(data_transfer& transfer, int width, int first_column, field_cut cut) {
  io_unit& unit = *transfer.unit;
  if (unit.observer == nullptr) return;
  field_account account;
  account.record = unit.records_passed + 1;
  account.first_column = first_column;
  account.width = width;
  account.characters = unit.field;
  account.cut = cut;
  unit.observer->on_field(account);
}

// The end of the current record is passed over.
void pass_record(data_transfer& transfer) {
  ++transfer.unit->records_passed;
  transfer.unit->record_column = 0;
  transfer.record_characters_taken = 0;
}

void meet_end_of_file(data_transfer& transfer) {
  transfer.unit->end = end_state::past_end;
  raise_failure(transfer, statement_fault::end_of_file);
}

}  // namespace

bool take_field(data_transfer& transfer, int width) {
  transfer.unit->field.clear();
  int first_column = transfer.unit->record_column + 1;
  if (transfer.record_end_seen != 0) {
    account_for_field(transfer, width, first_column, field_cut::record_end);
    return true;
  }
  field_cut cut = field_cut::none;
  bool terminated = false;
  bool at_end_of_data = false;
  for (int taken = 0; taken < width; ++taken) {
    int byte = 0;
    take what = next_character(transfer, byte);
    if (what == take::record_end) {
      terminated = true;
      cut = field_cut::record_end;
      break;
    }
    if (what == take::too_long) return false;
    if (what == take::end_of_data) {
      at_end_of_data = true;
      cut = field_cut::end_of_data;
      break;
    }
    if (byte == ',' && transfer.comma_terminates) {
      terminated = true;
      cut = field_cut::comma;
      break;
    }
    transfer.unit->field += static_cast<char>(byte);
    ++transfer.record_characters_taken;
  }
  if (at_end_of_data && !terminated && transfer.unit->field.empty() &&
      transfer.record_characters_taken == 0) {
    meet_end_of_file(transfer);
    return false;
  }
  account_for_field(transfer, width, first_column, cut);
  return true;
}

void skip_positions(data_transfer& transfer, int count) {
  if (transfer.record_end_seen != 0) return;
  for (int passed = 0; passed < count; ++passed) {
    int byte = 0;
    if (next_character(transfer, byte) != take::character) return;
    ++transfer.record_characters_taken;
  }
}

// Only an LF ends the skip. A CR is discarded like any other character, so
// a lone CR in the part of a record no field took does not end the record:
// the skip goes on to the next LF. The CR of a CR LF end goes with its LF.
void skip_to_record_end(data_transfer& transfer) {
  if (transfer.record_end_seen != 0) {
    transfer.record_end_seen = 0;
    return pass_record(transfer);
  }
  file_stream& stream = *transfer.unit->stream;
  for (;;) {
    int byte = stream.next_byte();
    if (byte == '\n') break;
    if (byte == read_failure) return raise_stream_failure(transfer);
    if (byte == end_of_data) {
      if (transfer.record_characters_taken == 0) {
        meet_end_of_file(transfer);
        transfer.record_characters_taken = 0;
        return;
      }
      break;
    }
    if (!count_record_character(transfer)) return;
    ++transfer.record_characters_taken;
  }
  pass_record(transfer);
}

}  // namespace zav
