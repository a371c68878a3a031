#include "check/dispatch_run.h"

#include <algorithm>
#include <cmath>

#include "dispatch/phases.h"
#include "dispatch/total_generation.h"
#include "runtime/extended.h"

namespace zav::check {

namespace {

// A converging case needs a few tens of iterations; a case that goes on
// past this many is taken as one that does not converge, so that a huge
// MAXITE does not hold the checker up.
constexpr std::int32_t most_iterations = 10'000;

// Watches each iteration's balance and correction: the smallest |BAL|, and
// whether LAMBDA stopped moving (a correction below half a unit in the
// last place of the 4-byte LAMBDA, or one that is not a number, when two
// iterations gave the same generation).
class balance_watch final : public dispatch_sink {
 public:
  void iteration(const dispatch_case& /*data*/, const iteration_state& state) override {
    double size = std::fabs(state.BAL);
    if (size < smallest_ || std::isnan(smallest_)) smallest_ = size;
  }
  void lambda_corrected(const dispatch_case& /*data*/, const iteration_state& state,
                        double DELTA_LAMBDA) override {
    std::int32_t ITER = state.ITER;
    stalled_ = stalled_ || std::isnan(DELTA_LAMBDA) || state.LAMBDA(ITER + 1) == state.LAMBDA(ITER);
  }
  double smallest() const { return smallest_; }
  bool stalled() const { return stalled_ && std::isfinite(smallest_); }

 private:
  double smallest_ = NAN;
  bool stalled_ = false;
};

// The plant the passes without losses never release, when that is why they
// fail.
class release_watch final : public dispatch_sink {
 public:
  explicit release_watch(dispatch_result& result) : result_(result) {}
  void plant_never_released(std::int32_t I, plant_limit limit, std::int32_t pass) override {
    result_.held_plant = I;
    result_.held_limit = limit;
    result_.held_in_pass = pass;
  }

 private:
  dispatch_result& result_;
};

// After the lossless dispatch failed: the balance of its last pass, and
// whether that is within one step of LAMBDA, the least its free plants
// can move together (a step of the 4-byte LAMBDA near its value, about
// LAMBDA·2^-23, times d(SUMPG)/d(LAMBDA), the sum of 1/(2·A) over the
// free plants). Passes that change no plant repeat that balance.
bool lossless_stalled(const dispatch_case& run, double& balance) {
  balance = static_cast<double>(abs(static_cast<extended>(run.PD) - total_generation(run)));
  extended slope(0.0);
  double LAMBDA = 0.0;
  for (std::int32_t I = 1; I <= run.N; ++I) {
    if (run.PG(I) == run.PGMIN(I) || run.PG(I) == run.PGMAX(I)) continue;
    extended T = static_cast<extended>(run.A(I, I)) + run.A(I, I);
    slope = slope + 1.0 / T;
    LAMBDA = static_cast<double>(T * run.PG(I) + run.B(I, I));
  }
  double step = static_cast<double>(slope * std::fabs(LAMBDA) * std::ldexp(1.0, -23));
  return std::isfinite(balance) && step > 0.0 && balance <= step;
}

}  // namespace

dispatch_result dispatch_as_the_program_does(const dispatch_case& data) {
  dispatch_case run = data;
  run.MAXITE = std::min(run.MAXITE, most_iterations);
  iteration_state state;
  dispatch_result result;
  release_watch watch_release(result);
  result.lossless_converged = lossless_dispatch(run, state, watch_release);
  if (!result.lossless_converged) {
    result.stalled = run.MAXITE >= 1 && lossless_stalled(run, result.smallest_balance);
    return result;
  }
  result.with_losses = run.NCERO != run.N * run.N;
  if (result.with_losses) {
    balance_watch watch;
    result.converged = lambda_iteration(run, state, watch);
    result.PL = state.PL;
    result.stalled = !result.converged && watch.stalled();
    result.smallest_balance = watch.smallest();
  }
  result.PG = run.PG;
  return result;
}

}  // namespace zav::check
