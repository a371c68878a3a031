#include "check/dispatch_run.h"

#include <algorithm>
#include <cmath>

#include "dispatch/phases.h"
#include "dispatch/total_generation.h"
#include "runtime/extended.h"

namespace zav::check {

namespace {

// Watches each pass and iteration: the passes made and the last balance of
// the lossless dispatch; the smallest |BAL| of the iteration, whether a
// finite LAMBDA stopped moving (a correction below half a unit in the last
// place of the 4-byte LAMBDA, or one that is not a number, when two
// iterations gave the same generation), and the course of its balance and
// LAMBDA; and a plant the lossless passes hold and never release.
class dispatch_watch final : public dispatch_sink {
 public:
  void lossless_pass(const dispatch_case& /*data*/, const lossless_results& /*results*/,
                     double BAL) override {
    ++passes_;
    lossless_balance_ = BAL;
  }
  void iteration(const dispatch_case& /*data*/, const iteration_state& state) override {
    double size = std::fabs(state.BAL);
    if (size < smallest_ || std::isnan(smallest_)) smallest_ = size;
    ++course_.iterations;
    if (!std::isfinite(state.BAL) || !std::isfinite(state.LAMBDA(state.ITER))) {
      course_.LAMBDA_ran_away = true;
      return;
    }
    course_.balance_positive = course_.balance_positive && state.BAL > 0.0;
    course_.balance_negative = course_.balance_negative && state.BAL < 0.0;
    course_.largest_LAMBDA = std::max(course_.largest_LAMBDA, double(state.LAMBDA(state.ITER)));
    double delivered = state.SUMPG(state.ITER) - state.PL;
    if (course_.iterations == 1 || delivered > course_.most_delivered) {
      course_.most_delivered = delivered;
    }
    if (course_.smallest_at == 0 || size < course_.smallest_balance) {
      course_.smallest_balance = size;
      course_.smallest_at = state.ITER;
    }
  }
  void lambda_corrected(const dispatch_case& /*data*/, const iteration_state& state,
                        double DELTA_LAMBDA) override {
    std::int32_t ITER = state.ITER;
    // A LAMBDA that ran off to an infinity stopped for another reason.
    if (!std::isfinite(state.LAMBDA(ITER))) return;
    stalled_ = stalled_ || std::isnan(DELTA_LAMBDA) || state.LAMBDA(ITER + 1) == state.LAMBDA(ITER);
  }
  double smallest() const { return smallest_; }
  bool stalled() const { return stalled_ && std::isfinite(smallest_); }
  std::int32_t passes() const { return passes_; }
  void plant_never_released(std::int32_t I, plant_limit limit, std::int32_t pass) override {
    held_plant_ = I;
    held_limit_ = limit;
    held_in_pass_ = pass;
  }
  double lossless_balance() const { return lossless_balance_; }
  const iteration_course& course() const { return course_; }
  // The plant the passes without losses never release, when that is why
  // they fail.
  void tell_held(dispatch_result& result) const {
    result.held_plant = held_plant_;
    result.held_limit = held_limit_;
    result.held_in_pass = held_in_pass_;
  }

 private:
  double smallest_ = NAN;
  bool stalled_ = false;
  std::int32_t passes_ = 0;
  double lossless_balance_ = 0.0;
  iteration_course course_;
  std::int32_t held_plant_ = 0;
  plant_limit held_limit_ = plant_limit::none;
  std::int32_t held_in_pass_ = 0;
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

bool has_network(const dispatch_case& data) { return data.NCERO != data.N * data.N; }

// The same dispatch given up to most_dispatch_iterations passes and iterations.
void run_longer(const dispatch_case& data, dispatch_result& result) {
  dispatch_case run = data;
  run.MAXITE = most_dispatch_iterations;
  iteration_state state;
  dispatch_watch watch;
  if (!lossless_dispatch(run, state, watch)) {
    result.lasting_balance = watch.lossless_balance();
    return;
  }
  result.passes_needed = watch.passes();
  if (!has_network(run)) return;
  if (lambda_iteration(run, state, watch)) {
    result.iterations_needed = state.ITER - 1;
  } else {
    result.course = watch.course();
  }
}

}  // namespace

std::int32_t maxite_needed(const dispatch_result& result) {
  if (result.passes_needed == 0) return 0;
  if (!result.with_losses) return result.passes_needed;
  if (result.iterations_needed == 0) return 0;
  // The iteration makes at most MAXITE − 1 iterations, and one when MAXITE
  // is 1 or 2.
  std::int32_t for_iterations = result.iterations_needed == 1 ? 1 : result.iterations_needed + 1;
  return std::max(result.passes_needed, for_iterations);
}

dispatch_result dispatch_as_the_program_does(const dispatch_case& data) {
  dispatch_case run = data;
  run.MAXITE = std::min(run.MAXITE, most_dispatch_iterations);
  iteration_state state;
  dispatch_watch watch;
  dispatch_result result;
  result.with_losses = has_network(run);
  result.lossless_converged = lossless_dispatch(run, state, watch);
  watch.tell_held(result);
  if (!result.lossless_converged) {
    result.stalled = run.MAXITE >= 1 && lossless_stalled(run, result.smallest_balance);
    run_longer(data, result);
    return result;
  }
  if (result.with_losses) {
    result.converged = lambda_iteration(run, state, watch);
    result.PL = state.PL;
    result.stalled = !result.converged && watch.stalled();
    result.smallest_balance = watch.smallest();
    result.final_count = state.ITER - 1;
    if (!result.converged) run_longer(data, result);
  } else {
    result.final_count = watch.passes();
  }
  result.final_balance = std::fabs(state.BAL);
  result.PG = run.PG;
  return result;
}

}  // namespace zav::check
