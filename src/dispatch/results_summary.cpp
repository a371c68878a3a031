// The summary after a converged loss-aware iteration: per plant its
// incremental loss, penalty factor and incremental cost, then the dispatch
// considering losses.
#include "dispatch/generation_lines.h"
#include "dispatch/phases.h"
#include "dispatch/report_sink.h"
#include "dispatch/statement.h"
#include "dispatch/unit_numbers.h"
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

void report_sink::summary(const dispatch_case& data, const iteration_state& state,
                          const summary_values& values) {
  write(report, "( /13X,' *** RESUMEN DE LOS RESULTADOS ***')"_format);
  for (std::int32_t I = 1; I <= data.N; ++I) {
    write(report,
          "( /'  PG(',I2,' )',16('.'),' =',F11.6,' [',A6,']'                   "
          "/'  dPL/dPG(',I2,' ) .......... =',F11.6                          "
          "/'  L(',I2,' ) ................ =',F11.6                          "
          "/'  dF(',I2,' )/dPG(',I2,' ) ...... =',F11.6,' [',A6,']'          "
          "/'  dF(',I2,' )/dPG(',I2,' )*L(',I2,' ) =',F11.6,                  "
          "'  [',A6,']')"_format,
          I, data.PG(I), data.UNIP.view(), I, values.dPL_dPG(I), I, values.L(I), I, I,
          values.dF_dPG(I), data.UNIL.view(), I, I, I, values.dF_dPG_L(I), data.UNIL.view());
  }
  write(
      report,
      "( //,'*** DESPACHO ECONOMICO CONSIDERANDO LAS'              ' PERDIDAS EN LA RED ***'/)"_format);
  write_plant_outputs(data);
  write_total_generation(data, state.SUMPG(state.ITER - 1));
  write(report, "( 'POTENCIA DEMANDADA A LA RED ............ = ',F11.7,      ' [',A6,']')"_format,
        data.PD, data.UNIP.view());
  write(report, "( 'POTENCIA CONSUMIDA EN LA RED ........... = ',F11.7,      ' [',A6,']')"_format,
        state.PL, data.UNIP.view());
}

}  // namespace zav
