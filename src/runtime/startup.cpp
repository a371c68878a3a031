#include "runtime/startup.h"

#include <fenv.h>
#include <fpu_control.h>
#include <xmmintrin.h>

#include "io/unit_table.h"

namespace zav {

namespace {

void mask_floating_point_exceptions() {
  // x87: all exceptions masked, 64-bit significand, round to nearest.
  fpu_control_t x87 = _FPU_EXTENDED | _FPU_RC_NEAREST | _FPU_MASK_IM | _FPU_MASK_DM |
                      _FPU_MASK_ZM | _FPU_MASK_OM | _FPU_MASK_UM | _FPU_MASK_PM;
  _FPU_SETCW(x87);
  // SSE: all exceptions masked, round to nearest, no flush to zero.
  _mm_setcsr(_MM_MASK_MASK);
  feclearexcept(FE_ALL_EXCEPT);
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
  mask_floating_point_exceptions();
  console() = descriptors;
  units().connect_console(descriptors.input, descriptors.output, descriptors.error);
}

int diagnostic_descriptor() { return console().error; }

void engine_shutdown() { units().close_all(close_mode::report_failures); }

void engine_shutdown_after_failure() { units().close_all(close_mode::ignore_failures); }

}  // namespace zav
