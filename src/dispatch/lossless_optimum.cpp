// The plants held at the optimum without losses, found from the LAMBDAs
// where a plant reaches a limit. Between two such LAMBDAs the generation
// of every plant, (LAMBDA − B)/(2·A) kept within its limits, is linear in
// LAMBDA and never falls as it rises; the LAMBDA that meets PD lies in the
// first stretch whose upper end gives PD or more, and on that stretch the
// plants whose range it lies in are free and the others held.
#include "dispatch/lossless_optimum.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/extended.h"

namespace zav {

namespace {

// The incremental cost 2·A·PG + B of plant I at a generation PG.
double incremental_cost(const dispatch_case& data, std::int32_t I, double PG) {
  return static_cast<double>((static_cast<extended>(data.A(I, I)) + data.A(I, I)) * PG +
                             data.B(I, I));
}

bool defines_optimum(const dispatch_case& data) {
  for (std::int32_t I = 1; I <= data.N; ++I) {
    double values[] = {data.PGMIN(I), data.PGMAX(I), data.A(I, I), data.B(I, I)};
    if (!std::all_of(std::begin(values), std::end(values),
                     [](double value) { return std::isfinite(value); })) {
      return false;
    }
    if (!(data.A(I, I) > 0.0) || data.PGMIN(I) > data.PGMAX(I)) return false;
  }
  return data.N >= 1 && std::isfinite(data.PD);
}

// The total generation at LAMBDA, each plant within its limits.
double generation_at(const dispatch_case& data, double LAMBDA) {
  extended total(0.0);
  for (std::int32_t I = 1; I <= data.N; ++I) {
    double PG = static_cast<double>((static_cast<extended>(LAMBDA) - data.B(I, I)) /
                                    (static_cast<extended>(data.A(I, I)) + data.A(I, I)));
    total = total + std::clamp(PG, data.PGMIN(I), data.PGMAX(I));
  }
  return static_cast<double>(total);
}

}  // namespace

std::optional<held_plants> lossless_optimum_holds(const dispatch_case& data) {
  if (!defines_optimum(data)) return std::nullopt;
  std::vector<double> ends;
  for (std::int32_t I = 1; I <= data.N; ++I) {
    ends.push_back(incremental_cost(data, I, data.PGMIN(I)));
    ends.push_back(incremental_cost(data, I, data.PGMAX(I)));
  }
  std::sort(ends.begin(), ends.end());
  // Below the lowest end every plant gives its PGMIN, above the highest its
  // PGMAX.
  double PD = data.PD;
  if (PD < generation_at(data, ends.front()) || PD > generation_at(data, ends.back())) {
    return std::nullopt;
  }
  auto upper = std::find_if(ends.begin(), ends.end(),
                            [&](double end) { return generation_at(data, end) >= PD; });
  double lower = upper == ends.begin() ? *upper : *(upper - 1);
  held_plants held{};
  for (std::int32_t I = 1; I <= data.N; ++I) {
    if (incremental_cost(data, I, data.PGMAX(I)) <= lower) {
      held[I] = plant_limit::PGMAX;
    } else if (incremental_cost(data, I, data.PGMIN(I)) >= *upper) {
      held[I] = plant_limit::PGMIN;
    }
  }
  return held;
}

}  // namespace zav
