// The command line's --enforce-limits: the report keeps its layout with one
// line more, the record and the summary line say which dispatch ran, a
// sweep applies the limits at every demand, and every case of the
// conformance corpus whose dispatch with losses breaks a limit reaches the
// constrained optimum with the switch, or shows that none exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/constrained_optimum.h"
#include "support/json_schema.h"
#include "support/program_run.h"

namespace zav::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path examples = fs::path(ZAV_TEST_DATA) / ".." / "examples";
const fs::path corpus = fs::path(ZAV_TEST_DATA) / "conformance";
const fs::path schema_file = fs::path(ZAV_TEST_DATA) / ".." / "docs" / "results.schema.json";

const std::string limits_line = " *** CON LIMITES DE GENERACION APLICADOS ***";
const std::string iteration_subtitle = "        (COSTO INCREMENTAL DEL SISTEMA CON PERDIDAS)";
const std::string limits_note = "(limits are applied only without losses)";

run_result run_with(const fs::path& dir, std::vector<std::string> arguments) {
  return run_program(dir, "", run_options{.arguments = std::move(arguments)});
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A line's label: its text up to the '=' that precedes a value, or the
// whole line.
std::string label_of(const std::string& line) { return line.substr(0, line.find('=')); }

TEST(EnforceLimits, TheOptionIsInTheUsageAndGoesWithEveryRun) {
  scratch_dir work;
  run_result help = run_with(work.path(), {"--help"});
  EXPECT_NE(help.console.find("[--enforce-limits]"), std::string::npos);
  EXPECT_NE(help.console.find("  --enforce-limits "), std::string::npos);
  fs::copy_file(examples / "LIMITE.ZAV", work / "LIMITE.ZAV");
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"--enforce-limits", "LIMITE"},
           {"--json", "--enforce-limits", "--pd", "560", "LIMITE"},
           {"--pd", "500:560:30", "--enforce-limits", "LIMITE"},
       }) {
    run_result run = run_with(work.path(), arguments);
    EXPECT_TRUE(run.errors.empty()) << run.errors;
    EXPECT_LE(run.status, 1);
  }
}

// LIMITE.ZAV at 560 MW: without the limits the dispatch with losses puts
// plant 1 above its PGMAX 250; with them plant 1 is held at 250 (see the
// hand computation in limited_iteration_test.cpp).
TEST(EnforceLimits, ReportKeepsItsLayoutWithOneLineUnderTheHeading) {
  scratch_dir ignoring, enforcing;
  fs::copy_file(examples / "LIMITE.ZAV", ignoring / "LIMITE.ZAV");
  fs::copy_file(examples / "LIMITE.ZAV", enforcing / "LIMITE.ZAV");
  run_result ignored = run_with(ignoring.path(), {"--pd", "560", "LIMITE"});
  run_result enforced = run_with(enforcing.path(), {"--pd", "560", "--enforce-limits", "LIMITE"});
  EXPECT_EQ(ignored.status, 0);
  EXPECT_EQ(enforced.status, 0);
  EXPECT_NE(ignored.console.find("plant 1 above its PGMAX 250"), std::string::npos);
  EXPECT_NE(ignored.console.find(limits_note), std::string::npos);
  EXPECT_EQ(enforced.console.find(limits_note), std::string::npos) << enforced.console;
  EXPECT_EQ(enforced.console.find("PGMAX"), std::string::npos) << enforced.console;

  std::vector<std::string> without = lines_of(read_file(ignoring / "LIMITE.SAL"));
  std::vector<std::string> with = lines_of(read_file(enforcing / "LIMITE.SAL"));
  auto heading = std::find(with.begin(), with.end(), iteration_subtitle);
  ASSERT_NE(heading, with.end());
  std::size_t before = static_cast<std::size_t>(heading - with.begin()) + 1;
  // Everything up to the heading is the same, byte for byte.
  ASSERT_GT(without.size(), before);
  EXPECT_TRUE(std::equal(with.begin(), with.begin() + static_cast<std::ptrdiff_t>(before),
                         without.begin()));
  ASSERT_GT(with.size(), before);
  EXPECT_EQ(with[before], limits_line);
  EXPECT_EQ(std::count(with.begin(), with.end(), limits_line), 1);
  // After it, the report is made of the same kinds of lines.
  std::set<std::string> labels_without, labels_with;
  for (std::size_t at = before; at < without.size(); ++at) {
    labels_without.insert(label_of(without[at]));
  }
  for (std::size_t at = before + 1; at < with.size(); ++at) labels_with.insert(label_of(with[at]));
  EXPECT_EQ(labels_with, labels_without);
  EXPECT_NE(std::find(with.begin(), with.end(),
                      "POTENCIA DE SALIDA PLANTA # 1 .......... = 250.0000000 [  MW  ]"),
            with.end());
}

TEST(EnforceLimits, RecordSaysWhetherTheLimitsWereApplied) {
  scratch_dir work;
  fs::copy_file(examples / "LIMITE.ZAV", work / "LIMITE.ZAV");
  json schema = json::parse(read_file(schema_file));
  run_result ignored = run_with(work.path(), {"--json", "--pd", "560", "LIMITE"});
  run_result enforced =
      run_with(work.path(), {"--json", "--enforce-limits", "--pd", "560", "LIMITE"});
  json without = json::parse(ignored.console);
  json with = json::parse(enforced.console);
  EXPECT_EQ(schema_violations(schema, without), std::vector<std::string>{});
  EXPECT_EQ(schema_violations(schema, with), std::vector<std::string>{});
  EXPECT_EQ(without["limits"], "ignored");
  EXPECT_EQ(with["limits"], "enforced");
  EXPECT_EQ(without["limits_exceeded"].size(), 1u);
  EXPECT_TRUE(with["limits_exceeded"].empty());
  EXPECT_EQ(with["final"]["PG"][0], 250.0);
  // The lossless dispatch is the same either way.
  EXPECT_EQ(with["lossless"], without["lossless"]);
}

