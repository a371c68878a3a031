#include "io/internal/units/engine_startup.h"

#include "io/internal/units/unit_table.h"
#include "runtime/fatal.h"
#include "runtime/floating_point.h"

namespace zav {

namespace {

// Closes the files of every unit on the way out of a fatal failure;
// further write failures are not reported, the run is already failing. The
// units themselves stay until the engine shuts down: the failing statement
// may still be looking at its unit.
void close_files_after_failure() { units().close_files(); }

}  // namespace

engine_options& options() {
  static engine_options the_options;
  return the_options;
}

void engine_startup(const console_descriptors& descriptors) {
  set_floating_point_environment();
  set_diagnostic_descriptor(descriptors.error);
  set_failure_cleanup(close_files_after_failure);
  reset_run_ending();
  units().close_all(close_mode::ignore_failures);
  units().connect_console(descriptors.input, descriptors.output, descriptors.error);
}

bool engine_run_ended() { return run_has_ended(); }

unit_failure failure_of_unit(int unit_number) {
  if (last_fatal_unit() != unit_number) return unit_failure::none;
  // The first refusal of the system stays with the unit's stream, closed
  // or not, until the engine shuts down.
  io_unit* unit = units().find(unit_number);
  bool refused = unit != nullptr && !unit->stream->failure_text().empty();
  return refused ? unit_failure::output_refused : unit_failure::without_output;
}

int engine_shutdown() {
  units().close_all(run_has_ended() ? close_mode::ignore_failures : close_mode::report_failures);
  return run_has_ended() ? fatal_exit_status : 0;
}

}  // namespace zav
