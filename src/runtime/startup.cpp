#include "runtime/startup.h"

#include <cfenv>

#include "io/unit_table.h"

namespace zav {

namespace {

// Round to nearest. The floating-point exceptions stay masked, as every
// supported platform starts a process, so that overflow and invalid
// operations give infinities and NaNs instead of traps.
void set_floating_point_environment() {
  std::fesetround(FE_TONEAREST);
  std::feclearexcept(FE_ALL_EXCEPT);
}

console_descriptors& console() {
  static console_descriptors the_console;
  return the_console;
}

}  // namespace

engine_options& options() {
  static engine_options the_options;
  return the_options;
}

void engine_startup(const console_descriptors& descriptors) {
  set_floating_point_environment();
  console() = descriptors;
  units().connect_console(descriptors.input, descriptors.output, descriptors.error);
}

int diagnostic_descriptor() { return console().error; }

void engine_shutdown() { units().close_all(close_mode::report_failures); }

void engine_shutdown_after_failure() { units().close_all(close_mode::ignore_failures); }

}  // namespace zav
