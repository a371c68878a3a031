// The loss-aware LAMBDA iteration with the generation limits applied. Where
// the iteration without limits converges within them, it is run as it is.
// Otherwise, for each LAMBDA the coordination equations give the generation of the free
// plants, while a plant held at a limit keeps it: its row becomes
// PG(I) = limit and its terms in the other rows move to their right-hand
// sides. A free plant that leaves its limits is held at the one it crossed;
// a held plant is released when its incremental cost times its penalty
// factor no longer keeps it there (above LAMBDA at PGMAX, below LAMBDA at
// PGMIN). With the plants settled, the balance, the report and the secant
// correction of LAMBDA are those of the iteration without limits, the
// correction kept between the LAMBDAs that bracket the balance.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "dispatch/gauss.h"
#include "dispatch/lambda_iteration.h"
#include "dispatch/phases.h"
#include "runtime/extended.h"

namespace zav {

namespace {

// PG from the coordination equations COEF·PG = RHS of every plant, with the
// held plants at their limits: their rows become PG(I) = limit, and their
// terms in the rows of the free plants go to the right-hand side. A held
// plant's row is zero in every free column and a free plant's row zero in
// every held column, so no pivot search interchanges them, no elimination
// changes a held row, and the solver gives each held plant its limit
// exactly.
void solve_with_held(dispatch_case& data, const square_matrix& coordination,
                     const plant_table& right_side, const held_plants& held) {
  square_matrix COEF = coordination;
  plant_table RHS = right_side;
  for (std::int32_t I = 1; I <= data.N; ++I) {
    if (held[I] != plant_limit::none) continue;
    extended rest(RHS(I));
    for (std::int32_t J = 1; J <= data.N; ++J) {
      if (held[J] == plant_limit::none) continue;
      rest = rest - static_cast<extended>(COEF(I, J)) * limit_value(data, J, held[J]);
      COEF(I, J) = 0.0;
    }
    RHS(I) = static_cast<double>(rest);
  }
  for (std::int32_t I = 1; I <= data.N; ++I) {
    if (held[I] == plant_limit::none) continue;
    for (std::int32_t J = 1; J <= data.N; ++J) COEF(I, J) = 0.0;
    COEF(I, I) = 1.0;
    RHS(I) = limit_value(data, I, held[I]);
  }
  GAUSS(COEF.data(), RHS.values.data(), square_matrix::rows, data.N, data.PG.values.data());
}

// Holds each free plant that PG puts beyond a limit at that limit. Returns
// whether any was held.
bool hold_beyond_limits(const dispatch_case& data, held_plants& held) {
  bool changed = false;
  for (std::int32_t I = 1; I <= data.N; ++I) {
    if (held[I] != plant_limit::none) continue;
    if (data.PG(I) < data.PGMIN(I)) {
      held[I] = plant_limit::PGMIN;
      changed = true;
    } else if (data.PG(I) > data.PGMAX(I)) {
      held[I] = plant_limit::PGMAX;
      changed = true;
    }
  }
  return changed;
}

// Releases each held plant that the optimum no longer keeps at its limit.
// Plant I's own coordination equation leaves LAMBDA − B(I) − Σ_J
// COEF(I,J)·PG(J) = LAMBDA·(1 − dPL/dPG(I)) − dF/dPG(I): negative when
// dF/dPG·L is above LAMBDA, so that a plant at PGMAX would give less;
// positive when it is below, so that a plant at PGMIN would give more.
// Returns whether any was released.
bool release_unneeded(const dispatch_case& data, const square_matrix& coordination,
                      const plant_table& right_side, held_plants& held) {
  bool changed = false;
  for (std::int32_t I = 1; I <= data.N; ++I) {
    if (held[I] == plant_limit::none) continue;
    extended surplus(right_side(I));
    for (std::int32_t J = 1; J <= data.N; ++J) {
      surplus = surplus - static_cast<extended>(coordination(I, J)) * data.PG(J);
    }
    double pull = static_cast<double>(surplus);
    if ((held[I] == plant_limit::PGMAX && pull < 0.0) ||
        (held[I] == plant_limit::PGMIN && pull > 0.0)) {
      held[I] = plant_limit::none;
      changed = true;
    }
  }
  return changed;
}

// The generation for LAMBDA with the limits applied, from the plants held so
// far: free plants beyond a limit are held there, and once every free plant
// lies within its limits the held plants the optimum no longer keeps are
// released; each change is solved again. No set of held plants is tried
// twice for one LAMBDA, so there are at most 3^N + 1 solves. A set that
// would come again means a plant lying on its limit to within the solver's
// rounding, where holding and releasing it give the same dispatch; the
// dispatch then ends held, with every plant within its limits.
void dispatch_within_limits(dispatch_case& data, float LAMBDA, held_plants& held) {
  square_matrix coordination;
  plant_table right_side;
  assemble_system(data, LAMBDA, coordination, right_side);
  std::vector<held_plants> tried;
  auto tried_before = [&](const held_plants& plants) {
    return std::find(tried.begin(), tried.end(), plants) != tried.end();
  };
  for (;;) {
    tried.push_back(held);
    solve_with_held(data, coordination, right_side, held);
    held_plants next = held;
    if (hold_beyond_limits(data, next)) {
      held = next;
      if (!tried_before(next)) continue;
      solve_with_held(data, coordination, right_side, held);
      return;
    }
    if (!release_unneeded(data, coordination, right_side, next) || tried_before(next)) return;
    held = next;
  }
}

// Every plant held at the limit the balance pushes against: at PGMAX with
// the generation short of demand plus losses, or at PGMIN with it above
// them. No LAMBDA moves the plants from there.
bool balance_out_of_reach(const dispatch_case& data, const held_plants& held, double BAL) {
  plant_limit pushed = BAL > data.TOLE    ? plant_limit::PGMAX
                       : BAL < -data.TOLE ? plant_limit::PGMIN
                                          : plant_limit::none;
  if (pushed == plant_limit::none) return false;
  for (std::int32_t I = 1; I <= data.N; ++I) {
    if (held[I] != pushed) return false;
  }
  return true;
}

// The LAMBDAs between which the balance changes sign: the highest so far
// whose generation fell short of demand plus losses, and the lowest whose
// generation exceeded them. The generation for a LAMBDA, held plants
// included, does not fall as LAMBDA rises, so the LAMBDA that balances lies
// between them.
class lambda_bracket {
 public:
  void add(float LAMBDA, double BAL) {
    if (BAL > 0.0 && (!short_ || LAMBDA > *short_)) short_ = LAMBDA;
    if (BAL < 0.0 && (!over_ || LAMBDA < *over_)) over_ = LAMBDA;
  }
  bool holds(float LAMBDA) const {
    return std::isfinite(LAMBDA) && (!short_ || LAMBDA > *short_) && (!over_ || LAMBDA < *over_);
  }
  bool closed() const { return short_ && over_; }
  extended middle() const { return (static_cast<extended>(*short_) + *over_) / 2.0; }
  // Past the one side known: twice the LAMBDA that fell short, or half the
  // one that gave too much; with neither (a balance that is not a number),
  // `LAMBDA` as it is.
  extended beyond(float LAMBDA) const {
    if (short_) return static_cast<extended>(*short_) + *short_;
    if (over_) return static_cast<extended>(*over_) / 2.0;
    return static_cast<extended>(LAMBDA);
  }

