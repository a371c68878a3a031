// The computing phases run in-process against a report file: the summary
// formulas worked by hand, and the physics of the loss-aware dispatch on
// many generated cases.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <random>
#include <string>

#include "dispatch/phases.h"
#include "dispatch/report/report_sink.h"
#include "io/engine.h"
#include "io/statement.h"
#include "runtime/extended.h"
#include "support/program_run.h"
#include "support/two_plant_case.h"

namespace zav::testing {
namespace {

// Units 5, 6 and 0 on /dev/null and unit 2 on a report file of its own.
class DispatchPhases : public ::testing::Test {
 protected:
  void SetUp() override {
    null_ = ::open("/dev/null", O_RDWR);
    engine_startup({null_, null_, null_});
    options().negative_zero_sign = true;
    zav::open(2, (work_ / "CASO.SAL").string(), open_status::unknown, open_claim::shared, false);
  }
  void TearDown() override {
    engine_shutdown();
    ::close(null_);
  }
  std::string report() {
    engine_shutdown();
    return read_file(work_ / "CASO.SAL");
  }

  scratch_dir work_;
  int null_ = -1;
  report_sink written;
};

bool has_line(const std::string& text, const std::string& line) {
  return ("\r\n" + text).find("\r\n" + line + "\r\n") != std::string::npos;
}

// With PG = 200 MW each: dPL/dPG(1) = 2·200·(0.0001 + 0.00001) = 0.044,
// L(1) = 1/0.956, dF/dPG(1) = 2·0.004·200 + 8 = 9.6, product 9.6/0.956;
// dPL/dPG(2) = 2·200·(0.00001 + 0.00015) = 0.064, L(2) = 1/0.936,
// dF/dPG(2) = 2·0.006·200 + 7 = 9.4, product 9.4/0.936.
TEST_F(DispatchPhases, SummaryFormulasWorkedByHand) {
  dispatch_case data = two_plants_in_mw();
  data.PG(1) = data.PG(2) = 200.0;
  data.PD = 390.0;
  iteration_state state;
  state.ITER = 3;
  state.SUMPG(2) = 400.0;
  state.PL = 10.0;
  results_summary(data, state, written);
  std::string text = report();
  for (const char* line : {
           "  PG( 1 )................ = 200.000000 [  MW  ]",
           "  dPL/dPG( 1 ) .......... =   0.044000",
           "  L( 1 ) ................ =   1.046025",
           "  dF( 1 )/dPG( 1 ) ...... =   9.600000 [$/MW*h]",
           "  dF( 1 )/dPG( 1 )*L( 1 ) =  10.041841  [$/MW*h]",
           "  dPL/dPG( 2 ) .......... =   0.064000",
           "  L( 2 ) ................ =   1.068376",
           "  dF( 2 )/dPG( 2 ) ...... =   9.400000 [$/MW*h]",
           "  dF( 2 )/dPG( 2 )*L( 2 ) =  10.042735  [$/MW*h]",
           "POTENCIA GENERADA TOTAL ................ =  400.000000 [  MW  ]",
           "POTENCIA DEMANDADA A LA RED ............ = 390.0000000 [  MW  ]",
           "POTENCIA CONSUMIDA EN LA RED ........... =  10.0000000 [  MW  ]",
       }) {
    EXPECT_TRUE(has_line(text, line)) << "«" << line << "»";
  }
}

// Average costs of a case without demand and a plant whose incremental
// losses are 1 have no finite value: the fields show it.
TEST_F(DispatchPhases, UndefinedCostsPrintAsInfinityAndNaN) {
  dispatch_case data = two_plants_in_mw();
  data.PG(1) = data.PG(2) = 0.0;
  data.PD = 0.0;
  generation_costs(data, written);
  data.PG(1) = 5000.0;
  data.PG(2) = 0.0;
  iteration_state state;
  state.ITER = 2;
  results_summary(data, state, written);
  std::string text = report();
  EXPECT_TRUE(has_line(text, "COSTO VARIABLE MEDIO ........ =        NaN [ $/MW*h ]"));
  // dPL/dPG(1) = 2·5000·0.0001 = 1: L(1) = 1/0 = +infinity.
  EXPECT_TRUE(has_line(text, "  L( 1 ) ................ =   Infinity"));
}

// A plant that lands exactly on a limit is not fixed by it: here plant 1
// computes exactly its PGMIN of 5 in the first pass (LAMBDA = 10/2 = 5, and
// 2·A = 1), while plant 2 is set at its PGMAX of 4. In the second pass
// plant 1 alone is free and takes the rest: LAMBDA = 1·(10 − 4) = 6.
TEST_F(DispatchPhases, PlantLandingOnALimitStaysFree) {
  dispatch_case data;
  data.N = 2;
  data.MAXITE = 10;
  data.TOLE = 0.001;
  data.PD = 10.0;
  data.A(1, 1) = data.A(2, 2) = 0.5;
  data.PGMIN(1) = 5.0;
  data.PGMAX(1) = 100.0;
  data.PGMIN(2) = 1.0;
  data.PGMAX(2) = 4.0;
  iteration_state state;
  ASSERT_TRUE(lossless_dispatch(data, state, written));
  EXPECT_EQ(data.PG(1), 6.0);
  EXPECT_EQ(data.PG(2), 4.0);
  EXPECT_EQ(state.LAMBDA(1), 6.0f);
  std::string text = report();
  EXPECT_TRUE(has_line(text, "       *** MAQUINA  2 CON LIMITE SUPERIOR VIOLADO ***"));
  EXPECT_EQ(text.find("CON LIMITE INFERIOR"), std::string::npos);
  EXPECT_TRUE(
      has_line(text, "LAMBDA DEL SISTEMA SIN PERDIDAS =  1.00000000 * PD  +   0.00000 [      ]"));
}

dispatch_case random_case(std::mt19937_64& random) {
  auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  dispatch_case data;
  data.N = std::uniform_int_distribution<int>(1, max_plants)(random);
  data.IUNIT = 1;
  data.MAXITE = 50;
  data.TOLE = 0.01;
  data.PD = uniform(100.0, 300.0) * data.N;
  for (int I = 1; I <= data.N; ++I) {
    data.PGMIN(I) = 10.0;
    data.PGMAX(I) = 2000.0;
    data.A(I, I) = uniform(0.002, 0.01);
    data.B(I, I) = uniform(6.0, 10.0);
    data.BIJ(I, I) = uniform(0.00005, 0.0002);
    for (int J = 1; J < I; ++J) data.BIJ(I, J) = data.BIJ(J, I) = uniform(-0.00002, 0.00002);
  }
  return data;
}

// After a converged loss-aware iteration the generation covers demand plus
// losses within TOLE, and every plant runs at the same incremental cost
// corrected by its penalty factor: (2·A·PG + B)/(1 − dPL/dPG) = LAMBDA of
// the last solve, for every plant. Both are recomputed here from PG alone.
TEST_F(DispatchPhases, ConvergedDispatchBalancesAndEqualizesIncrementalCosts) {
  std::mt19937_64 random(20261217);
  int converged = 0;
  for (int trial = 0; trial < 300; ++trial) {
    dispatch_case data = random_case(random);
    iteration_state state;
    ASSERT_TRUE(lossless_dispatch(data, state, written));
    if (!lambda_iteration(data, state, written)) continue;
    ++converged;
    extended generation(0.0), losses(0.0);
    for (int I = 1; I <= data.N; ++I) {
      generation = generation + data.PG(I);
      for (int J = 1; J <= data.N; ++J)
        losses = losses + (data.BIJ(I, J) * extended(data.PG(I))) * data.PG(J);
    }
    EXPECT_LE(std::fabs(static_cast<double>((data.PD + losses) - generation)), data.TOLE + 1e-9)
        << "trial " << trial;
    double lambda = state.LAMBDA(state.ITER - 1);
    for (int I = 1; I <= data.N; ++I) {
      extended incremental_losses(0.0);
      for (int J = 1; J <= data.N; ++J)
        incremental_losses = incremental_losses + (2.0 * extended(data.PG(J))) * data.BIJ(I, J);
      extended cost =
          ((2.0 * extended(data.A(I, I))) * data.PG(I) + data.B(I, I)) / (1.0 - incremental_losses);
      EXPECT_NEAR(static_cast<double>(cost), lambda, 1e-6 * lambda)
          << "trial " << trial << " plant " << I;
    }
  }
  EXPECT_GT(converged, 250);
}

}  // namespace
}  // namespace zav::testing
