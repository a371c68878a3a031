#pragma once
// Case files written by the tests themselves.
#include <cstdio>
#include <string>

namespace zav::testing {

// One plant (A = 0.5, B = 0) with the loss coefficient B11 = 0.0005 1/MW:
// the power it delivers, PG − B11·PG², never exceeds 1/(4·B11) = 500 MW,
// and the demand is exactly 500 MW, so the balance only tends to zero as
// LAMBDA grows. TOLE = 0 is never met: the loss-aware iteration runs
// MAXITE − 1 times and the run ends without convergence. The lossless
// dispatch is exact: LAMBDA = 2·0.5·500 = 500 and PG = PD.
inline std::string never_converging_case(int MAXITE) {
  char general[41];
  std::snprintf(general, sizeof general, "%8d%8d%8d%8s%8s", 1, 1, MAXITE, "0.0000", "500.0");
  return std::string("UNA PLANTA\nSIN SOLUCION\n") + general +
         "\nPLANTA\n   1  1.00999.99  0.5000  0.0000100.0000\nB\n  0.000500\n";
}

}  // namespace zav::testing
