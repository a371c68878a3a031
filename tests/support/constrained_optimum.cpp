#include "support/constrained_optimum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zav::testing {

namespace {

// The solver keeps its multiplier, its interchange temporary and its
// back-substitution sum in 4 bytes (relative rounding 2^-24, about 6e-8),
// so each PG carries a relative error of a few times 6e-8 in these
// diagonally dominant systems, and dF/dPG·L as much relative to LAMBDA.
// LAMBDA itself is the 4-byte value the last system was solved with, so
// its own rounding enters only the balance, which TOLE bounds. A margin of
// ten over that error:
constexpr long double relative_tolerance = 1e-6L;

long double losses_of(const dispatch_case& data) {
  long double losses = 0.0L;
  for (int I = 1; I <= data.N; ++I) {
    for (int J = 1; J <= data.N; ++J) {
      losses += static_cast<long double>(data.BIJ(I, J)) * data.PG(I) * data.PG(J);
    }
  }
  return losses;
}

}  // namespace

std::vector<found_at> expect_constrained_optimum(const dispatch_case& data, float LAMBDA) {
  long double generation = 0.0L;
  for (int I = 1; I <= data.N; ++I) generation += data.PG(I);
  // The program sums in another order: a few units in the last place.
  EXPECT_LE(std::fabs(data.PD + losses_of(data) - generation), data.TOLE + 1e-9L);
  long double lambda = LAMBDA;
  long double tolerance = relative_tolerance * lambda;
  std::vector<found_at> found;
  for (int I = 1; I <= data.N; ++I) {
    SCOPED_TRACE("plant " + std::to_string(I));
    long double PG = data.PG(I);
    EXPECT_GE(PG, data.PGMIN(I));
    EXPECT_LE(PG, data.PGMAX(I));
    long double incremental_losses = 0.0L;
    for (int J = 1; J <= data.N; ++J) incremental_losses += 2.0L * data.BIJ(I, J) * data.PG(J);
    long double cost = (2.0L * data.A(I, I) * PG + data.B(I, I)) / (1.0L - incremental_losses);
    if (PG == data.PGMAX(I)) {
      EXPECT_LE(cost, lambda + tolerance);
      found.push_back(found_at::PGMAX);
    } else if (PG == data.PGMIN(I)) {
      EXPECT_GE(cost, lambda - tolerance);
      found.push_back(found_at::PGMIN);
    } else {
      EXPECT_NEAR(cost, lambda, tolerance);
      found.push_back(found_at::free);
    }
  }
  return found;
}

long double shortfall_at_maximum(const dispatch_case& data) {
  dispatch_case at_maximum = data;
  long double generation = 0.0L;
  for (int I = 1; I <= data.N; ++I) {
    at_maximum.PG(I) = data.PGMAX(I);
    generation += data.PGMAX(I);
  }
  return data.PD + losses_of(at_maximum) - generation;
}

}  // namespace zav::testing
