/*
 * Turns the events of a run into plain data and puts into words why a run did not converge. While
 * passes and iterations are told, the recorder gathers evidence in watched_: the smallest balance,
 * the first value that is not finite, a stalled LAMBDA and the effect of one LAMBDA step. A
 * not-converged event copies that evidence into the record's cause, which cause_words turns into
 * text. iteration_started clears the evidence between the two dispatches. Costs are kept only once
 * a final dispatch has been recorded.
 */
#include "dispatch/results_record.h"

#include <cmath>
#include <utility>

#include "dispatch/phrases.h"
#include "io/number_text.h"
#include "io/read_number.h"
#include "runtime/extended.h"

namespace zav {

void iteration_log::add(recorded_iteration iteration) {
  ++count_;
  if (first_.size() < kept_at_each_end) {
    first_.push_back(std::move(iteration));
  } else if (last_.size() < kept_at_each_end) {
    last_.push_back(std::move(iteration));
  } else {
    // Both ends are full, so the oldest of the last ones is overwritten: iteration 201 replaces
    // 101 in slot 0, and next_last_ moves to 1, where the oldest now lies.
    last_[next_last_] = std::move(iteration);
    next_last_ = (next_last_ + 1) % kept_at_each_end;
  }
}

std::int64_t iteration_log::omitted() const {
  // After 250 iterations 100 + 100 are stored, so 50 are omitted, numbers 101 to 150.
  return count_ - static_cast<std::int64_t>(first_.size() + last_.size());
}

std::vector<recorded_iteration> iteration_log::kept() const {
  std::vector<recorded_iteration> kept = first_;
  for (std::size_t at = 0; at < last_.size(); ++at) {
    // next_last_ is the oldest entry of a full ring and is 0 before the ring wraps, so the walk
    // gives the order of arrival. An empty last_ skips the loop, so the remainder is never taken
    // by zero.
    kept.push_back(last_[(next_last_ + at) % last_.size()]);
  }
  return kept;
}

namespace {

// The plants 1 to N of a table, in order.
std::vector<double> plant_values(const dispatch_case& data, const plant_table& table) {
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(data.N));
  for (std::int32_t I = 1; I <= data.N; ++I) values.push_back(table(I));
  return values;
}

// Each plant whose final generation lies outside its limits.
std::vector<limit_excess> limits_exceeded(const dispatch_case& data) {
  std::vector<limit_excess> found;
  for (std::int32_t I = 1; I <= data.N; ++I) {
    double PG = data.PG(I);
    // Both comparisons are strict: a plant exactly on its limit is not listed, nor is one whose PG
    // is NaN. With PGMAX 200 and PG 203.5 the excess is 3.5.
    if (PG > data.PGMAX(I)) {
      double excess = static_cast<double>(static_cast<extended>(PG) - data.PGMAX(I));
      found.push_back({I, plant_limit::PGMAX, data.PGMAX(I), PG, excess});
    } else if (PG < data.PGMIN(I)) {
      double excess = static_cast<double>(static_cast<extended>(data.PGMIN(I)) - PG);
      found.push_back({I, plant_limit::PGMIN, data.PGMIN(I), PG, excess});
    }
  }
  return found;
}

// About how far the balance moves when a 4-byte LAMBDA moves by one step,
// for generation that changes at `rate` per unit of LAMBDA.
std::optional<double> balance_step_at(float LAMBDA, extended rate) {
  float magnitude = std::fabs(LAMBDA);
  // The gap to the next float grows with the magnitude: at LAMBDA 8 it is 2^-20, about 9.5e-7, so
  // a rate of 100 moves the balance by about 9.5e-5.
  extended step = static_cast<extended>(std::nextafter(magnitude, INFINITY)) - magnitude;
  double moved = static_cast<double>(abs(step * rate));
  // An infinite or NaN LAMBDA or rate, or a rate of zero, gives no usable figure.
  if (!std::isfinite(moved) || moved == 0.0) return std::nullopt;
  return moved;
}

// A positive value rounded up to two significant digits: the text, read as
// a TOLE field reads it, is at least `value`.
std::string two_digits_at_least(double value) {
  std::string text = significant_text(value, 2);
  double read = 0.0;
  // Rounding to two digits may go down and leave a TOLE just below the balance, so the text is
  // read back and compared. A text that cannot be read is returned as it is.
  if (read_real_field(text, 0, read) != read_status::ok || read >= value) return text;
  // The step is one unit of the second digit: 0.001234 gives 0.0012, whose step is 10^(-3 - 1) =
  // 0.0001, hence 0.0013.
  double step = std::pow(10.0, std::floor(std::log10(read)) - 1.0);
  return significant_text(read + step, 2);
}

}  // namespace

