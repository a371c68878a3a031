#pragma once
// Start-up and clean-up of the I/O engine, and its options.

namespace zav {

struct engine_options {
  // A negative zero (or a negative value that rounds to zero) is printed
  // with its minus sign. Each statement takes the option as it starts.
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

// Starts a run: selects rounding to nearest for the arithmetic in double and float, with
// the floating-point exceptions left masked so that it yields infinities and
// NaNs; connects the console units 5, 6 and 0; sends the fatal diagnostic to
// the error descriptor and installs the clean-up that a fatal failure runs.
void engine_startup(const console_descriptors& console = {});

// Whether a fatal failure has ended the run: the diagnostic is written, the
// units' files are closed, and every statement does nothing until the
// engine starts again. The program stops at its next phase.
bool engine_run_ended();

// What the failure that ended the run did to one unit's file; asked
// before the engine shuts down.
enum class unit_failure {
  none,            // the run has not ended on a failure of this unit
  without_output,  // it ended on this unit before any of its output was
                   // refused: an OPEN that failed, a write the unit does not allow
  output_refused,  // the system refused the unit's output (a full disk): the
                   // file holds part of what was written, at most
};
unit_failure failure_of_unit(int unit_number);

// Writes out and closes every unit at the end of a run, and gives the
// process's exit status: 0, or 2 when a fatal failure ended the run (a
// failure to write out here is one, with its diagnostic).
int engine_shutdown();

}  // namespace zav
