/*
 * Keeps the run's connected units in a map by number, each owned by its entry. find remembers its
 * last hit in last_found_, so whatever replaces or removes an entry must also reset that pointer,
 * or the next find would read a destroyed unit.
 */
#include "io/internal/units/unit_table.h"

#include "runtime/fatal.h"
#include "runtime/platform.h"

namespace zav {

unit_table& units() {
  static unit_table the_table;
  return the_table;
}

io_unit* unit_table::find(int number) {
  if (last_found_ != nullptr && last_found_->number == number) return last_found_;
  auto found = units_.find(number);
  if (found == units_.end()) return nullptr;
  last_found_ = found->second.get();
  return last_found_;
}

io_unit& unit_table::connect(std::unique_ptr<io_unit> unit) {
  // The number is read before the move below empties `unit`. A unit already under that number is
  // destroyed when the slot is assigned.
  auto& slot = units_[unit->number];
  last_found_ = nullptr;
  slot = std::move(unit);
  return *slot;
}

void unit_table::connect_console(int input, int output, int error) {
  struct console_unit {
    int number;
    int descriptor;
    unit_action action;
    end_state end;
    const char* name;
  };
  const console_unit console[] = {
      {5, input, unit_action::read, end_state::not_at_end, "stdin"},
      {6, output, unit_action::write, end_state::at_end, "stdout"},
      {0, error, unit_action::write, end_state::at_end, "stderr"},
  };
  for (const console_unit& c : console) {
    // The engine writes its own record ends: nothing is added or removed.
    platform::set_binary_mode(c.descriptor);
    auto stream = std::make_unique<file_stream>(c.descriptor, false);
    auto unit = std::make_unique<io_unit>(c.number, std::move(stream), c.action, c.name, true);
    unit->end = c.end;
    connect(std::move(unit));
  }
}

void unit_table::disconnect(int number) {
  auto found = units_.find(number);
  if (found == units_.end()) return;
  found->second->stream->close();
  last_found_ = nullptr;
  units_.erase(found);
}

void unit_table::close_files() {
  for (auto& [number, unit] : units_) unit->stream->close();
}

void unit_table::close_all(close_mode mode) {
  last_found_ = nullptr;
  // Each unit leaves the map before its stream is closed, so a unit whose failure is being
  // reported can no longer be found. They go in rising order of number: 0, then 5, then 6.
  while (!units_.empty()) {
    std::unique_ptr<io_unit> unit = std::move(units_.begin()->second);
    units_.erase(units_.begin());
    if (!unit->stream->close() && mode == close_mode::report_failures) {
      fatal_failure({}, {unit->number, unit->trimmed_file_name()}, unit->stream->failure_text());
    }
  }
}

}  // namespace zav