const char* cause_name(cause_kind kind) {
  switch (kind) {
    case cause_kind::balance_not_a_number:
      return "balance_not_a_number";
    case cause_kind::overflow:
      return "overflow";
    case cause_kind::beyond_limits:
      return "beyond_limits";
    case cause_kind::held_never_released:
      return "held_never_released";
    // Leaves the switch so that the return below serves this kind and also any value outside the
    // enumeration.
    case cause_kind::iteration_limit:
      break;
  }
  return "iteration_limit";
}

std::string cause_words(const nonconvergence_cause& cause) {
  std::string at = std::to_string(cause.iteration);
  std::string words;
  switch (cause.kind) {
    case cause_kind::balance_not_a_number:
      words = say(cause.lossless ? phrase::NaN_at_pass : phrase::NaN_at_iteration, {at});
      if (cause.lambda_stalled) words += say(phrase::LAMBDA_stalled);
      break;
    case cause_kind::overflow:
      words = say(cause.lossless ? phrase::overflow_at_pass : phrase::overflow_at_iteration, {at});
      break;
    case cause_kind::beyond_limits:
      // These words are complete, so they return before the smallest balance and the LAMBDA step
      // are appended below; held_never_released does the same.
      return say(cause.held_at == plant_limit::PGMAX ? phrase::every_plant_at_PGMAX
                                                     : phrase::every_plant_at_PGMIN,
                 {at});
    case cause_kind::held_never_released:
      return say(phrase::held_never_released,
                 {std::to_string(cause.plant), limit_name(cause.held_at),
                  shortest_text(cause.limit_value), std::to_string(cause.held_in_pass)});
    case cause_kind::iteration_limit:
      // Any TOLE at least the smallest balance stops the passes there.
      if (cause.lossless && cause.lambda_stalled && cause.smallest_balance) {
        // A smallest balance of 0.001234 is quoted to three digits, and 0.0013 is given as a TOLE
        // that it meets.
        return say(
            phrase::passes_repeat_TOLE_too_fine,
            {at, shortest_text(cause.TOLE), significant_text(*cause.smallest_balance, 3),
             std::to_string(cause.smallest_at), two_digits_at_least(*cause.smallest_balance)});
      }
      words = say(cause.lossless ? phrase::passes_ran_out : phrase::MAXITE_reached, {at});
      // The best balance came in the very last iteration, for example smallest_at 50 with
      // iteration 50.
      if (!cause.lossless && cause.smallest_at == cause.iteration) {
        words += say(phrase::still_improving);
      }
      break;
  }
  if (cause.smallest_balance) {
    words += say(
        cause.lossless ? phrase::smallest_balance_at_pass : phrase::smallest_balance_at_iteration,
        {significant_text(*cause.smallest_balance, 3), std::to_string(cause.smallest_at)});
  }
  if (cause.balance_step) {
    words += say(phrase::LAMBDA_step, {significant_text(*cause.balance_step, 2)});
  }
  return words;
}

