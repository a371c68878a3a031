// The dispatch without network losses: the demand is shared at equal
// incremental cost, plants that leave their limits are fixed there, and
// the remaining plants share what is left.
#include <array>
#include <string_view>

#include "dispatch/generation_lines.h"
#include "dispatch/phases.h"
#include "dispatch/report_sink.h"
#include "dispatch/run_ending.h"
#include "dispatch/statement.h"
#include "dispatch/total_generation.h"
#include "dispatch/unit_numbers.h"
#include "runtime/extended.h"

namespace zav {

namespace {

// Plants set at a limit by an earlier pass, and the power PFIX they give
// together; the other plants are free.
struct fixed_plants {
  std::array<plant_limit, max_plants + 1> held{};
  double PFIX = 0.0;
};

// Sets plant I at a limit it has crossed and counts that power in PFIX; the
// plant stays fixed from now on.
void fix_at_limit(dispatch_case& data, std::int32_t I, plant_limit limit, fixed_plants& fixed,
                  dispatch_sink& sink) {
  sink.plant_held(I, limit);
  double value = limit == plant_limit::PGMIN ? data.PGMIN(I) : data.PGMAX(I);
  data.PG(I) = value;
  fixed.PFIX = static_cast<double>(static_cast<extended>(fixed.PFIX) + value);
  fixed.held[I] = limit;
}

// Plant I after LAMBDA is known: a free plant follows LAMBDA; any plant
// beyond a limit is fixed there.
void update_plant(dispatch_case& data, std::int32_t I, float LAMBDA, fixed_plants& fixed,
                  dispatch_sink& sink) {
  if (fixed.held[I] == plant_limit::none) {
    data.PG(I) = static_cast<double>((static_cast<extended>(LAMBDA) - data.B(I, I)) /
                                     (static_cast<extended>(data.A(I, I)) + data.A(I, I)));
  }
  if (data.PG(I) < data.PGMIN(I)) fix_at_limit(data, I, plant_limit::PGMIN, fixed, sink);
  if (data.PG(I) > data.PGMAX(I)) fix_at_limit(data, I, plant_limit::PGMAX, fixed, sink);
}

// One pass: the LAMBDA of the free plants for the demand left after the
// fixed ones, every plant updated, and the total generation.
lossless_results dispatch_pass(dispatch_case& data, fixed_plants& fixed, dispatch_sink& sink) {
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
    update_plant(data, I, pass.LAMBDA, fixed, sink);
  }
  pass.SUMPG = total_generation(data);
  pass.held = fixed.held;
  return pass;
}

}  // namespace

void report_sink::plant_held(std::int32_t I, plant_limit limit) {
  if (limit == plant_limit::PGMIN) {
    write(report, "( 7X,'*** MAQUINA',I3,' CON LIMITE INFERIOR VIOLADO ***')"_format, I);
  } else {
    write(report, "( 7X,'*** MAQUINA',I3,' CON LIMITE SUPERIOR VIOLADO ***')"_format, I);
  }
}

void report_sink::lossless_converged(const dispatch_case& data, const lossless_results& pass) {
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

void report_sink::lossless_not_converged() {
  write(report, list_directed(), ending_of(run_ending::lossless_not_converged).words);
}

bool lossless_dispatch(dispatch_case& data, iteration_state& state, dispatch_sink& sink) {
  fixed_plants fixed;
  for (std::int32_t ITSP = 1; ITSP <= data.MAXITE; ++ITSP) {
    lossless_results pass = dispatch_pass(data, fixed, sink);
    double BAL = static_cast<double>(abs(static_cast<extended>(data.PD) - pass.SUMPG));
    sink.lossless_pass(data, pass, BAL);
    if (BAL > data.TOLE) continue;
    sink.lossless_converged(data, pass);
    state.LAMBDA(1) = pass.LAMBDA;
    state.SUMPG(1) = pass.SUMPG;
    state.BAL = BAL;
    return true;
  }
  sink.lossless_not_converged();
  return false;
}

}  // namespace zav
