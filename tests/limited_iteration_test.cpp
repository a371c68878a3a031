// The dispatches with the generation limits applied, run in process: each
// result is checked against the optimality conditions of the constrained
// dispatch, recomputed here in long double from PG alone, and against the
// plants a hand computation puts at their limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "dispatch/phases.h"
#include "support/constrained_optimum.h"
#include "support/two_plant_case.h"

namespace zav::testing {
namespace {

struct plant {
  double PGMIN, PGMAX, A, B;
};

struct limited_case {
  std::string name;
  std::vector<plant> plants;
  std::vector<std::vector<double>> BIJ;
  double PD;
  std::vector<found_at> lossless;  // where the dispatch without losses leaves each plant
  std::vector<found_at> expected;  // where the dispatch with losses and limits does
  double LAMBDA;                   // and its LAMBDA and PG
  std::vector<double> PG;
};

dispatch_case case_of(const limited_case& given) {
  dispatch_case data;
  data.N = static_cast<std::int32_t>(given.plants.size());
  data.IUNIT = 1;
  data.MAXITE = 50;
  data.TOLE = 0.0001;
  data.PD = given.PD;
  for (int I = 1; I <= data.N; ++I) {
    const plant& each = given.plants[static_cast<std::size_t>(I - 1)];
    data.PGMIN(I) = each.PGMIN;
    data.PGMAX(I) = each.PGMAX;
    data.A(I, I) = each.A;
    data.B(I, I) = each.B;
    for (int J = 1; J <= data.N; ++J) {
      data.BIJ(I, J) = given.BIJ[static_cast<std::size_t>(I - 1)][static_cast<std::size_t>(J - 1)];
    }
  }
  return data;
}

std::vector<found_at> lossless_limits(const dispatch_case& data) {
  std::vector<found_at> at;
  for (int I = 1; I <= data.N; ++I) {
    at.push_back(data.PG(I) == data.PGMAX(I)   ? found_at::PGMAX
                 : data.PG(I) == data.PGMIN(I) ? found_at::PGMIN
                                               : found_at::free);
  }
  return at;
}

using enum found_at;

// Each case worked by hand from the coordination equations
// LAMBDA·(1 − dPL/dPG(I)) = 2·A(I)·PG(I) + B(I) and the balance; LAMBDA and
// PG to their last digits from an exact rational computation that tries
// every set of held plants at each LAMBDA and bisects LAMBDA on the balance.
const limited_case table[] = {
    // The plants of LIMITE.ZAV at 560 MW. With plant 1 at 250, the balance
    // 250 + P2 − (6.25 + 0.005·P2 + 0.00015·P2²) = 560 gives P2 = 334.730;
    // plant 2 sets LAMBDA = (0.012·P2 + 7)/(1 − 0.1054) = 12.315, above
    // plant 1's dF/dPG·L = 10/(1 − 0.0567) = 10.601: plant 1 stays held.
    {"held at PGMAX without and with losses",
     {{50, 250, 0.004, 8}, {50, 350, 0.006, 7}},
     {{0.0001, 0.00001}, {0.00001, 0.00015}},
     560,
     {PGMAX, free},
     {PGMAX, free},
     12.314999806,
     {250.0, 334.730308452}},
    // Without losses LAMBDA = 7.4 + 0.0048·500 = 9.8 puts plant 1 at 350,
    // above 250: it is held there and plant 2 takes 250 at LAMBDA = 11.
    // With losses plant 1's penalty is heavy (B11 = 0.0005): at 250 its
    // dF/dPG·L is 9/(1 − 0.25) = 12, above LAMBDA; the balance
    // P1 + P2 − 0.0005·P1² − 0.00005·P2² = 500 is met near P1 = 243, so the
    // iteration releases it.
    {"released after being held",
     {{50, 250, 0.004, 7}, {50, 500, 0.006, 8}},
     {{0.0005, 0}, {0, 0.00005}},
     500,
     {PGMAX, free},
     {free, free},
     11.827882796,
     {243.489577054, 290.369739288}},
    // Two equal plants share 400 MW equally without losses. With losses
    // plant 2 (B22 = 0.0008) would fall to about 115 MW: held at PGMIN 150,
    // plant 1 gives 271.7 MW at LAMBDA = 9.717/0.97283 = 9.99, while plant
    // 2's dF/dPG·L at 150 is 8.5/0.76 = 11.18, above it.
    {"held at PGMIN with losses only",
     {{10, 600, 0.005, 7}, {150, 600, 0.005, 7}},
     {{0.00005, 0}, {0, 0.0008}},
     400,
     {free, free},
     {free, PGMIN},
     9.988280325,
     {271.690794388, 150.0}},
    // Three coupled plants. Without losses, LAMBDA = (2362.5 + 450)/329.17
    // = 8.544 puts plant 1 at 424, above 150, and plant 3 at −28.5, below
    // 75: plant 2 alone takes the other 225 at LAMBDA = 10.25. With losses
    // both stay held, and their coupling terms move to plant 2's
    // right-hand side.
    {"one held at each limit, coupled",
     {{20, 150, 0.003, 6}, {20, 400, 0.005, 8}, {75, 300, 0.008, 9}},
     {{0.00008, 0.00002, -0.00001}, {0.00002, 0.0001, 0.00003}, {-0.00001, 0.00003, 0.0006}},
     450,
     {PGMAX, free, PGMIN},
     {PGMAX, free, PGMIN},
     11.021838160,
     {150.0, 238.120396485, 75.0}},
    // Both plants free at the optimum, but on the way the first step from
    // the lossless LAMBDA = 9.966 overshoots to 14.27, where both are held
    // at PGMAX with 375 MW for 265 MW demanded, and a later secant step,
    // through the nearly flat stretch where plant 2 stays held, shoots far
    // below zero unless it is kept between the LAMBDAs that bracket the
    // balance.
    {"secant across a held stretch",
     {{25, 150, 0.01, 8.8}, {125, 225, 0.0027, 8.85}},
     {{0.00008, 0}, {0, 0.00015}},
     265,
     {free, free},
     {free, free},
     10.497866116,
     {78.316091067, 192.747310605}},
};

TEST(LimitedIteration, ReachesTheConstrainedOptimumWorkedByHand) {
  for (const limited_case& given : table) {
    SCOPED_TRACE(given.name);
    dispatch_case data = case_of(given);
    iteration_state state;
    dispatch_sink nothing;
    ASSERT_TRUE(lossless_dispatch(data, state, nothing));
    EXPECT_EQ(lossless_limits(data), given.lossless);
    ASSERT_TRUE(limited_iteration(data, state, nothing));
    float LAMBDA = state.LAMBDA(state.ITER - 1);
    EXPECT_EQ(expect_constrained_optimum(data, LAMBDA), given.expected);
    // A balance within TOLE = 0.0001 MW and LAMBDA's 4 bytes leave PG
    // within a thousandth of a MW and LAMBDA within 1e-5 of the exact ones.
    EXPECT_NEAR(LAMBDA, given.LAMBDA, 1e-5);
    for (int I = 1; I <= data.N; ++I) {
      EXPECT_NEAR(data.PG(I), given.PG[static_cast<std::size_t>(I - 1)], 0.001) << "plant " << I;
    }
  }
}

// LIMITE.ZAV as it stands, 580 MW: with both plants at PGMAX the network
// loses 0.0001·250² + 2·0.00001·250·350 + 0.00015·350² = 26.375 MW, and
// 580 + 26.375 is more than the 600 MW they give. No LAMBDA helps: the
// iteration stops once every plant is held at PGMAX, well before MAXITE.
TEST(LimitedIteration, DemandBeyondWhatThePlantsCanGiveStopsUnconverged) {
  dispatch_case data = two_plants_in_mw();
  data.MAXITE = 50;
  data.TOLE = 0.0001;
  data.PD = 580.0;
  data.PGMIN(1) = data.PGMIN(2) = 50.0;
  data.PGMAX(1) = 250.0;
  data.PGMAX(2) = 350.0;
  iteration_state state;
  dispatch_sink nothing;
  ASSERT_TRUE(lossless_dispatch(data, state, nothing));
  EXPECT_FALSE(limited_iteration(data, state, nothing));
  EXPECT_EQ(data.PG(1), 250.0);
  EXPECT_EQ(data.PG(2), 350.0);
  EXPECT_NEAR(state.BAL, 6.375, 1e-9);
  EXPECT_NEAR(shortfall_at_maximum(data), 6.375L, 1e-9L);
  EXPECT_LT(state.ITER - 1, 10);
}

// Generated cases whose limits cut into the dispatch: each plant's limits
// are drawn around an even share of the demand, so that many plants end at
// one limit or the other and some are held and released on the way.
dispatch_case random_limited_case(std::mt19937_64& random) {
  auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  dispatch_case data;
  data.N = std::uniform_int_distribution<int>(2, max_plants)(random);
  data.IUNIT = 1;
  data.MAXITE = 100;
  data.TOLE = 0.001;
  double share = uniform(100.0, 300.0);
  data.PD = share * data.N;
  for (int I = 1; I <= data.N; ++I) {
    data.PGMIN(I) = share * uniform(0.2, 1.0);
    data.PGMAX(I) = share * uniform(1.0, 2.0);
    data.A(I, I) = uniform(0.002, 0.01);
    data.B(I, I) = uniform(6.0, 10.0);
    data.BIJ(I, I) = uniform(0.00002, 0.0003);
    for (int J = 1; J < I; ++J) data.BIJ(I, J) = data.BIJ(J, I) = uniform(-0.00001, 0.00001);
  }
  return data;
}

TEST(LimitedIteration, GeneratedCasesReachTheConstrainedOptimum) {
  std::mt19937_64 random(20261217);
  int converged = 0, with_limits = 0;
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    dispatch_case data = random_limited_case(random);
    iteration_state state;
    dispatch_sink nothing;
    if (!lossless_dispatch(data, state, nothing)) continue;
    if (!limited_iteration(data, state, nothing)) {
      // Only a demand that the plants cannot cover stops the iteration:
      // every plant at PGMAX, still short of demand plus losses.
      EXPECT_GT(shortfall_at_maximum(data), data.TOLE);
      for (int I = 1; I <= data.N; ++I) EXPECT_EQ(data.PG(I), data.PGMAX(I));
      continue;
    }
    ++converged;
    std::vector<found_at> found = expect_constrained_optimum(data, state.LAMBDA(state.ITER - 1));
    with_limits += std::count(found.begin(), found.end(), free) < data.N;
  }
  EXPECT_GT(converged, 300);
  EXPECT_GT(with_limits, 200);
}

// Generated cases without network, with the limits applied in the
// dispatch without losses: every demand between the sums of PGMIN and of
// PGMAX converges to the optimum within the limits, and no other does.
TEST(LosslessOptimum, GeneratedCasesConvergeWhereverADispatchWithinTheLimitsExists) {
  std::mt19937_64 random(20261218);
  int converged = 0, released = 0;
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    dispatch_case data = random_limited_case(random);
    long double least = 0.0L, most = 0.0L;
    for (int I = 1; I <= data.N; ++I) {
      for (int J = 1; J <= data.N; ++J) data.BIJ(I, J) = 0.0;
      least += data.PGMIN(I);
      most += data.PGMAX(I);
    }
    // Some demands outside what the plants can give. Eight free plants
    // move by up to 2000 MW per unit of LAMBDA, about 0.002 MW per step of
    // the 4-byte LAMBDA near 10: a TOLE of 0.01 is met.
    data.PD *= std::uniform_real_distribution<double>(0.6, 1.4)(random);
    data.TOLE = 0.01;
    dispatch_case specified = data;
    iteration_state state, specified_state;
    dispatch_sink nothing;
    bool specified_converged = lossless_dispatch(specified, specified_state, nothing);
    bool feasible = data.PD >= least + data.TOLE && data.PD <= most - data.TOLE;
    bool outside = data.PD < least - data.TOLE || data.PD > most + data.TOLE;
    bool done = lossless_dispatch(data, state, nothing, {.enforce_limits = true});
    if (outside) {
      EXPECT_FALSE(done);
    }
    if (!feasible) continue;
    ASSERT_TRUE(done);
    ++converged;
    released += !specified_converged;
    expect_constrained_optimum(data, state.LAMBDA(1));
  }
  EXPECT_GT(converged, 200);
  // Cases whose passes fail without the limits applied soundly.
  EXPECT_GT(released, 20);
}

}  // namespace
}  // namespace zav::testing
