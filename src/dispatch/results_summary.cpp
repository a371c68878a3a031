// The summary after a converged loss-aware iteration: per plant its
// incremental loss, penalty factor and incremental cost, then the dispatch
// considering losses.
#include <utility>

#include "dispatch/generation_lines.h"
#include "dispatch/phases.h"
#include "dispatch/results_record.h"
#include "dispatch/unit_numbers.h"
#include "io/statement/statement.h"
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

void write_plant(const dispatch_case& data, std::int32_t I, double dPL_dPG,
                 recorded_summary& summary) {
  double L = static_cast<double>(1.0 / (1.0 - static_cast<extended>(dPL_dPG)));
  double dF_dPG = static_cast<double>(
      (static_cast<extended>(data.A(I, I)) + data.A(I, I)) * data.PG(I) + data.B(I, I));
  double dF_dPG_L = static_cast<double>(static_cast<extended>(dF_dPG) * L);
  write(report,
        "( /'  PG(',I2,' )',16('.'),' =',F11.6,' [',A6,']'                   "
        "/'  dPL/dPG(',I2,' ) .......... =',F11.6                          "
        "/'  L(',I2,' ) ................ =',F11.6                          "
        "/'  dF(',I2,' )/dPG(',I2,' ) ...... =',F11.6,' [',A6,']'          "
        "/'  dF(',I2,' )/dPG(',I2,' )*L(',I2,' ) =',F11.6,                  "
        "'  [',A6,']')"_format,
        I, data.PG(I), data.UNIP.view(), I, dPL_dPG, I, L, I, I, dF_dPG, data.UNIL.view(), I, I, I,
        dF_dPG_L, data.UNIL.view());
  summary.dPL_dPG.push_back(dPL_dPG);
  summary.L.push_back(L);
  summary.dF_dPG.push_back(dF_dPG);
  summary.dF_dPG_L.push_back(dF_dPG_L);
}

void record_final(const dispatch_case& data, const iteration_state& state,
                  recorded_summary summary) {
  recorded_final final_dispatch;
  final_dispatch.LAMBDA = state.LAMBDA(state.ITER - 1);
  final_dispatch.PG = plant_values(data, data.PG);
  final_dispatch.PL = state.PL;
  final_dispatch.SUMPG = state.SUMPG(state.ITER - 1);
  final_dispatch.summary = std::move(summary);
  state.record->final_dispatch = std::move(final_dispatch);
}

}  // namespace

void write_summary(const dispatch_case& data, const iteration_state& state) {
  plant_table dPL_dPG = incremental_losses(data);
  write(report, "( /13X,' *** RESUMEN DE LOS RESULTADOS ***')"_format);
  recorded_summary summary;
  for (std::int32_t I = 1; I <= data.N; ++I) write_plant(data, I, dPL_dPG(I), summary);

  write(
      report,
      "( //,'*** DESPACHO ECONOMICO CONSIDERANDO LAS'              ' PERDIDAS EN LA RED ***'/)"_format);
  write_plant_outputs(data);
  write_total_generation(data, state.SUMPG(state.ITER - 1));
  write(report, "( 'POTENCIA DEMANDADA A LA RED ............ = ',F11.7,      ' [',A6,']')"_format,
        data.PD, data.UNIP.view());
  write(report, "( 'POTENCIA CONSUMIDA EN LA RED ........... = ',F11.7,      ' [',A6,']')"_format,
        state.PL, data.UNIP.view());
  if (state.record) record_final(data, state, std::move(summary));
}

}  // namespace zav