void record_input(results_record& record, const dispatch_case& data,
                  const std::array<std::string, 2>& titles) {
  recorded_input input{titles, data.N, data.IUNIT, data.MAXITE, data.TOLE, data.PD, {}, {}};
  for (std::int32_t I = 1; I <= data.N; ++I) {
    input.plants.push_back(
        {data.PGMIN(I), data.PGMAX(I), data.A(I, I), data.B(I, I), data.C(I, I)});
    std::vector<double> row;
    for (std::int32_t J = 1; J <= data.N; ++J) row.push_back(data.BIJ(I, J));
    input.B.push_back(std::move(row));
  }
  record.input = std::move(input);
}

void results_recorder::watch_balance(std::int32_t count, double BAL) {
  double magnitude = std::fabs(BAL);
  if (std::isfinite(magnitude)) {
    // Strictly smaller, so among equal balances the earliest count stays in smallest_at.
    if (!watched_.smallest_balance || magnitude < *watched_.smallest_balance) {
      watched_.smallest_balance = magnitude;
      watched_.smallest_at = count;
    }
  } else if (watched_.iteration == 0) {
    // Only the first balance that is not finite gets here, since iteration 0 means none so far;
    // counts therefore have to start at 1.
    watched_.kind = std::isnan(BAL) ? cause_kind::balance_not_a_number : cause_kind::overflow;
    watched_.iteration = count;
  }
}

void results_recorder::lossless_pass(const dispatch_case& /*data*/, const lossless_results& results,
                                     double BAL) {
  std::int32_t pass = ++passes_;
  watch_balance(pass, BAL);
  // The free plants' generation moves by 1/CPD per unit of LAMBDA.
  watched_.balance_step = balance_step_at(results.LAMBDA, 1.0 / static_cast<extended>(results.CPD));
}

void results_recorder::lossless_passes_repeat() { watched_.lambda_stalled = true; }

void results_recorder::plant_never_released(std::int32_t I, plant_limit limit, std::int32_t pass) {
  // Replaces the kind noted before; the pass count put in iteration below makes
  // lossless_not_converged keep this cause.
  watched_.kind = cause_kind::held_never_released;
  watched_.held_at = limit;
  watched_.plant = I;
  const recorded_plant& plant = record_.input->plants[static_cast<std::size_t>(I - 1)];
  watched_.limit_value = limit == plant_limit::PGMIN ? plant.PGMIN : plant.PGMAX;
  watched_.held_in_pass = pass;
  watched_.iteration = passes_;
}

void results_recorder::lossless_not_converged() {
  nonconvergence_cause cause = watched_;
  cause.lossless = true;
  if (record_.input) cause.TOLE = record_.input->TOLE;
  // Still 0 means that nothing else was noted, so the passes ran out and the last one is given.
  if (cause.iteration == 0) {
    cause.kind = cause_kind::iteration_limit;
    cause.iteration = passes_;
  }
  record_.cause = cause;
}

void results_recorder::balance_out_of_reach(plant_limit pushed) {
  watched_.kind = cause_kind::beyond_limits;
  watched_.held_at = pushed;
  watched_.iteration = last_iteration_;
}

void results_recorder::iteration_not_converged() {
  // lossless keeps its default, false, because iteration_started has reset watched_.
  nonconvergence_cause cause = watched_;
  if (cause.iteration == 0) {
    cause.kind = cause_kind::iteration_limit;
    cause.iteration = last_iteration_;
  }
  record_.cause = cause;
}

void results_recorder::lossless_converged(const dispatch_case& data,
                                          const lossless_results& results) {
  recorded_lossless lossless{results.LAMBDA, results.SUMPG, plant_values(data, data.PG), {}};
  for (std::int32_t I = 1; I <= data.N; ++I) lossless.at_limit.push_back(results.held[I]);
  record_.lossless = std::move(lossless);
}

