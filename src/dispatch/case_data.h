#pragma once
// The record of one case: general data, the plant tables, the coefficient
// and loss-coefficient matrices and the unit labels.
#include <array>
#include <cstdint>

#include "io/fixed_text.h"

namespace zav {

constexpr int max_plants = 8;

// A file's name as the report's legend and the console show it.
using file_name_text = fixed_text<34>;

// Plant quantities, indexed by plant number 1 to 8.
struct plant_table {
  std::array<double, max_plants> values{};
  double& operator()(int plant) { return values[plant - 1]; }
  double operator()(int plant) const { return values[plant - 1]; }
};

// 8 by 8 matrices stored by columns, the first index running fastest.
struct square_matrix {
  static constexpr int rows = max_plants;
  std::array<double, rows * rows> values{};
  double& operator()(int i, int j) { return values[(i - 1) + (j - 1) * rows]; }
  double operator()(int i, int j) const { return values[(i - 1) + (j - 1) * rows]; }
  double* data() { return values.data(); }
};

struct dispatch_case {
  std::int32_t N = 0;
  std::int32_t IUNIT = 0;
  std::int32_t MAXITE = 0;
  double TOLE = 0.0;
  double PD = 0.0;
  plant_table PGMIN, PGMAX;
  square_matrix A, B, C;  // plant I's coefficient is the diagonal element (I,I)
  plant_table PG;
  square_matrix BIJ;
  fixed_text<8> UNIA;
  fixed_text<6> UNIB, UNIC, UNIP, UNIL, UNIBIJ;
  std::int32_t NCERO = 0;
};

}  // namespace zav
