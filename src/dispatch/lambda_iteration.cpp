// The loss-aware LAMBDA iteration: for each LAMBDA the coordination
// equations with B-coefficient losses give the generation of every plant;
// a secant step through the last two iterations corrects LAMBDA until the
// generation covers demand plus losses.
#include "dispatch/lambda_iteration.h"

#include <cmath>

#include "dispatch/gauss.h"
#include "dispatch/phases.h"
#include "dispatch/total_generation.h"
#include "runtime/extended.h"
#include "runtime/platform.h"

namespace zav {

void assemble_system(const dispatch_case& data, float LAMBDA, square_matrix& COEF,
                     plant_table& RHS) {
  const extended lambda(LAMBDA);
  for (std::int32_t I = 1; I <= data.N; ++I) {
    RHS(I) = static_cast<double>(lambda - data.B(I, I));
    for (std::int32_t J = 1; J <= data.N; ++J) {
      COEF(I, J) = static_cast<double>((static_cast<extended>(data.A(I, J)) + data.A(I, J)) +
                                       data.BIJ(I, J) * (lambda + lambda));
    }
  }
}

namespace {

// The network losses: PL = Σ_I Σ_J BIJ(I,J)·PG(I)·PG(J).
double network_losses(const dispatch_case& data) {
  extended PL(0.0);
  for (std::int32_t I = 1; I <= data.N; ++I) {
    for (std::int32_t J = 1; J <= data.N; ++J) {
      PL = PL + (static_cast<extended>(data.BIJ(I, J)) * data.PG(I)) * data.PG(J);
    }
  }
  return static_cast<double>(PL);
}

}  // namespace

void balance_iteration(const dispatch_case& data, iteration_state& state) {
  platform::tell_progress(platform::progress_phase::loss_iterations, state.ITER);
  state.PL = network_losses(data);
  state.SUMPG(state.ITER) = total_generation(data);
  state.BAL =
      static_cast<double>((static_cast<extended>(data.PD) + state.PL) - state.SUMPG(state.ITER));
}

double correct_lambda(iteration_state& state) {
  std::int32_t ITER = state.ITER;
  extended step = (static_cast<extended>(state.LAMBDA(ITER)) - state.LAMBDA(ITER - 1)) * state.BAL;
  extended DELTA_LAMBDA = step / (static_cast<extended>(state.SUMPG(ITER)) - state.SUMPG(ITER - 1));
  state.LAMBDA(ITER + 1) = static_cast<float>(state.LAMBDA(ITER) + DELTA_LAMBDA);
  return static_cast<double>(DELTA_LAMBDA);
}

void iterate_without_limits(dispatch_case& data, iteration_state& state, dispatch_sink& sink) {
  state.LAMBDA(0) = 0.0f;
  state.SUMPG(0) = 0.0;
  state.ITER = 1;
  do {
    square_matrix COEF;
    plant_table RHS;
    assemble_system(data, state.LAMBDA(state.ITER), COEF, RHS);
    GAUSS(COEF.data(), RHS.values.data(), square_matrix::rows, data.N, data.PG.values.data());
    balance_iteration(data, state);
    sink.iteration(data, state);
    double DELTA_LAMBDA = correct_lambda(state);
    sink.lambda_corrected(data, state, DELTA_LAMBDA);
    ++state.ITER;
    // A sink that has stopped (the report's run ended by a fatal failure of
    // the engine) takes no more iterations.
  } while (std::fabs(state.BAL) > data.TOLE && state.ITER < data.MAXITE && !sink.stopped());
}

bool lambda_iteration(dispatch_case& data, iteration_state& state, dispatch_sink& sink) {
  sink.iteration_started();
  iterate_without_limits(data, state, sink);
  return iteration_gate(data, state, sink);
}

bool iteration_gate(const dispatch_case& data, const iteration_state& state, dispatch_sink& sink) {
  // A balance that is not a number is not within TOLE either.
  if (!(std::fabs(state.BAL) <= data.TOLE)) {
    sink.iteration_not_converged();
    return false;
  }
  sink.iteration_converged();
  return true;
}

}  // namespace zav
