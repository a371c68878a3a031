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

std::vector<double> plant_values(const dispatch_case& data, const plant_table& table) {
  std::vector<double> values;
  for (std::int32_t I = 1; I <= data.N; ++I) values.push_back(table(I));
  return values;
}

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

void record_lossless_as_final(results_record& record) {
  if (!record.lossless) return;
  recorded_final final_dispatch;
  final_dispatch.LAMBDA = record.lossless->LAMBDA;
  final_dispatch.PG = record.lossless->PG;
  final_dispatch.SUMPG = record.lossless->SUMPG;
  record.final_dispatch = std::move(final_dispatch);
}

void record_limits_exceeded(results_record& record, const dispatch_case& data) {
  if (!record.final_dispatch) return;
  for (std::int32_t I = 1; I <= data.N; ++I) {
    double PG = data.PG(I);
    if (PG > data.PGMAX(I)) {
      double excess = static_cast<double>(static_cast<extended>(PG) - data.PGMAX(I));
      record.limits_exceeded.push_back({I, plant_limit::PGMAX, data.PGMAX(I), PG, excess});
    } else if (PG < data.PGMIN(I)) {
      double excess = static_cast<double>(static_cast<extended>(data.PGMIN(I)) - PG);
      record.limits_exceeded.push_back({I, plant_limit::PGMIN, data.PGMIN(I), PG, excess});
    }
  }
}

}  // namespace zav
