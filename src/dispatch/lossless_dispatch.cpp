// The dispatch without losses: the demand is shared at equal
// incremental cost, plants that leave their limits are fixed there, and
// the remaining plants share what is left. Its passes never release a
// fixed plant; with the limits applied soundly, a pass that would end the
// dispatch (by converging, or by coming to repeat itself) first sets every
// plant where the optimum holds it, releasing those it no longer holds.
#include <array>
#include <optional>

#include "dispatch/lossless_optimum.h"
#include "dispatch/phases.h"
#include "dispatch/run_ending.h"
#include "dispatch/total_generation.h"
#include "runtime/extended.h"
#include "runtime/platform.h"

namespace zav {

namespace {

// Plants set at a limit, the pass that set each, and the power PFIX they
// give together; the other plants are free.
struct fixed_plants {
  held_plants held{};
  std::array<std::int32_t, max_plants + 1> held_in_pass{};
  double PFIX = 0.0;
};

// Sets plant I at a limit it has crossed and counts that power in PFIX; the
// plant stays fixed from now on.
void fix_at_limit(dispatch_case& data, std::int32_t I, plant_limit limit, std::int32_t ITSP,
                  fixed_plants& fixed, dispatch_sink& sink) {
  sink.plant_held(I, limit);
  double value = limit_value(data, I, limit);
  data.PG(I) = value;
  fixed.PFIX = static_cast<double>(static_cast<extended>(fixed.PFIX) + value);
  fixed.held[I] = limit;
  fixed.held_in_pass[I] = ITSP;
}

// Plant I after LAMBDA is known: a free plant follows LAMBDA; any plant
// beyond a limit is fixed there.
void update_plant(dispatch_case& data, std::int32_t I, float LAMBDA, std::int32_t ITSP,
                  fixed_plants& fixed, dispatch_sink& sink) {
  if (fixed.held[I] == plant_limit::none) {
    data.PG(I) = static_cast<double>((static_cast<extended>(LAMBDA) - data.B(I, I)) /
                                     (static_cast<extended>(data.A(I, I)) + data.A(I, I)));
  }
  if (data.PG(I) < data.PGMIN(I)) fix_at_limit(data, I, plant_limit::PGMIN, ITSP, fixed, sink);
  if (data.PG(I) > data.PGMAX(I)) fix_at_limit(data, I, plant_limit::PGMAX, ITSP, fixed, sink);
}

// One pass: the LAMBDA of the free plants for the demand left after the
// fixed ones, every plant updated, and the total generation.
lossless_results dispatch_pass(dispatch_case& data, std::int32_t ITSP, fixed_plants& fixed,
                               dispatch_sink& sink) {
  extended SUMINV(0.0);
  extended SUMBA(0.0);
  for (std::int32_t I = 1; I <= data.N; ++I) {
    if (fixed.held[I] != plant_limit::none) continue;
    extended T = static_cast<extended>(data.A(I, I)) + data.A(I, I);
    SUMINV = SUMINV + 1.0 / T;
    SUMBA = SUMBA + data.B(I, I) / T;
  }
  lossless_results pass;
  extended CPD = 1.0 / SUMINV;
  extended CTE = SUMBA * CPD;
  pass.CPD = static_cast<double>(CPD);
  pass.CTE = static_cast<double>(CTE);
  pass.LAMBDA = static_cast<float>(CTE + CPD * (static_cast<extended>(data.PD) - fixed.PFIX));

  for (std::int32_t I = 1; I <= data.N; ++I) {
    update_plant(data, I, pass.LAMBDA, ITSP, fixed, sink);
  }
  pass.SUMPG = total_generation(data);
  pass.held = fixed.held;
  return pass;
}

// Whether the next pass would repeat this one: it left the same free plants
// and PFIX (so the next has the same LAMBDA), or no plant is left free.
bool passes_repeat(const dispatch_case& data, const fixed_plants& before,
                   const fixed_plants& after) {
  if (before.held == after.held && before.PFIX == after.PFIX) return true;
  for (std::int32_t I = 1; I <= data.N; ++I) {
    if (after.held[I] == plant_limit::none) return false;
  }
  return true;
}

// The first fixed plant that `optimum` does not hold where it is; 0 when
// none.
std::int32_t first_held_elsewhere(const dispatch_case& data, const fixed_plants& fixed,
                                  const held_plants& optimum) {
  for (std::int32_t I = 1; I <= data.N; ++I) {
    if (fixed.held[I] != plant_limit::none && fixed.held[I] != optimum[I]) return I;
  }
  return 0;
}

// Every plant set where `optimum` holds it: a plant it holds elsewhere, or
// not at all, is released; a plant it holds that is not yet fixed there is
// fixed, with its limit line. PFIX is summed again over the fixed plants.
void hold_as_optimum(dispatch_case& data, const held_plants& optimum, std::int32_t ITSP,
                     fixed_plants& fixed, dispatch_sink& sink) {
  for (std::int32_t I = 1; I <= data.N; ++I) {
    if (fixed.held[I] == optimum[I]) continue;
    fixed.held[I] = plant_limit::none;
    if (optimum[I] != plant_limit::none) fix_at_limit(data, I, optimum[I], ITSP, fixed, sink);
  }
  fixed.PFIX = 0.0;
  for (std::int32_t I = 1; I <= data.N; ++I) {
    if (fixed.held[I] == plant_limit::none) continue;
    fixed.PFIX = static_cast<double>(static_cast<extended>(fixed.PFIX) +
                                     limit_value(data, I, fixed.held[I]));
  }
}

// Why passes that came to repeat did not converge, told to the sink: a
// plant held where the optimum does not keep it, or else, with plants
// still free, a TOLE finer than their LAMBDA resolves.
void tell_why_passes_repeat(const dispatch_case& data, const fixed_plants& fixed,
                            dispatch_sink& sink) {
  if (std::optional<held_plants> optimum = lossless_optimum_holds(data)) {
    if (std::int32_t I = first_held_elsewhere(data, fixed, *optimum)) {
      return sink.plant_never_released(I, fixed.held[I], fixed.held_in_pass[I]);
    }
  }
  for (std::int32_t I = 1; I <= data.N; ++I) {
    if (fixed.held[I] == plant_limit::none) return sink.lossless_passes_repeat();
  }
}

}  // namespace

bool lossless_dispatch(dispatch_case& data, iteration_state& state, dispatch_sink& sink,
                       const dispatch_options& options) {
  fixed_plants fixed;
  bool repeating = false;
  for (std::int32_t ITSP = 1; ITSP <= data.MAXITE; ++ITSP) {
    platform::tell_progress(platform::progress_phase::lossless_passes, ITSP);
    fixed_plants before = fixed;
    lossless_results pass = dispatch_pass(data, ITSP, fixed, sink);
    double BAL = static_cast<double>(abs(static_cast<extended>(data.PD) - pass.SUMPG));
    sink.lossless_pass(data, pass, BAL);
    repeating = BAL > data.TOLE && passes_repeat(data, before, fixed);
    if (options.enforce_limits && (BAL <= data.TOLE || repeating)) {
      // A balance met with every fixed plant where the optimum holds it is
      // the optimum: the free plants lie within their limits.
      std::optional<held_plants> optimum = lossless_optimum_holds(data);
      bool settled = !optimum || (repeating ? *optimum == fixed.held
                                            : first_held_elsewhere(data, fixed, *optimum) == 0);
      if (!settled) {
        hold_as_optimum(data, *optimum, ITSP, fixed, sink);
        repeating = false;
        continue;
      }
    }
    if (BAL > data.TOLE) continue;
    sink.lossless_converged(data, pass);
    state.LAMBDA(1) = pass.LAMBDA;
    state.SUMPG(1) = pass.SUMPG;
    state.BAL = BAL;
    return true;
  }
  if (repeating) tell_why_passes_repeat(data, fixed, sink);
  sink.lossless_not_converged();
  return false;
}

}  // namespace zav
