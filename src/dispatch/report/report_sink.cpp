// The report: each event the phases tell becomes the report's statements on
// unit 2, in the order of the phases that tell them.
#include "dispatch/report/report_sink.h"

#include <string>
#include <string_view>

#include "dispatch/report/generation_lines.h"
#include "dispatch/report/iteration_formats.h"
#include "dispatch/run_ending.h"
#include "dispatch/unit_numbers.h"
#include "io/engine.h"
#include "io/statement.h"

namespace zav {

namespace {

// COSTO has to hold entries 1 to N. costs() calls this twice, first with the variable and then
// with the total costs, so both blocks share one layout.
void write_plant_costs(const dispatch_case& data, const plant_table& COSTO) {
  for (std::int32_t I = 1; I <= data.N; ++I) {
    write(report, "( 'COSTO PLANTA #',I2,' ',12('.'),' = ',F10.4,' [ $/h ]')"_format, I, COSTO(I));
  }
}

}  // namespace

// A fatal failure of a statement has ended the run: the phases go no
// further.
bool report_sink::stopped() const { return engine_run_ended(); }

// ---- The lossless dispatch ----

void report_sink::plant_held(std::int32_t I, plant_limit limit) {
  // Any value other than PGMIN takes the upper-limit words, plant_limit::none included, so this
  // event must be told only for a plant that is really held at a limit.
  if (limit == plant_limit::PGMIN) {
    write(report, "( 7X,'*** MAQUINA',I3,' CON LIMITE INFERIOR VIOLADO ***')"_format, I);
  } else {
    write(report, "( 7X,'*** MAQUINA',I3,' CON LIMITE SUPERIOR VIOLADO ***')"_format, I);
  }
}

void report_sink::lossless_converged(const dispatch_case& data, const lossless_results& pass) {
  // The first line shows lambda as a straight line in the demand PD, with slope CPD and constant
  // CTE; the second shows the LAMBDA of the pass itself.
  write(report,
        "( /'*** DESPACHO ECONOMICO SIN TENER EN CUENTA'             "
        "' LAS PERDIDAS EN LA RED ***'//                                   "
        "'LAMBDA DEL SISTEMA SIN PERDIDAS = ',F11.8,' * PD  + ',F9.5,      "
        "' [',A6,']'//                                                     "
        "'LAMBDA DEL SISTEMA SIN PERDIDAS ........ = ',F11.7,' [',A6,']')"_format,
        pass.CPD, pass.CTE, data.UNIL.view(), pass.LAMBDA, data.UNIL.view());
  // The total comes before the plants here, while summary() writes the plants first; the shared
  // helpers keep the wording the same in both places.
  write_total_generation(data, pass.SUMPG);
  write_plant_outputs(data);
}

void report_sink::lossless_not_converged() {
  // The words come from ending_of, so the report and the run's ending share one text.
  write(report, list_directed(), ending_of(run_ending::lossless_not_converged).words);
}

// ---- The loss-aware iteration ----

void report_sink::iteration_started() {
  write(report, "( /'*** COMIENZA EL CALCULO ITERATIVO'                      "
                "' DEL LAMBDA DEL SISTEMA ***'                                     "
                "/8X,'(COSTO INCREMENTAL DEL SISTEMA CON PERDIDAS)')"_format);
}

void report_sink::iteration(const dispatch_case& data, const iteration_state& state) {
  // LAMBDA and SUMPG are indexed by iteration and read at ITER, the one being told; PL and BAL are
  // single values without a history.
  std::int32_t ITER = state.ITER;
  write(report, iteration_heading_format, ITER, state.LAMBDA(ITER));
  for (std::int32_t I = 1; I <= data.N; ++I) {
    write(report, iteration_plant_format, I, data.PG(I));
  }
  write(report, iteration_balance_format, state.PL, state.SUMPG(ITER), state.BAL);
}

void report_sink::lambda_corrected(const dispatch_case& /*data*/, const iteration_state& /*state*/,
                                   double DELTA_LAMBDA) {
  // iteration() writes the other lines of an iteration; this event adds the correction alone and
  // needs neither data nor state.
  write(report, lambda_correction_format, DELTA_LAMBDA);
}

void report_sink::iteration_converged() {
  // A record holding just a blank sets the closing message apart from the lines before it.
  write(report, list_directed(), std::string_view(" "));
  write(report, list_directed(),
        std::string_view(" *** FIN DEL CALCULO ITERATIVO, CON CONVERGENCIA ***"));
}

void report_sink::limits_applied() {
  write(report, "( ' *** CON LIMITES DE GENERACION APLICADOS ***')"_format);
}

// ---- The endings between the phases ----

void report_sink::no_network() {
  write(report, "( /1X,A)"_format, ending_of(run_ending::no_network).words);
}

void report_sink::iteration_not_converged() {
  // The message is written list-directed after a blank of its own (built
  // by appending: GCC 12 at -O3 warns falsely on a text put in front).
  std::string message(" ");
  message += ending_of(run_ending::not_converged).words;
  write(report, list_directed(), std::string_view(message));
}

// ---- The summary and the costs ----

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
  // The final total is read at ITER - 1, unlike in iteration(): with ITER at 6, SUMPG(5) is
  // printed. The counter must therefore stand one past the final iteration when the summary is
  // told.
  write_total_generation(data, state.SUMPG(state.ITER - 1));
  write(report, "( 'POTENCIA DEMANDADA A LA RED ............ = ',F11.7,      ' [',A6,']')"_format,
        data.PD, data.UNIP.view());
  write(report, "( 'POTENCIA CONSUMIDA EN LA RED ........... = ',F11.7,      ' [',A6,']')"_format,
        state.PL, data.UNIP.view());
}

void report_sink::costs(const dispatch_case& data, const cost_values& costs) {
  write(report, "( /,14('*'),' COSTOS VARIABLES DE GENERACION ',14('*'))"_format);
  write_plant_costs(data, costs.variable_cost);
  // The averages are printed with UNIL, the unit also used for lambda, while the totals have $/h
  // fixed in the format.
  write(report,
        "( 'COSTO VARIABLE TOTAL ',8('.'),' = ',F10.4,' [ $/h ]'     "
        "/'COSTO VARIABLE MEDIO ',8('.'),' = ',F10.4,' [ ',A6,' ]')"_format,
        costs.total_variable_cost, costs.average_variable_cost, data.UNIL.view());
  write(report, "( /,14('*'),' COSTOS TOTALES DE GENERACION ',14('*'))"_format);
  write_plant_costs(data, costs.cost);
  write(report,
        "( 'COSTO TOTAL ',17('.'),' = ',F10.4,' [ $/h ]'             "
        "/'COSTO TOTAL MEDIO ',11('.'),' = ',F10.4,' [ ',A6,' ]')"_format,
        costs.total_cost, costs.average_total_cost, data.UNIL.view());
}

}  // namespace zav
