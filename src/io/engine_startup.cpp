#include "io/engine_startup.h"

#include "io/unit_table.h"
#include "runtime/fatal.h"
#include "runtime/floating_point.h"

namespace zav {

namespace {

// Closes every unit on the way out of a fatal failure; further write
// failures are not reported, the run is already failing.
void close_units_after_failure() { units().close_all(close_mode::ignore_failures); }

}  // namespace

engine_options& options() {
  static engine_options the_options;
  return the_options;
}

void engine_startup(const console_descriptors& descriptors) {
  set_floating_point_environment();
  set_diagnostic_descriptor(descriptors.error);
  set_failure_cleanup(close_units_after_failure);
  units().connect_console(descriptors.input, descriptors.output, descriptors.error);
}

void engine_shutdown() { units().close_all(close_mode::report_failures); }

}  // namespace zav
