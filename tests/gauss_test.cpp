// Tests of the dense linear solver. Expected values are the known digits of
// the solver's reference cases, hand computations whose every step is exact,
// or an exact rational replay of the elimination; each case says which.
#include "dispatch/gauss.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "dispatch/case_data.h"
#include "dispatch/lambda_iteration.h"
#include "runtime/extended.h"
#include "support/two_plant_case.h"

namespace {

// A system in the caller's layout: LDA rows per column, 1-based accessors.
struct LinearSystem {
  explicit LinearSystem(int rows_per_column, double fill = 0.0)
      : lda(rows_per_column),
        mat(static_cast<size_t>(rows_per_column * rows_per_column), fill),
        rhs(static_cast<size_t>(rows_per_column), fill),
        sol(static_cast<size_t>(rows_per_column), fill) {}

  double& at(int row, int column) {
    return mat[static_cast<size_t>((row - 1) + (column - 1) * lda)];
  }
  double& b(int row) { return rhs[static_cast<size_t>(row - 1)]; }
  double& x(int row) { return sol[static_cast<size_t>(row - 1)]; }

  void set_row(int row, std::initializer_list<double> coefficients, double right_side) {
    int column = 1;
    for (double value : coefficients) at(row, column++) = value;
    b(row) = right_side;
  }

  void solve(int neq) { zav::GAUSS(mat.data(), rhs.data(), lda, neq, sol.data()); }

