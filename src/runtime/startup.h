#pragma once
// Start-up and clean-up of the I/O engine.

namespace zav {

struct engine_options {
  // A negative zero (or a negative value that rounds to zero) is printed
  // with its minus sign.
  bool negative_zero_sign = false;
};

engine_options& options();

// The descriptors behind the console units; a harness that runs whole runs
// in-process puts its own in their place.
struct console_descriptors {
  int input = 0;
  int output = 1;
  int error = 2;
};

// Selects rounding to nearest for the arithmetic in double and float, with
// the floating-point exceptions left masked so that it yields infinities and
// NaNs, and connects the console units 5, 6 and 0.
void engine_startup(const console_descriptors& console = {});

// Where the fatal diagnostic goes: the error descriptor of the console.
int diagnostic_descriptor();

// Writes out and closes every unit at the normal end of a run. A failure to
// write out ends the run with the fatal diagnostic.
void engine_shutdown();

// Closes every unit on the way out of a fatal failure; further write
// failures are not reported, the run is already failing.
void engine_shutdown_after_failure();

}  // namespace zav
