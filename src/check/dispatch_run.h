#pragma once
// The program's own dispatch of a case read completely: the lossless
// dispatch, then the loss-aware iteration, as a run computes them, without
// writing their report.
#include "dispatch/case_data.h"
#include "dispatch/dispatch_sink.h"

namespace zav::check {

struct dispatch_result {
  bool lossless_converged = false;
  bool with_losses = false;  // the case has a network: the loss-aware iteration ran
  bool converged = false;    // the loss-aware iteration met TOLE
  plant_table PG;            // the final generation of each plant
  double PL = 0.0;           // the losses of the final generation

  // The dispatch that did not converge came as close as a 4-byte LAMBDA
  // lets it: its balance no longer moves by less than a step of LAMBDA
  // moves it. `smallest_balance` is the smallest |balance| it reached.
  bool stalled = false;
  double smallest_balance = 0.0;

  // The passes without losses came to repeat because they never release
  // plant `held_plant`, held at `held_limit` in pass `held_in_pass`, where
  // the optimum does not keep it; 0 when not so.
  std::int32_t held_plant = 0;
  plant_limit held_limit = plant_limit::none;
  std::int32_t held_in_pass = 0;
};

// Runs the phases on a copy of `data`; it needs no unit open. A case that
// would iterate longer than the checker waits counts as not converged.
dispatch_result dispatch_as_the_program_does(const dispatch_case& data);

}  // namespace zav::check
