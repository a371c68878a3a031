#pragma once
// What the program's own dispatch of the case gives and does not say:
// the loss-aware iteration applies no generation limits, so its plants may
// end outside them, and demand plus losses may exceed what the plants can
// give.
#include "check/dispatch_run.h"
#include "check/program_reading.h"
#include "check/value_checks.h"
#include "check/warning.h"

namespace zav::check {

// Where the dispatch did not converge only because TOLE is finer than a
// 4-byte LAMBDA reaches for the case: at TOLE, with the smallest balance.
void check_tolerance_reach(const program_reading& reading, const dispatch_result& dispatch,
                           const data_line& general, warning_list& warnings);

// How the run ends, when the program's report and console do not make
// it plain: converged with a balance far from zero, because TOLE is so
// large; not converged because MAXITE is too small (with the MAXITE that
// converges); not converged at all, with what the dispatch's course shows,
// unless an earlier finding in `warnings` already tells why.
void check_dispatch_outcome(const program_reading& reading, const dispatch_result& dispatch,
                            const data_line& general, warning_list& warnings);

// Where the passes without losses fail because they never release a plant
// they held where the optimum does not keep it: at that plant's limit, in
// the words of the run's summary line.
void check_held_never_released(const program_reading& reading, const dispatch_result& dispatch,
                               const case_data_lines& lines, warning_list& warnings);

void check_dispatch_limits(const program_reading& reading, const dispatch_result& dispatch,
                           const case_data_lines& lines, warning_list& warnings);

}  // namespace zav::check
