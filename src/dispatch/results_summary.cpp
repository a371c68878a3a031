// The summary after a converged loss-aware iteration: per plant its
// incremental loss, penalty factor and incremental cost, then the dispatch
// considering losses.
#include "dispatch/phases.h"
#include "runtime/extended.h"

namespace zav {

namespace {

// dPL/dPG(I) = Σ_J 2·PG(J)·BIJ(I,J).
plant_table incremental_losses(const dispatch_case& data) {
  plant_table dPL_dPG;
  for (std::int32_t I = 1; I <= data.N; ++I) {
    extended sum(0.0);
    for (std::int32_t J = 1; J <= data.N; ++J) {
      sum = sum + (static_cast<extended>(data.PG(J)) + data.PG(J)) * data.BIJ(I, J);
    }
    dPL_dPG(I) = static_cast<double>(sum);
  }
  return dPL_dPG;
}

// Plant I's penalty factor and incremental costs.
void plant_summary(const dispatch_case& data, std::int32_t I, summary_values& values) {
  double L = static_cast<double>(1.0 / (1.0 - static_cast<extended>(values.dPL_dPG(I))));
  double dF_dPG = static_cast<double>(
      (static_cast<extended>(data.A(I, I)) + data.A(I, I)) * data.PG(I) + data.B(I, I));
  values.L(I) = L;
  values.dF_dPG(I) = dF_dPG;
  values.dF_dPG_L(I) = static_cast<double>(static_cast<extended>(dF_dPG) * L);
}

}  // namespace

void results_summary(const dispatch_case& data, const iteration_state& state, dispatch_sink& sink) {
  summary_values values;
  values.dPL_dPG = incremental_losses(data);
  for (std::int32_t I = 1; I <= data.N; ++I) plant_summary(data, I, values);
  sink.summary(data, state, values);
}

}  // namespace zav
