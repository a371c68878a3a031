/*
 * Assembles a unit's output in one reused record and passes it to the stream, cutting an existing
 * file after its first write.
 */
#include "io/internal/units/io_unit.h"

#include "io/text_scan.h"

namespace zav {

namespace {
constexpr std::size_t initial_record_capacity = 512;
constexpr std::size_t error_unit_record_capacity = 256;
}  // namespace

io_unit::io_unit(int unit_number, std::unique_ptr<file_stream> unit_stream,
                 unit_action unit_action_, std::string name, bool console)
    : number(unit_number),
      stream(std::move(unit_stream)),
      action(unit_action_),
      preconnected(console),
      file_name(std::move(name)) {
  record.reserve(unit_number == 0 ? error_unit_record_capacity : initial_record_capacity);
}

std::string_view io_unit::trimmed_file_name() const { return without_trailing_spaces(file_name); }

bool io_unit::end_record() {
  record.append("\r\n", 2);
  return hand_over_record();
}

bool io_unit::hand_over_record() {
  bool accepted = stream->put(record.view());
  // Cleared even when the stream refuses it, so the next record starts empty.
  record.clear();
  return accepted;
}

bool io_unit::cut_if_first_write() {
  if (end != end_state::not_at_end) return true;
  // Set before the cut, so it is tried once per connection; files already at their end skip it.
  end = end_state::at_end;
  return stream->cut_at_current_position();
}

}  // namespace zav