// A sweep of LIMITE.ZAV from 500 to 580 MW. With losses and no limits plant
// 1 would give 271.5 MW at 500 MW and more beyond; with the limits it is
// held at its PGMAX 250 and plant 2 takes the rest, as the balance
// 250 + P2 − (6.25 + 0.005·P2 + 0.00015·P2²) = PD gives it (P2 to the
// thousandth from an exact rational computation), until with both at PGMAX
// 600 MW no longer cover demand plus losses: the 26.375 MW they lose there
// leave 573.625 MW for the demand.
TEST(EnforceLimits, SweepAppliesTheLimitsAtEveryDemand) {
  scratch_dir work;
  fs::copy_file(examples / "LIMITE.ZAV", work / "LIMITE.ZAV");
  run_result run = run_with(work.path(), {"--enforce-limits", "--pd", "500:580:20", "LIMITE"});
  EXPECT_EQ(run.status, 1);
  std::istringstream rows(run.console);
  std::string header, row;
  std::getline(rows, header);
  // Columns PD,LAMBDA_lossless,LAMBDA,PL,PG1,PG2,total_cost,iterations,ending,...
  const std::size_t ending_column = 8;
  const double P2[] = {268.398, 290.347, 312.457, 334.730};
  std::vector<std::string> endings;
  while (std::getline(rows, row)) {
    std::vector<std::string> fields;
    std::istringstream cells(row);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    ASSERT_GE(fields.size(), 6u);
    double PD = std::stod(fields[0]);
    ASSERT_GT(fields.size(), ending_column);
    std::string ending = fields[ending_column];
    endings.push_back(ending);
    if (ending != "normal") continue;
    EXPECT_EQ(std::stod(fields[4]), 250.0) << row;
    EXPECT_NEAR(std::stod(fields[5]), P2[endings.size() - 1], 0.001) << row;
    EXPECT_LT(PD, 573.625);
  }
  EXPECT_EQ(endings,
            (std::vector<std::string>{"normal", "normal", "normal", "normal", "not_converged"}));
}

// The case of a record's input, with the final dispatch as PG.
dispatch_case case_of(const json& input, const json& PG) {
  dispatch_case data;
  data.N = input["N"];
  data.TOLE = input["TOLE"];
  data.PD = input["PD"];
  for (int I = 1; I <= data.N; ++I) {
    const json& plant = input["plants"][static_cast<std::size_t>(I - 1)];
    data.PGMIN(I) = plant["PGMIN"];
    data.PGMAX(I) = plant["PGMAX"];
    data.A(I, I) = plant["A"];
    data.B(I, I) = plant["B"];
    data.PG(I) = PG[static_cast<std::size_t>(I - 1)];
    for (int J = 1; J <= data.N; ++J) {
      data.BIJ(I, J) = input["B"][static_cast<std::size_t>(I - 1)][static_cast<std::size_t>(J - 1)];
    }
  }
  return data;
}

TEST(EnforceLimits, CorpusCasesThatBreakALimitReachTheConstrainedOptimum) {
  json schema = json::parse(read_file(schema_file));
  int breaking = 0, converged = 0;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    fs::path input = entry.path() / "input";
    if (!fs::is_directory(input)) continue;
    for (const auto& file : fs::directory_iterator(input)) {
      if (file.path().extension() != ".ZAV") continue;
      SCOPED_TRACE(entry.path().filename().string() + "/" + file.path().filename().string());
      scratch_dir work;
      fs::copy(input, work.path(), fs::copy_options::recursive);
      std::string name = file.path().filename().string();
      json ignored = json::parse(run_with(work.path(), {"--json", name}).console);
      if (ignored["limits_exceeded"].empty()) continue;
      ++breaking;
      json enforced =
          json::parse(run_with(work.path(), {"--json", "--enforce-limits", name}).console);
      EXPECT_EQ(schema_violations(schema, enforced), std::vector<std::string>{});
      EXPECT_EQ(enforced["limits"], "enforced");
      EXPECT_EQ(enforced["lossless"], ignored["lossless"]);
      if (enforced["ending"] == "normal") {
        ++converged;
        dispatch_case data = case_of(enforced["input"], enforced["final"]["PG"]);
        expect_constrained_optimum(data, enforced["final"]["LAMBDA"].get<float>());
        continue;
      }
      // No dispatch within the limits covers demand and losses: the
      // iteration ends with every plant at PGMAX.
      EXPECT_EQ(enforced["ending"], "not_converged");
      const json& last = enforced["iterations"]["kept"].back();
      dispatch_case data = case_of(enforced["input"], last["PG"]);
      EXPECT_GT(shortfall_at_maximum(data), data.TOLE);
      for (int I = 1; I <= data.N; ++I) EXPECT_EQ(data.PG(I), data.PGMAX(I)) << "plant " << I;
    }
  }
  EXPECT_GE(breaking, 5);
  EXPECT_GE(converged, 3);
}

}  // namespace
}  // namespace zav::testing
