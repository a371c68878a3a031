// The variable and total fuel costs of the final dispatch.
#include <utility>

#include "dispatch/phases.h"
#include "dispatch/results_record.h"
#include "dispatch/unit_numbers.h"
#include "io/statement/statement.h"
#include "runtime/extended.h"

namespace zav {

namespace {

void write_plant_cost(std::int32_t I, double COSTO) {
  write(report, "( 'COSTO PLANTA #',I2,' ',12('.'),' = ',F10.4,' [ $/h ]')"_format, I, COSTO);
}

double average(double CTOT, double PD) {
  return static_cast<double>(static_cast<extended>(CTOT) / PD);
}

// For every plant I: COSTO(I) = cost(I), stored, added to the total in
// plant order and written. Returns the total CTOT.
template <class PlantCost>
double write_plant_costs(const dispatch_case& data, plant_table& COSTO, PlantCost cost) {
  double CTOT = 0.0;
  for (std::int32_t I = 1; I <= data.N; ++I) {
    extended plant_cost = cost(I);
    COSTO(I) = static_cast<double>(plant_cost);
    CTOT = static_cast<double>(plant_cost + CTOT);
    write_plant_cost(I, COSTO(I));
  }
  return CTOT;
}

}  // namespace

void write_costs(const dispatch_case& data, results_record* record) {
  plant_table COSTO;
  recorded_costs costs;

  write(report, "( /,14('*'),' COSTOS VARIABLES DE GENERACION ',14('*'))"_format);
  costs.total_variable_cost = write_plant_costs(data, COSTO, [&](std::int32_t I) {
    const extended PG(data.PG(I));
    extended variable = (PG * PG) * data.A(I, I) + PG * data.B(I, I);
    return variable;
  });
  costs.average_variable_cost = average(costs.total_variable_cost, data.PD);
  write(report,
        "( 'COSTO VARIABLE TOTAL ',8('.'),' = ',F10.4,' [ $/h ]'     "
        "/'COSTO VARIABLE MEDIO ',8('.'),' = ',F10.4,' [ ',A6,' ]')"_format,
        costs.total_variable_cost, costs.average_variable_cost, data.UNIL.view());
  costs.variable_cost = plant_values(data, COSTO);

  write(report, "( /,14('*'),' COSTOS TOTALES DE GENERACION ',14('*'))"_format);
  costs.total_cost = write_plant_costs(data, COSTO, [&](std::int32_t I) {
    extended total = static_cast<extended>(COSTO(I)) + data.C(I, I);
    return total;
  });
  costs.average_total_cost = average(costs.total_cost, data.PD);
  write(report,
        "( 'COSTO TOTAL ',17('.'),' = ',F10.4,' [ $/h ]'             "
        "/'COSTO TOTAL MEDIO ',11('.'),' = ',F10.4,' [ ',A6,' ]')"_format,
        costs.total_cost, costs.average_total_cost, data.UNIL.view());
  costs.cost = plant_values(data, COSTO);
  if (record && record->final_dispatch) record->final_dispatch->costs = std::move(costs);
}

}  // namespace zav
