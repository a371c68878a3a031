// A loss-aware iteration that never meets its tolerance runs to its limit
// however high MAXITE is, and the run ends with the non-convergence line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/program_run.h"

namespace zav::testing {
namespace {

// One plant (A = 0.5, B = 0) with the loss coefficient B11 = 0.0005 1/MW:
// the power it delivers, PG − B11·PG², never exceeds 1/(4·B11) = 500 MW,
// and the demand is exactly 500 MW, so the balance only tends to zero as
// LAMBDA grows. TOLE = 0 is never met. The lossless dispatch is exact:
// LAMBDA = 2·0.5·500 = 500 and PG = PD.
std::string never_converging_case(int MAXITE) {
  char general[41];
  std::snprintf(general, sizeof general, "%8d%8d%8d%8s%8s", 1, 1, MAXITE, "0.0000", "500.0");
  return std::string("UNA PLANTA\nSIN SOLUCION\n") + general +
         "\nPLANTA\n   1  1.00999.99  0.5000  0.0000100.0000\nB\n  0.000500\n";
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(long_iteration, runs_maxite_minus_one_iterations_then_ends_without_convergence) {
  for (int MAXITE : {2, 10, 250}) {
    scratch_dir work;
    write_file(work / "LARGA.ZAV", never_converging_case(MAXITE));
    run_result run = run_program(work.path(), "LARGA\n\n");
    std::string report = read_file(work / "LARGA.SAL");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(count_of(report, " ITERACION .............. ="), static_cast<std::size_t>(MAXITE - 1))
        << "MAXITE " << MAXITE;
    EXPECT_EQ(report.substr(report.size() - 30), "\r\n  *** SIN CONVERGENCIA ***\r\n");
    EXPECT_EQ(run.console.find("VEA RESULTADOS"), std::string::npos);
  }
}

}  // namespace
}  // namespace zav::testing
