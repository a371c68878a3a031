// A loss-aware iteration that never meets its tolerance runs to its limit
// however high MAXITE is, and the run ends with the non-convergence line.
#include <gtest/gtest.h>

#include <string>

#include "support/case_texts.h"
#include "support/program_run.h"

namespace zav::testing {
namespace {

TEST(LongIteration, RunsMaxiteMinusOneIterationsThenEndsWithoutConvergence) {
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