void results_recorder::iteration_started() {
  // lambda_corrected adds to this log without testing for it, so this event has to come first.
  // Resetting watched_ keeps the smallest balance of the lossless passes out of the cause of this
  // iteration.
  record_.iterations.emplace();
  watched_ = {};
}

void results_recorder::lambda_corrected(const dispatch_case& data, const iteration_state& state,
                                        double DELTA_LAMBDA) {
  std::int32_t ITER = state.ITER;
  record_.iterations->add({ITER, state.LAMBDA(ITER), plant_values(data, data.PG), state.PL,
                           state.SUMPG(ITER), state.BAL, DELTA_LAMBDA});
  last_iteration_ = ITER;
  // Taken before watch_balance, which may set iteration: a NaN balance in this same iteration
  // keeps its own kind, and LAMBDA is named as the cause only when the balance is finite.
  bool was_finite = watched_.iteration == 0;
  watch_balance(ITER, state.BAL);
  if (was_finite && watched_.iteration == 0 && !std::isfinite(state.LAMBDA(ITER))) {
    watched_.kind = cause_kind::overflow;
    watched_.iteration = ITER;
  }
  // The secant step divides zero by zero once LAMBDA stops changing.
  bool stalled = ITER > 1 && state.LAMBDA(ITER) == state.LAMBDA(ITER - 1);
  if (std::isnan(DELTA_LAMBDA) && watched_.iteration == 0 && stalled) {
    watched_.lambda_stalled = true;
  }
  extended moved = static_cast<extended>(state.LAMBDA(ITER)) - state.LAMBDA(ITER - 1);
  // The slope needs two different LAMBDA values. From 8.0 to 8.5 with SUMPG going from 400 to 450,
  // the rate is 50 / 0.5 = 100. When no usable step results, the one found earlier stays.
  if (ITER > 1 && state.LAMBDA(ITER) != state.LAMBDA(ITER - 1)) {
    extended rate = (static_cast<extended>(state.SUMPG(ITER)) - state.SUMPG(ITER - 1)) / moved;
    if (std::optional<double> step = balance_step_at(state.LAMBDA(ITER), rate)) {
      watched_.balance_step = step;
    }
  }
}

// The final dispatch of a case without network: the lossless one.
void results_recorder::no_network() {
  if (!record_.lossless) return;
  recorded_final final_dispatch;
  final_dispatch.LAMBDA = record_.lossless->LAMBDA;
  final_dispatch.PG = record_.lossless->PG;
  final_dispatch.SUMPG = record_.lossless->SUMPG;
  record_.final_dispatch = std::move(final_dispatch);
}

void results_recorder::summary(const dispatch_case& data, const iteration_state& state,
                               const summary_values& values) {
  recorded_final final_dispatch;
  // As in the report's summary, the final values are read at ITER - 1; PL is a single value and
  // needs no index.
  final_dispatch.LAMBDA = state.LAMBDA(state.ITER - 1);
  final_dispatch.PG = plant_values(data, data.PG);
  final_dispatch.PL = state.PL;
  final_dispatch.SUMPG = state.SUMPG(state.ITER - 1);
  final_dispatch.summary =
      recorded_summary{plant_values(data, values.dPL_dPG), plant_values(data, values.L),
                       plant_values(data, values.dF_dPG), plant_values(data, values.dF_dPG_L)};
  record_.final_dispatch = std::move(final_dispatch);
}

void results_recorder::costs(const dispatch_case& data, const cost_values& values) {
  // summary() or no_network() has to come first, as the costs are stored inside the final
  // dispatch.
  if (!record_.final_dispatch) return;
  record_.final_dispatch->costs = {plant_values(data, values.variable_cost),
                                   values.total_variable_cost,
                                   values.average_variable_cost,
                                   plant_values(data, values.cost),
                                   values.total_cost,
                                   values.average_total_cost};
  // Checked here rather than in summary(), so that a case without network has its limits examined
  // too.
  record_.limits_exceeded = limits_exceeded(data);
}

}  // namespace zav
