#include "check/dispatch_run.h"

#include <algorithm>

#include "dispatch/phases.h"

namespace zav::check {

namespace {

// A converging case needs a few tens of iterations; a case that goes on
// past this many is taken as one that does not converge, so that a huge
// MAXITE does not hold the checker up.
constexpr std::int32_t most_iterations = 10'000;

}  // namespace

dispatch_result dispatch_as_the_program_does(const dispatch_case& data) {
  dispatch_case run = data;
  run.MAXITE = std::min(run.MAXITE, most_iterations);
  iteration_state state;
  dispatch_sink keeps_nothing;
  dispatch_result result;
  result.lossless_converged = lossless_dispatch(run, state, keeps_nothing);
  if (!result.lossless_converged) return result;
  result.with_losses = run.NCERO != run.N * run.N;
  if (result.with_losses) {
    result.converged = lambda_iteration(run, state, keeps_nothing);
    result.PL = state.PL;
  }
  result.PG = run.PG;
  return result;
}

}  // namespace zav::check
