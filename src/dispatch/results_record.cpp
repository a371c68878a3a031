#include "dispatch/results_record.h"

#include <utility>

#include "runtime/extended.h"

namespace zav {

void iteration_log::add(recorded_iteration iteration) {
  ++count_;
  if (first_.size() < kept_at_each_end) {
    first_.push_back(std::move(iteration));
  } else if (last_.size() < kept_at_each_end) {
    last_.push_back(std::move(iteration));
  } else {
    last_[next_last_] = std::move(iteration);
    next_last_ = (next_last_ + 1) % kept_at_each_end;
  }
}

std::int64_t iteration_log::omitted() const {
  return count_ - static_cast<std::int64_t>(first_.size() + last_.size());
}

std::vector<recorded_iteration> iteration_log::kept() const {
  std::vector<recorded_iteration> kept = first_;
  for (std::size_t at = 0; at < last_.size(); ++at) {
    kept.push_back(last_[(next_last_ + at) % last_.size()]);
  }
  return kept;
}

namespace {

// The plants 1 to N of a table, in order.
std::vector<double> plant_values(const dispatch_case& data, const plant_table& table) {
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(data.N));
  for (std::int32_t I = 1; I <= data.N; ++I) values.push_back(table(I));
  return values;
}

// Each plant whose final generation lies outside its limits.
std::vector<limit_excess> limits_exceeded(const dispatch_case& data) {
  std::vector<limit_excess> found;
  for (std::int32_t I = 1; I <= data.N; ++I) {
    double PG = data.PG(I);
    if (PG > data.PGMAX(I)) {
      double excess = static_cast<double>(static_cast<extended>(PG) - data.PGMAX(I));
      found.push_back({I, plant_limit::PGMAX, data.PGMAX(I), PG, excess});
    } else if (PG < data.PGMIN(I)) {
      double excess = static_cast<double>(static_cast<extended>(data.PGMIN(I)) - PG);
      found.push_back({I, plant_limit::PGMIN, data.PGMIN(I), PG, excess});
    }
  }
  return found;
}

}  // namespace

void record_input(results_record& record, const dispatch_case& data,
                  const std::array<std::string, 2>& titles) {
  recorded_input input{titles, data.N, data.IUNIT, data.MAXITE, data.TOLE, data.PD, {}, {}};
  for (std::int32_t I = 1; I <= data.N; ++I) {
    input.plants.push_back(
        {data.PGMIN(I), data.PGMAX(I), data.A(I, I), data.B(I, I), data.C(I, I)});
    std::vector<double> row;
    for (std::int32_t J = 1; J <= data.N; ++J) row.push_back(data.BIJ(I, J));
    input.B.push_back(std::move(row));
  }
  record.input = std::move(input);
}

void results_recorder::lossless_converged(const dispatch_case& data,
                                          const lossless_results& results) {
  recorded_lossless lossless{results.LAMBDA, results.SUMPG, plant_values(data, data.PG), {}};
  for (std::int32_t I = 1; I <= data.N; ++I) lossless.at_limit.push_back(results.held[I]);
  record_.lossless = std::move(lossless);
}

void results_recorder::iteration_started() { record_.iterations.emplace(); }

void results_recorder::lambda_corrected(const dispatch_case& data, const iteration_state& state,
                                        double DELTA_LAMBDA) {
  std::int32_t ITER = state.ITER;
  record_.iterations->add({ITER, state.LAMBDA(ITER), plant_values(data, data.PG), state.PL,
                           state.SUMPG(ITER), state.BAL, DELTA_LAMBDA});
}

// The final dispatch of a case without network: the lossless one.
void results_recorder::no_network() {
  if (!record_.lossless) return;
  recorded_final final_dispatch;
  final_dispatch.LAMBDA = record_.lossless->LAMBDA;
  final_dispatch.PG = record_.lossless->PG;
  final_dispatch.SUMPG = record_.lossless->SUMPG;
  record_.final_dispatch = std::move(final_dispatch);
}

void results_recorder::summary(const dispatch_case& data, const iteration_state& state,
                               const summary_values& values) {
  recorded_final final_dispatch;
  final_dispatch.LAMBDA = state.LAMBDA(state.ITER - 1);
  final_dispatch.PG = plant_values(data, data.PG);
  final_dispatch.PL = state.PL;
  final_dispatch.SUMPG = state.SUMPG(state.ITER - 1);
  final_dispatch.summary =
      recorded_summary{plant_values(data, values.dPL_dPG), plant_values(data, values.L),
                       plant_values(data, values.dF_dPG), plant_values(data, values.dF_dPG_L)};
  record_.final_dispatch = std::move(final_dispatch);
}

void results_recorder::costs(const dispatch_case& data, const cost_values& values) {
  if (!record_.final_dispatch) return;
  record_.final_dispatch->costs = {plant_values(data, values.variable_cost),
                                   values.total_variable_cost,
                                   values.average_variable_cost,
                                   plant_values(data, values.cost),
                                   values.total_cost,
                                   values.average_total_cost};
  record_.limits_exceeded = limits_exceeded(data);
}

}  // namespace zav