  int lda;
  std::vector<double> mat;
  std::vector<double> rhs;
  std::vector<double> sol;
};

std::string printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A double holding the single-precision rounding of `value`.
double as_single(double value) { return static_cast<float>(value); }

// ---------------------------------------------------------------------------
// Reference 2x2 system 0.1x + 0.3y = 0.5, 0.2x + 0.7y = 1.1 (exact x=2, y=1).

TEST(GaussReferenceSystem, InterchangeRoundsTheRisingRowToSingle) {
  LinearSystem s(2);
  s.set_row(1, {0.1, 0.3}, 0.5);
  s.set_row(2, {0.2, 0.7}, 1.1);
  s.solve(2);

  EXPECT_EQ(printed("%.17f", s.at(1, 1)), "0.20000000298023224");
  EXPECT_EQ(printed("%.15f", s.at(1, 2)), "0.699999988079071");
  EXPECT_EQ(printed("%.15f", s.b(1)), "1.100000023841858");
  EXPECT_EQ(s.at(1, 1), as_single(0.2));
  EXPECT_EQ(s.at(1, 2), as_single(0.7));
  EXPECT_EQ(s.b(1), as_single(1.1));

  // FACTOR = 0.1/0.2f rounds to exactly 0.5 in single. The row that went
  // down kept its doubles, so MAT(2,2) = 0.3 - 0.5*0.7f and
  // RHS(2) = 0.5 - 0.5*1.1f; halving is exact and both differences are
  // exact in double (operands within a factor of two of each other).
  EXPECT_EQ(s.at(2, 1), 0.0);
  EXPECT_EQ(s.at(2, 2), 0.3 - 0.5 * as_single(0.7));
  EXPECT_EQ(s.b(2), 0.5 - 0.5 * as_single(1.1));

  EXPECT_EQ(printed("%.15f", s.x(1)), "1.999998956918732");
  EXPECT_EQ(printed("%.15f", s.x(2)), "1.000000357627911");
}

TEST(GaussReferenceSystem, RowsAlreadyInPivotOrderStayUnrounded) {
  LinearSystem s(2);
  s.set_row(1, {0.2, 0.7}, 1.1);
  s.set_row(2, {0.1, 0.3}, 0.5);
  s.solve(2);

  EXPECT_EQ(s.at(1, 1), 0.2);
  EXPECT_EQ(s.at(1, 2), 0.7);
  EXPECT_EQ(s.b(1), 1.1);
  EXPECT_EQ(s.at(2, 1), 0.0);
  // x deviates from 2 only through the single-precision SUMA.
  EXPECT_EQ(printed("%.15f", s.x(1)), "2.000000059604645");
  EXPECT_EQ(printed("%.15f", s.x(2)), "1.000000000000001");
}

// ---------------------------------------------------------------------------
// Pivot search: magnitudes compared in single precision, strict "greater",
// lowest row wins a tie. The rows carry right-hand sides that are not exact
// in single, so the first row shows whether it was swapped in (rounded) or
// stayed in place (unchanged).

struct PivotCase {
  const char* name;
  std::array<double, 3> first_column;
  int expected_pivot_row;
};

// Test listings and failures show the case by its name.
void PrintTo(const PivotCase& c, std::ostream* os) { *os << c.name; }

class GaussPivotSearch : public ::testing::TestWithParam<PivotCase> {};

TEST_P(GaussPivotSearch, ChoosesTheExpectedRow) {
  const PivotCase& c = GetParam();
  const std::array<double, 3> second_column = {0.1, 0.2, 0.3};
  const std::array<double, 3> right_sides = {0.7, 1.1, 1.3};
  LinearSystem s(3);
  for (int row = 1; row <= 3; ++row) {
    const size_t i = static_cast<size_t>(row - 1);
    s.set_row(row, {c.first_column[i], second_column[i], 3.0 * row}, right_sides[i]);
  }
  s.solve(3);

  const size_t p = static_cast<size_t>(c.expected_pivot_row - 1);
  if (c.expected_pivot_row == 1) {
    EXPECT_EQ(s.at(1, 1), c.first_column[0]);
    EXPECT_EQ(s.at(1, 2), second_column[0]);
    EXPECT_EQ(s.b(1), right_sides[0]);
  } else {
    EXPECT_EQ(s.at(1, 1), as_single(c.first_column[p]));
    EXPECT_EQ(s.at(1, 2), as_single(second_column[p]));
    EXPECT_EQ(s.b(1), as_single(right_sides[p]));
  }
  EXPECT_EQ(s.at(2, 1), 0.0);
  EXPECT_EQ(s.at(3, 1), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GaussPivotSearch,
    ::testing::Values(PivotCase{"OppositeSignsTie", {1.0, -1.0, 0.5}, 1},
                      PivotCase{"EqualInSingleTie", {1.0, 1.00000001, 0.5}, 1},
                      PivotCase{"DistinctInSingleWins", {1.0, 1.0000001, 0.5}, 2},
                      PivotCase{"NegativeLargerWins", {1.0, -1.0000001, 0.5}, 2},
                      PivotCase{"SmallerEntriesBelow", {-3.0, 2.0, -2.0}, 1},
                      PivotCase{"FirstOfEqualMagnitudesBelow", {1.0, 2.0, -2.0}, 2},
                      PivotCase{"LaterEqualInSingleLoses", {1.0, 2.0, 2.00000001}, 2},
                      PivotCase{"LaterLargerInSingleWins", {1.0, 2.0, 2.0000003}, 3}),
    [](const ::testing::TestParamInfo<PivotCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// One equation: only the division is done.

TEST(GaussSingleEquation, DividesAndLeavesMatrixAndRightSideAlone) {
  const double sentinel = 12345.678;
  LinearSystem s(8, sentinel);
  s.at(1, 1) = 4.0;
  s.b(1) = 3.0;
  const std::vector<double> mat_before = s.mat;
  const std::vector<double> rhs_before = s.rhs;
  s.solve(1);

  EXPECT_EQ(s.x(1), 0.75);
  EXPECT_EQ(s.mat, mat_before);
  EXPECT_EQ(s.rhs, rhs_before);
  for (int row = 2; row <= 8; ++row) EXPECT_EQ(s.x(row), sentinel);
}

// ---------------------------------------------------------------------------
// A 3x3 system whose elimination is exact at every step, worked by hand:
//   [1 1 1 | 6]      K=1: |4| is largest, rows 1 and 3 swap -> [4 2 1 | 11];
//   [2 1 3 | 13]          FACTOR 0.5:  row 2 -> [0 0   2.5  | 7.5 ]
//   [4 2 1 | 11]          FACTOR 0.25: row 3 -> [0 0.5 0.75 | 3.25]
//   K=2: MAT(2,2) = 0 loses to 0.5, rows 2 and 3 swap; FACTOR 0 leaves row 3.
//   Back substitution: x3 = 7.5/2.5 = 3; x2 = (3.25 - 0.75*3)/0.5 = 2;
//   x1 = (11 - (2*2 + 1*3))/4 = 1.
// Stored with 8 rows per column, so everything outside the leading 3x3
// block must come back untouched.

TEST(GaussExactSystem, TwoInterchangesInsideLargerStorage) {
  const double sentinel = -98765.4321;
  LinearSystem s(8, sentinel);
  s.set_row(1, {1, 1, 1}, 6);
  s.set_row(2, {2, 1, 3}, 13);
  s.set_row(3, {4, 2, 1}, 11);
  s.solve(3);

  const double reduced[3][3] = {{4, 2, 1}, {0, 0.5, 0.75}, {0, 0, 2.5}};
  for (int row = 1; row <= 3; ++row) {
    for (int column = 1; column <= 3; ++column) {
      EXPECT_EQ(s.at(row, column), reduced[row - 1][column - 1])
          << "MAT(" << row << "," << column << ")";
    }
  }
  EXPECT_EQ(s.b(1), 11.0);
  EXPECT_EQ(s.b(2), 3.25);
  EXPECT_EQ(s.b(3), 7.5);
  EXPECT_EQ(s.x(1), 1.0);
  EXPECT_EQ(s.x(2), 2.0);
  EXPECT_EQ(s.x(3), 3.0);

  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) {
      if (row <= 3 && column <= 3) continue;
      EXPECT_EQ(s.at(row, column), sentinel) << "MAT(" << row << "," << column << ")";
    }
  }
  for (int row = 4; row <= 8; ++row) {
    EXPECT_EQ(s.b(row), sentinel);
    EXPECT_EQ(s.x(row), sentinel);
  }
}

// ---------------------------------------------------------------------------
// 4x4 systems with inexact data. The expected bits come from an exact
// rational replay of the same elimination, in which every extended-precision
// operation is rounded to nearest-even at 64 significant bits, every stored
// value at 53 and every single-precision local at 24. The replay reproduces
// the reference 2x2 digits above. These cases pin down each rounding: the
// single-precision multiplier, the extended product and difference, and the
// single-precision SUMA rounded after every term.

struct ReplayCase {
  const char* name;
  double matrix[4][4];
  double right_side[4];
  double reduced_matrix[4][4];
  double reduced_right_side[4];
  double solution[4];
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

class GaussExactReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(GaussExactReplay, ReducedSystemAndSolutionMatchBitForBit) {
  const ReplayCase& c = GetParam();
  LinearSystem s(4);
  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= 4; ++column) {
      s.at(row, column) = c.matrix[row - 1][column - 1];
    }
    s.b(row) = c.right_side[row - 1];
  }
  s.solve(4);

  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= 4; ++column) {
      EXPECT_EQ(s.at(row, column), c.reduced_matrix[row - 1][column - 1])
          << "MAT(" << row << "," << column << ")";
    }
    EXPECT_EQ(s.b(row), c.reduced_right_side[row - 1]) << "RHS(" << row << ")";
    EXPECT_EQ(s.x(row), c.solution[row - 1]) << "SOL(" << row << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GaussExactReplay,
    ::testing::Values(
        ReplayCase{"FourInterchanges",
                   {{0.37, 1.93, -0.58, 2.71},
                    {1.21, -0.44, 3.17, 0.29},
                    {-2.63, 0.81, 0.47, -1.39},
                    {0.92, 2.57, -1.76, 0.63}},
                   {1.7, -2.3, 0.9, 3.1},
                   {{-0x1.50a3d8p+1, 0x1.9eb852p-1, 0x1.e147aep-2, -0x1.63d70ap+0},
                    {0.0, 0x1.6d3a72p+1, -0x1.98788cp+0, 0x1.266dep-3},
                    {0.0, 0.0, 0x1.ac9e46p+1, -0x1.626b6ap-2},
                    {0.0, 0.0, 0.0, 0x1.3cfd9c6f1b37p+1}},
                   {0x1.ccccccp-1, 0x1.b5191cp+1, -0x1.ce2aeap+0, -0x1.1f1b643d8d854p-2},
                   {-0x1.af6d3e0a27007p-4, 0x1.c9f624adfec4fp-1, -0x1.1a078a61371ffp-1,
                    -0x1.cfbb721d0919ep-4}},
        ReplayCase{"NoInterchange",
                   {{3.71, 0.93, -0.58, 0.27},
                    {0.21, -3.44, 0.17, 0.29},
                    {-0.63, 0.81, 4.47, -1.39},
                    {0.92, 0.57, -1.76, -4.63}},
                   {1.7, -2.3, 0.9, 3.1},
                   {{0x1.dae147ae147aep+1, 0x1.dc28f5c28f5c3p-1, -0x1.28f5c28f5c28fp-1,
                     0x1.147ae147ae148p-2},
                    {0.0, -0x1.bf0ee083851ebp+1, 0x1.9f656f28f5c29p-3, 0x1.194f68828f5c2p-2},
                    {0.0, 0.0, 0x1.1b5fc4d92f1ecp+2, -0x1.449cd2cd9d4d7p+0},
                    {0.0, 0.0, 0.0, -0x1.482844b8c56c5p+2}},
                   {0x1.b333333333333p+0, -0x1.32b78c1666666p+1, 0x1.0c994a17e08b9p-1,
                    0x1.513f6d3e5f69p+1},
                   {0x1.519d3bc609a91p-2, 0x1.49b9d3cf724bep-1, -0x1.d5cfc43409845p-6,
                    -0x1.071772b236212p-1}},
        ReplayCase{
            "MixedPivots",
            {{-1.73, -4.91, 2.79, 1.48},
             {1.55, -4.26, -4.24, 3.99},
             {-1.36, -0.27, 4.73, -3.05},
             {1.35, -4.38, 0.61, 2.39}},
            {-3.4, 2.6, 4.7, 3.3},
            {{-0x1.bae147ae147aep+0, -0x1.3a3d70a3d70a4p+2, 0x1.651eb851eb852p+1,
              0x1.7ae147ae147aep+0},
             {0.0, -0x1.15179e2851eb8p+3, -0x1.bd8393f0a3d71p+0, 0x1.543988a8f5c29p+2},
             {0.0, 0.0, 0x1.1bffe2p+2, -0x1.7f0cd2p+0},
             {0.0, 0.0, 0.0, -0x1.65c1d904e0a16p+0}},
            {-0x1.b333333333333p+1, -0x1.c8f3e19999997p-2, 0x1.11eb38p+0, 0x1.b0022dcaa7f6bp+2},
            {0x1.896fc96efb8f9p+1, -0x1.5145ba8a5626dp+1, -0x1.6338378d2651ap+0,
             -0x1.3521c61bcf723p+2}}),
    [](const ::testing::TestParamInfo<ReplayCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Quotients whose value depends on passing through the 64-bit intermediate.
// Worked exactly with rational arithmetic:
// - 0x1.44c1ff290ae96p+0 / 0x1.6f51a0cb996d2p+0 lies 0.49981 double units
//   above 0x1.c4acc00ee12a5p-1. Rounded directly it stays there; rounded
//   first to 64 bits it lands on the halfway point (within 2^-12 of a double
//   unit of it), and the store then ties to the even neighbour ...a6.
// - 0x1.0f62d90c94881p+0 / 0x1.e668d5f1e97a1p+0 lies 0.226 double units above
//   the halfway point between the singles 0x1.1da9fcp-1 and 0x1.1da9fep-1.
//   Through 64 bits it stays above halfway and FACTOR becomes ...fe; through
//   a double it would sit on halfway and tie to the even ...fc. With
//   MAT(1,2) = 1 and MAT(2,2) = 0, the reduced MAT(2,2) is exactly -FACTOR.

TEST(GaussExtendedIntermediates, SolutionQuotientRoundsThroughExtended) {
  LinearSystem s(1);
  s.at(1, 1) = 0x1.6f51a0cb996d2p+0;
  s.b(1) = 0x1.44c1ff290ae96p+0;
  s.solve(1);
  EXPECT_EQ(s.x(1), 0x1.c4acc00ee12a6p-1);
}

TEST(GaussExtendedIntermediates, MultiplierRoundsThroughExtended) {
  LinearSystem s(2);
  s.set_row(1, {0x1.e668d5f1e97a1p+0, 1.0}, 0.0);
  s.set_row(2, {0x1.0f62d90c94881p+0, 0.0}, 0.0);
  s.solve(2);
  EXPECT_EQ(s.at(1, 1), 0x1.e668d5f1e97a1p+0);  // no interchange
  EXPECT_EQ(s.at(2, 2), -0x1.1da9fep-1);
}

// ---------------------------------------------------------------------------
// The first loss-aware iteration of the two-plant case: A = 0.004, 0.006;
// B = 8, 7; BIJ = 0.0001, 0.00001 / 0.00001, 0.00015; LAMBDA is the single
// 9.5200005. The iteration assembles the system and the solver solves it:
// COEF(1,1) = 0.008 + 0.0001·2·9.5200005 and RHS(1) = 9.5200005 − 8, and
// likewise for the other elements.

TEST(GaussLossIteration, FirstIterationOfTheTwoPlantCase) {
  const float lambda = 9.52F;
  ASSERT_EQ(printed("%.15f", lambda), "9.520000457763672");
  zav::dispatch_case data = zav::testing::two_plants_in_mw();

  zav::square_matrix COEF;
  zav::plant_table RHS;
  zav::assemble_system(data, lambda, COEF, RHS);
  EXPECT_EQ(printed("%.10f", COEF(1, 1)), "0.0099040001");
  EXPECT_EQ(printed("%.11f", COEF(1, 2)), "0.00019040001");
  EXPECT_EQ(printed("%.11f", COEF(2, 1)), "0.00019040001");
  EXPECT_EQ(printed("%.10f", COEF(2, 2)), "0.0148560001");
  EXPECT_EQ(printed("%.7f", RHS(1)), "1.5200005");
  EXPECT_EQ(printed("%.7f", RHS(2)), "2.5200005");

  zav::plant_table PG;
  zav::GAUSS(COEF.data(), RHS.values.data(), zav::square_matrix::rows, data.N, PG.values.data());
  EXPECT_EQ(printed("%.6f", PG(1)), "150.249377");
  EXPECT_EQ(printed("%.6f", PG(2)), "167.702810");
}

// ---------------------------------------------------------------------------
// A well-conditioned 8x8 system that needs interchanges: the dominant entry
// of column J sits in row ROW_OF_DOMINANT[J], so the solver must bring it up.
// The single-precision multiplier and sum limit the accuracy to a few units
// in the seventh significant digit.

TEST(GaussFullSize, PermutedDominantSystemSolvesAccurately) {
  constexpr int n = 8;
  const int row_of_dominant[n] = {3, 7, 1, 8, 2, 5, 4, 6};
  const double truth[n] = {1.5, -2.25, 3.0, 0.125, -7.0, 4.75, -0.5, 6.0};

  LinearSystem s(n);
  for (int row = 1; row <= n; ++row) {
    for (int column = 1; column <= n; ++column) {
      s.at(row, column) = 1.0 / (row + column) + 0.1 * ((row * column) % 5);
    }
  }
  for (int column = 1; column <= n; ++column) {
    s.at(row_of_dominant[column - 1], column) += 10.0;
  }
  const std::vector<double> original = s.mat;
  for (int row = 1; row <= n; ++row) {
    zav::extended sum(0.0);
    for (int column = 1; column <= n; ++column) {
      sum = sum + static_cast<zav::extended>(s.at(row, column)) * truth[column - 1];
    }
    s.b(row) = static_cast<double>(sum);
  }
  const std::vector<double> right_sides = s.rhs;
  s.solve(n);

  for (int row = 1; row <= n; ++row) {
    EXPECT_NEAR(s.x(row), truth[row - 1], 1e-5) << "SOL(" << row << ")";
  }
  for (int row = 1; row <= n; ++row) {
    zav::extended residual(right_sides[static_cast<size_t>(row - 1)]);
    for (int column = 1; column <= n; ++column) {
      residual = residual - static_cast<zav::extended>(
                                original[static_cast<size_t>((row - 1) + (column - 1) * n)]) *
                                s.x(column);
    }
    EXPECT_LT(std::fabs(static_cast<double>(residual)), 1e-4) << "row " << row;
  }
  for (int row = 2; row <= n; ++row) {
    for (int column = 1; column < row; ++column) {
      EXPECT_EQ(s.at(row, column), 0.0) << "MAT(" << row << "," << column << ")";
    }
  }
}

// ---------------------------------------------------------------------------
// Singular systems are not detected: the zero pivot is divided by.
//   [1 2 | 1], [2 4 | 1]: rows swap, FACTOR 0.5 turns row 2 into [0 0 | 0.5],
//   so x2 = 0.5/0 = +inf and x1 = (1 - 4*inf)/2 = -inf.
//   The zero matrix: FACTOR = 0/0 is NaN and so is everything after it.

TEST(GaussSingularSystem, InconsistentRowsGiveInfinities) {
  LinearSystem s(2);
  s.set_row(1, {1, 2}, 1);
  s.set_row(2, {2, 4}, 1);
  s.solve(2);
  EXPECT_EQ(s.at(2, 2), 0.0);
  EXPECT_EQ(s.b(2), 0.5);
  EXPECT_TRUE(std::isinf(s.x(2)) && s.x(2) > 0);
  EXPECT_TRUE(std::isinf(s.x(1)) && s.x(1) < 0);
}

TEST(GaussSingularSystem, ZeroMatrixGivesNotANumber) {
  LinearSystem s(2);
  s.solve(2);
  EXPECT_TRUE(std::isnan(s.x(1)));
  EXPECT_TRUE(std::isnan(s.x(2)));
}

}  // namespace
