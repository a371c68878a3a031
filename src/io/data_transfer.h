#pragma once
// One data transfer statement, from start_transfer to finish_transfer.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "io/format_node.h"
#include "io/io_unit.h"
#include "runtime/fatal.h"
#include "runtime/outcome.h"

namespace zav {

enum class transfer_direction { read, write };

enum class item_type { integer4, real8, real4, character };

// One item of a statement's list. Numeric items point at their variable;
// a character item is `length` bytes, blank-padded, without terminator.
struct io_item {
  item_type type;
  void* address;
  std::size_t length;
};

io_item integer_item(std::int32_t& value);
io_item real_item(double& value);
io_item real_item(float& value);
io_item character_item(char* text, std::size_t length);
// Output statements only read their items.
io_item integer_item(const std::int32_t& value);
io_item real_item(const double& value);
io_item real_item(const float& value);
io_item character_item(std::string_view text);

const char* type_name(item_type type);

struct data_transfer {
  io_unit* unit = nullptr;
  int unit_number = 0;
  transfer_direction direction = transfer_direction::write;
  statement_location where;
  bool has_error_branch = false;
  parsed_format* format = nullptr;  // nullptr: list-directed
  int item_count = 0;
  bool reversion_pending = false;
  bool record_held_open = false;
  std::int64_t pending_skip = 0;
  // Read statements.
  int record_end_seen = 0;  // 0, or the terminator characters consumed (1 or 2)
  bool comma_terminates = true;
  std::size_t record_characters_taken = 0;
  std::string field;  // the characters of the field being taken
  // List-directed output.
  bool first_item = true;
  bool last_item_was_character = false;
  transfer_outcome outcome = transfer_outcome::ok;
};

// The statement seam. `format` is the format text, or nothing for the
// list-directed form.
data_transfer start_transfer(int unit_number, transfer_direction direction,
                             std::optional<std::string_view> format, bool has_error_branch,
                             const statement_location& where);
void transfer_item(data_transfer& transfer, io_item item);
transfer_outcome finish_transfer(data_transfer& transfer);

// Raises a failure of the statement: the first error stands; a failure
// that the statement has no branch for ends the run.
void raise_failure(data_transfer& transfer, failure_family family, std::string_view message);
// A format error, reported with the text and a caret under `position`.
void raise_format_error(data_transfer& transfer, std::string_view message, int position);
// A failure the operating system reported on the unit's stream.
void raise_stream_failure(data_transfer& transfer);

// The walk and its helpers.
void formatted_transfer(data_transfer& transfer, io_item* item);
void list_formatted_write(data_transfer& transfer, const io_item& item);
void write_text_field(data_transfer& transfer, const format_node& node, const io_item& item);
void read_text_field(data_transfer& transfer, const format_node& node, const io_item& item);

}  // namespace zav
