// The variable and total fuel costs of the final dispatch.
#include "dispatch/phases.h"
#include "runtime/extended.h"

namespace zav {

namespace {

double average(double CTOT, double PD) {
  return static_cast<double>(static_cast<extended>(CTOT) / PD);
}

// For every plant I: COSTO(I) = cost(I), stored and added to the total in
// plant order. Returns the total CTOT.
template <class PlantCost>
double plant_costs(const dispatch_case& data, plant_table& COSTO, PlantCost cost) {
  double CTOT = 0.0;
  for (std::int32_t I = 1; I <= data.N; ++I) {
    extended plant_cost = cost(I);
    COSTO(I) = static_cast<double>(plant_cost);
    CTOT = static_cast<double>(plant_cost + CTOT);
  }
  return CTOT;
}

}  // namespace

void generation_costs(const dispatch_case& data, dispatch_sink& sink) {
  cost_values costs;
  costs.total_variable_cost = plant_costs(data, costs.variable_cost, [&](std::int32_t I) {
    const extended PG(data.PG(I));
    extended variable = (PG * PG) * data.A(I, I) + PG * data.B(I, I);
    return variable;
  });
  costs.average_variable_cost = average(costs.total_variable_cost, data.PD);
  costs.total_cost = plant_costs(data, costs.cost, [&](std::int32_t I) {
    extended total = static_cast<extended>(costs.variable_cost(I)) + data.C(I, I);
    return total;
  });
  costs.average_total_cost = average(costs.total_cost, data.PD);
  sink.costs(data, costs);
}

}  // namespace zav