 private:
  std::optional<float> short_, over_;
};

// Sets LAMBDA(ITER + 1) to `target`, rounded to 4 bytes; gives DELTA LAMBDA.
double step_to(iteration_state& state, extended target) {
  extended DELTA_LAMBDA = target - state.LAMBDA(state.ITER);
  state.LAMBDA(state.ITER + 1) = static_cast<float>(state.LAMBDA(state.ITER) + DELTA_LAMBDA);
  return static_cast<double>(DELTA_LAMBDA);
}

// The correction of LAMBDA: the secant step through the last two
// iterations, as without limits, while it lands between the LAMBDAs that
// bracket the balance. A held plant flattens the generation, and the secant
// through a flat stretch may shoot far off or have no slope at all; then
// the step halves the bracket, or, while the bracket is open on one side,
// starts again from the origin as the first step does (LAMBDA scaled by
// demand plus losses over generation), and failing that goes past the side
// known. Gives DELTA LAMBDA as written.
double bracketed_correction(iteration_state& state, lambda_bracket& bracket) {
  std::int32_t ITER = state.ITER;
  bracket.add(state.LAMBDA(ITER), state.BAL);
  double DELTA_LAMBDA = correct_lambda(state);
  if (bracket.holds(state.LAMBDA(ITER + 1))) return DELTA_LAMBDA;
  if (bracket.closed()) return step_to(state, bracket.middle());
  state.LAMBDA(ITER - 1) = 0.0f;
  state.SUMPG(ITER - 1) = 0.0;
  DELTA_LAMBDA = correct_lambda(state);
  if (bracket.holds(state.LAMBDA(ITER + 1))) return DELTA_LAMBDA;
  return step_to(state, bracket.beyond(state.LAMBDA(ITER)));
}

// The plants the lossless dispatch leaves at a limit: as there, those whose
// PG equals one of their limits exactly.
held_plants held_by_lossless_dispatch(const dispatch_case& data) {
  held_plants held{};
  for (std::int32_t I = 1; I <= data.N; ++I) {
    if (data.PG(I) == data.PGMIN(I)) {
      held[I] = plant_limit::PGMIN;
    } else if (data.PG(I) == data.PGMAX(I)) {
      held[I] = plant_limit::PGMAX;
    }
  }
  return held;
}

// A sink told nothing that stops when `outer` does: the trial iterations
// stop where the run's own would.
class silent_sink final : public dispatch_sink {
 public:
  explicit silent_sink(const dispatch_sink& outer) : outer_(outer) {}
  bool stopped() const override { return outer_.stopped(); }

