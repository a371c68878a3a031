// The dispatch without network losses: the demand is shared at equal
// incremental cost, plants that leave their limits are fixed there, and
// the remaining plants share what is left.
#include <array>
#include <string_view>
#include <utility>

#include "dispatch/generation_lines.h"
#include "dispatch/phases.h"
#include "dispatch/results_record.h"
#include "dispatch/total_generation.h"
#include "dispatch/unit_numbers.h"
#include "io/statement/statement.h"
#include "runtime/extended.h"

namespace zav {

namespace {

struct pass_results {
  double CPD = 0.0;
  double CTE = 0.0;
  float LAMBDA = 0.0f;
  double SUMPG = 0.0;
};

// Plants set at a limit by an earlier pass, and the power PFIX they give
// together; the other plants are free.
struct fixed_plants {
  std::array<bool, max_plants + 1> held{};
  double PFIX = 0.0;
};

// Sets plant I at a limit it has crossed and counts that power in PFIX; the
// plant stays fixed from now on.
void fix_at_limit(dispatch_case& data, std::int32_t I, double limit, fixed_plants& fixed) {
  data.PG(I) = limit;
  fixed.PFIX = static_cast<double>(static_cast<extended>(fixed.PFIX) + limit);
  fixed.held[I] = true;
}

// Plant I after LAMBDA is known: a free plant follows LAMBDA; any plant
// beyond a limit is fixed there, with the line that reports it when the
// report is written.
void update_plant(dispatch_case& data, std::int32_t I, float LAMBDA, fixed_plants& fixed,
                  bool writes_report) {
  if (!fixed.held[I]) {
    data.PG(I) = static_cast<double>((static_cast<extended>(LAMBDA) - data.B(I, I)) /
                                     (static_cast<extended>(data.A(I, I)) + data.A(I, I)));
  }
  if (data.PG(I) < data.PGMIN(I)) {
    if (writes_report) {
      write(report, "( 7X,'*** MAQUINA',I3,' CON LIMITE INFERIOR VIOLADO ***')"_format, I);
    }
    fix_at_limit(data, I, data.PGMIN(I), fixed);
  }
  if (data.PG(I) > data.PGMAX(I)) {
    if (writes_report) {
      write(report, "( 7X,'*** MAQUINA',I3,' CON LIMITE SUPERIOR VIOLADO ***')"_format, I);
    }
    fix_at_limit(data, I, data.PGMAX(I), fixed);
  }
}

// One pass: the LAMBDA of the free plants for the demand left after the
// fixed ones, every plant updated, and the total generation.
pass_results dispatch_pass(dispatch_case& data, fixed_plants& fixed, bool writes_report) {
  extended SUMINV(0.0);
  extended SUMBA(0.0);
  for (std::int32_t I = 1; I <= data.N; ++I) {
    if (fixed.held[I]) continue;
    extended T = static_cast<extended>(data.A(I, I)) + data.A(I, I);
    SUMINV = SUMINV + 1.0 / T;
    SUMBA = SUMBA + data.B(I, I) / T;
  }
  pass_results pass;
  extended CPD = 1.0 / SUMINV;
  extended CTE = SUMBA * CPD;
  pass.CPD = static_cast<double>(CPD);
  pass.CTE = static_cast<double>(CTE);
  pass.LAMBDA = static_cast<float>(CTE + CPD * (static_cast<extended>(data.PD) - fixed.PFIX));

  for (std::int32_t I = 1; I <= data.N; ++I) {
    update_plant(data, I, pass.LAMBDA, fixed, writes_report);
  }
  pass.SUMPG = total_generation(data);
  return pass;
}

void write_results(const dispatch_case& data, const pass_results& pass) {
  write(report,
        "( /'*** DESPACHO ECONOMICO SIN TENER EN CUENTA'             "
        "' LAS PERDIDAS EN LA RED ***'//                                   "
        "'LAMBDA DEL SISTEMA SIN PERDIDAS = ',F11.8,' * PD  + ',F9.5,      "
        "' [',A6,']'//                                                     "
        "'LAMBDA DEL SISTEMA SIN PERDIDAS ........ = ',F11.7,' [',A6,']')"_format,
        pass.CPD, pass.CTE, data.UNIL.view(), pass.LAMBDA, data.UNIL.view());
  write_total_generation(data, pass.SUMPG);
  write_plant_outputs(data);
}

// The converged dispatch as data: each plant held at the limit it was fixed
// at, or free.
void record_results(const dispatch_case& data, const pass_results& pass, const fixed_plants& fixed,
                    results_record& record) {
  recorded_lossless lossless{pass.LAMBDA, pass.SUMPG, plant_values(data, data.PG), {}};
  for (std::int32_t I = 1; I <= data.N; ++I) {
    plant_limit held = plant_limit::none;
    if (fixed.held[I]) held = data.PG(I) == data.PGMAX(I) ? plant_limit::PGMAX : plant_limit::PGMIN;
    lossless.at_limit.push_back(held);
  }
  record.lossless = std::move(lossless);
}

}  // namespace

bool lossless_dispatch(dispatch_case& data, iteration_state& state) {
  fixed_plants fixed;
  for (std::int32_t ITSP = 1; ITSP <= data.MAXITE; ++ITSP) {
    pass_results pass = dispatch_pass(data, fixed, state.writes_report);
    double BAL = static_cast<double>(abs(static_cast<extended>(data.PD) - pass.SUMPG));
    if (BAL > data.TOLE) continue;
    if (state.writes_report) write_results(data, pass);
    if (state.record) record_results(data, pass, fixed, *state.record);
    state.LAMBDA(1) = pass.LAMBDA;
    state.SUMPG(1) = pass.SUMPG;
    state.BAL = BAL;
    return true;
  }
  if (state.writes_report) {
    write(report, list_directed(),
          std::string_view("*** SIN CONVERGENCIA EN EL CASO SIN PERDIDAS ***"));
  }
  return false;
}

}  // namespace zav
