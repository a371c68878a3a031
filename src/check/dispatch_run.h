#pragma once
// The program's own dispatch of a case read completely: the lossless
// dispatch, then the loss-aware iteration, as a run computes them, without
// writing their report; and the same dispatch given many more passes and
// iterations, to tell a MAXITE too small from a dispatch that never
// converges.
#include <cstdint>

#include "dispatch/case_data.h"
#include "dispatch/dispatch_sink.h"

namespace zav::check {

// A converging case needs a few tens of iterations; a case that goes on
// past this many passes or iterations is taken as one that does not
// converge, so that a huge MAXITE does not hold the checker up.
constexpr std::int32_t most_dispatch_iterations = 10'000;

// How the loss-aware iteration went when it never met TOLE.
struct iteration_course {
  std::int32_t iterations = 0;   // how many it made
  bool balance_positive = true;  // every finite balance was positive: generation fell short
  bool balance_negative = true;  // every finite balance was negative: generation exceeded
  double largest_LAMBDA = 0.0;   // the largest finite LAMBDA it tried
  bool LAMBDA_ran_away = false;  // LAMBDA, or the balance, stopped being finite
  // The most generation less losses of any iteration: what the plants
  // deliver at best with these loss coefficients.
  double most_delivered = 0.0;
  double smallest_balance = 0.0;  // the smallest finite |balance|
  std::int32_t smallest_at = 0;
};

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

  // A run that converged: the |balance| it ends with, and the pass (no
  // network) or iteration that met TOLE with it.
  double final_balance = 0.0;
  std::int32_t final_count = 0;

  // Given many more passes and iterations than MAXITE: the passes the
  // lossless dispatch needs and the iterations the loss-aware one needs
  // (0: it does not converge within them), and, for a run whose
  // lossless dispatch failed, its balance after them.
  std::int32_t passes_needed = 0;
  std::int32_t iterations_needed = 0;
  double lasting_balance = 0.0;
  iteration_course course;  // when the loss-aware iteration never converges

  // The passes without losses came to repeat because they never release
  // plant `held_plant`, held at `held_limit` in pass `held_in_pass`, where
  // the optimum does not keep it; 0 when not so.
  std::int32_t held_plant = 0;
  plant_limit held_limit = plant_limit::none;
  std::int32_t held_in_pass = 0;
};

// The smallest MAXITE with which the run converges, or 0 when none does
// within the passes and iterations the checker tries.
std::int32_t maxite_needed(const dispatch_result& result);

// Runs the phases on a copy of `data`; it needs no unit open. A case that
// would iterate longer than the checker waits counts as not converged.
dispatch_result dispatch_as_the_program_does(const dispatch_case& data);

}  // namespace zav::check