 private:
  const dispatch_sink& outer_;
};

// Whether the iteration without limits, tried on copies with nothing told,
// converges with every plant within its limits.
bool converges_within_limits(const dispatch_case& data, const iteration_state& state,
                             const dispatch_sink& sink) {
  dispatch_case tried = data;
  iteration_state tried_state = state;
  silent_sink nothing(sink);
  iterate_without_limits(tried, tried_state, nothing);
  if (!(std::fabs(tried_state.BAL) <= tried.TOLE)) return false;
  for (std::int32_t I = 1; I <= tried.N; ++I) {
    if (tried.PG(I) < tried.PGMIN(I) || tried.PG(I) > tried.PGMAX(I)) return false;
  }
  return true;
}

}  // namespace

// Where the iteration without limits converges with every plant within its
// limits, that is the optimum within them: it runs as it is, the same
// iterations. Otherwise the plants start held where the lossless dispatch
// left them, and each iteration settles them for its LAMBDA before the
// balance is taken.
bool limited_iteration(dispatch_case& data, iteration_state& state, dispatch_sink& sink) {
  sink.iteration_started();
  sink.limits_applied();
  if (converges_within_limits(data, state, sink)) {
    iterate_without_limits(data, state, sink);
    return iteration_gate(data, state, sink);
  }
  held_plants held = held_by_lossless_dispatch(data);
  state.LAMBDA(0) = 0.0f;
  state.SUMPG(0) = 0.0;
  state.ITER = 1;
  lambda_bracket bracket;
  bool out_of_reach = false;
  do {
    dispatch_within_limits(data, state.LAMBDA(state.ITER), held);
    balance_iteration(data, state);
    sink.iteration(data, state);
    double DELTA_LAMBDA = bracketed_correction(state, bracket);
    sink.lambda_corrected(data, state, DELTA_LAMBDA);
    out_of_reach = balance_out_of_reach(data, held, state.BAL);
    ++state.ITER;
    // A sink that has stopped takes no more iterations.
  } while (std::fabs(state.BAL) > data.TOLE && state.ITER < data.MAXITE && !out_of_reach &&
           !sink.stopped());
  if (out_of_reach)
    sink.balance_out_of_reach(state.BAL > 0.0 ? plant_limit::PGMAX : plant_limit::PGMIN);
  return iteration_gate(data, state, sink);
}

}  // namespace zav
