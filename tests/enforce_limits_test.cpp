// The command line's --enforce-limits: the report keeps its layout with one
// line more, the record and the summary line say which dispatch ran, a
// sweep applies the limits at every demand, the dispatch without losses
// releases a plant the optimum does not hold, a dispatch that ends within
// its limits without the switch is the same with it, and every case of the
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

// Three plants without network: plant 1 cheap (50 to 200 MW, A 0.002,
// B 5), plant 2 a peaker with a technical minimum (100 to 300 MW, A 0.004,
// B 9), plant 3 between them (50 to 150 MW, A 0.003, B 7).
const char* const three_plants =
    "TRES PLANTAS SIN RED\nLA PLANTA 2 CON UN MINIMO TECNICO\n"
    "       3       1      20   0.001   500.0\nNUM.PGMIN PGMAX  COEF A  COEF B  COEF C\n"
    "   1 50.00200.00  0.0020  5.0000100.0000\n   2100.00300.00  0.0040  9.0000100.0000\n"
    "   3 50.00150.00  0.0030  7.0000100.0000\nCOEFICIENTES DE PERDIDAS\n"
    "  0.000000  0.000000  0.000000\n  0.000000  0.000000  0.000000\n"
    "  0.000000  0.000000  0.000000\n";

// Three plants without network whose passes converge with a plant held
// where the optimum does not keep it: plant 1 (10 to 100 MW, A 0.01,
// B 5.5), plant 2 (100 to 200 MW, A 0.01, B 10), plant 3 (10 to 500 MW,
// A 0.005, B 6), 300 MW.
const char* const held_too_high =
    "TRES PLANTAS SIN RED\nLA PLANTA 1 FIJADA DE MAS\n"
    "       3       1      20   0.001   300.0\nNUM.PGMIN PGMAX  COEF A  COEF B  COEF C\n"
    "   1 10.00100.00  0.0100  5.5000100.0000\n   2100.00200.00  0.0100 10.0000100.0000\n"
    "   3 10.00500.00  0.0050  6.0000100.0000\nCOEFICIENTES DE PERDIDAS\n"
    "  0.000000  0.000000  0.000000\n  0.000000  0.000000  0.000000\n"
    "  0.000000  0.000000  0.000000\n";

// Without losses the optimum runs every free plant at the same incremental
// cost 2·A·PG + B = LAMBDA and holds a plant at PGMAX when its cost there
// is at most LAMBDA, at PGMIN when at least. Worked by hand:
// - three_plants: the costs at the limits are 5.2 and 5.8 (plant 1), 9.8
//   and 11.4 (plant 2), 7.3 and 7.9 (plant 3). From LAMBDA 7.9 to 9.8
//   plants 1 and 3 give 350 MW at PGMAX and plant 2 100 at PGMIN; above,
//   plant 2 takes PD − 350: at 500 MW, 150 MW at LAMBDA 9 + 0.008·150 =
//   10.2. At 400 MW plant 3 is free with 400 − 300 = 100 MW, LAMBDA
//   7 + 0.006·100 = 7.6; at 320 MW plant 1 with 320 − 150 = 170 MW, LAMBDA
//   5 + 0.004·170 = 5.68. At each of these demands the passes hold plant 1
//   at PGMAX and plant 2 at PGMIN in pass 1 (LAMBDA 7.46 at 500 MW, 7.28 at
//   400, 7.13 at 320) and never release the one the optimum frees, so they
//   fail.
// - held_too_high: the passes hold plant 1 at 100 and plant 2 at 100 in
//   pass 1 (LAMBDA (300 + 275 + 500 + 600)/200 = 8.375) and give plant 3
//   100 MW at LAMBDA 6 + 0.01·100 = 7 in pass 2, where they converge; but
//   plant 1 costs 5.5 + 0.02·100 = 7.5 at 100 MW, above 7. The optimum
//   keeps plant 2 at 100 (its cost there is 12) and shares 200 MW between
//   plants 1 and 3: (L − 5.5)/0.02 + (L − 6)/0.01 = 200, so 150·L = 1075,
//   LAMBDA = 7.1667, PG1 = 83.333, PG3 = 116.667.
TEST(EnforceLimits, DispatchWithoutLossesReachesTheConstrainedOptimum) {
  struct lossless_case {
    const char* text;
    const char* demand;
    const char* ending_without;  // the run without the switch
    double LAMBDA;
    std::vector<double> PG;
  };
  const lossless_case cases[] = {
      {three_plants, "500", "lossless_not_converged", 10.2, {200, 150, 150}},
      {three_plants, "400", "lossless_not_converged", 7.6, {200, 100, 100}},
      {three_plants, "320", "lossless_not_converged", 5.68, {170, 100, 50}},
      {held_too_high, "300", "no_network", 1075.0 / 150.0, {250.0 / 3.0, 100, 350.0 / 3.0}},
  };
  for (const lossless_case& each : cases) {
    SCOPED_TRACE(std::string(each.text).substr(0, 40) + " at " + each.demand);
    scratch_dir work;
    write_file(work / "CASO.ZAV", each.text);
    json without =
        json::parse(run_with(work.path(), {"--json", "--pd", each.demand, "CASO"}).console);
    run_result run =
        run_with(work.path(), {"--json", "--enforce-limits", "--pd", each.demand, "CASO"});
    json with = json::parse(run.console);
    EXPECT_EQ(without["ending"], each.ending_without);
    EXPECT_EQ(with["ending"], "no_network") << run.console;
    EXPECT_EQ(with["limits"], "enforced");
    EXPECT_TRUE(with["limits_exceeded"].empty());
    ASSERT_TRUE(with["final"].is_object());
    // The 4-byte LAMBDA is within 1e-6 of the exact one; each free plant
    // within 1e-6/(2·A) MW, and the balance within TOLE.
    EXPECT_NEAR(with["final"]["LAMBDA"].get<double>(), each.LAMBDA, 2e-6);
    for (std::size_t I = 0; I < each.PG.size(); ++I) {
      EXPECT_NEAR(with["final"]["PG"][I].get<double>(), each.PG[I], 0.001) << "plant " << I + 1;
    }
  }
}

// The sweep a user makes of three_plants: without the switch the passes
// fail at every demand but 440 MW (there plant 3 stays free with 140 MW);
// with it every demand converges, LAMBDA as worked out above: plant 1 free
// at 320 MW, plant 3 free from 360 to 440 MW (LAMBDA 7 + 0.006·(PD − 300)),
// plant 2 free from 480 MW on (LAMBDA 9 + 0.008·(PD − 350)).
TEST(EnforceLimits, SweepWithoutLossesConvergesAtEveryFeasibleDemand) {
  scratch_dir work;
  write_file(work / "TRES.ZAV", three_plants);
  auto rows_of = [&](std::vector<std::string> arguments) {
    run_result run = run_with(work.path(), std::move(arguments));
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(run.console);
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> fields;
      std::istringstream cells(line);
      for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
      rows.push_back(fields);
    }
    return rows;
  };
  // Columns PD,LAMBDA_lossless,LAMBDA,PL,PG1,PG2,PG3,total_cost,iterations,ending,...
  const std::size_t ending_column = 9;
  const double LAMBDA[] = {5.68, 7.36, 7.6, 7.84, 10.04, 10.36, 10.68, 11.0, 11.32};
  auto with = rows_of({"--enforce-limits", "--pd", "320:640:40", "TRES"});
  auto without = rows_of({"--pd", "320:640:40", "TRES"});
  ASSERT_EQ(with.size(), 10u);
  ASSERT_EQ(without.size(), 10u);
  int failed_without = 0;
  for (std::size_t row = 1; row < with.size(); ++row) {
    SCOPED_TRACE(with[row][0]);
    ASSERT_GT(with[row].size(), ending_column);
    EXPECT_EQ(with[row][ending_column], "no_network");
    EXPECT_NEAR(std::stod(with[row][1]), LAMBDA[row - 1], 2e-6);
    failed_without += without[row][ending_column] == "lossless_not_converged";
  }
  EXPECT_EQ(failed_without, 8);
}

// Without the switch the run that fails so says why, naming the plant the
// passes never release, and the checker says it at that plant's line before
// any run, in the same words.
TEST(EnforceLimits, ThePlantThePassesNeverReleaseIsNamed) {
  scratch_dir work;
  write_file(work / "TRES.ZAV", three_plants);
  const std::string words =
      "plant 2, held at its PGMIN 100 in pass 1, is never released, though the optimum does not "
      "keep it there; --enforce-limits gives the optimum";
  run_result summary = run_with(work.path(), {"TRES"});
  EXPECT_EQ(summary.status, 1);
  EXPECT_EQ(summary.console, "TRES.ZAV: the dispatch without losses did not converge (" + words +
                                 "), report TRES.SAL\n");
  json record = json::parse(run_with(work.path(), {"--json", "TRES"}).console);
  EXPECT_EQ(schema_violations(json::parse(read_file(schema_file)), record),
            std::vector<std::string>{});
  EXPECT_EQ(record["cause"]["kind"], "held_never_released");
  EXPECT_EQ(record["cause"]["held"],
            json::parse(R"({"plant": 2, "limit": "PGMIN", "limit_value": 100, "pass": 1})"));
  EXPECT_EQ(record["cause"]["text"], words);

  auto check = [&](std::vector<std::string> arguments) {
    return run_program(
        work.path(), "",
        run_options{.arguments = std::move(arguments), .program = checker_program()});
  };
  // Plant 2's line is line 6; its PGMIN field starts in column 5.
  run_result english = check({"--lang", "en", "TRES.ZAV"});
  EXPECT_EQ(english.status, 1);
  EXPECT_NE(english.console.find("TRES.ZAV:6:5: warning: " + words + "\n"), std::string::npos)
      << english.console;
  run_result spanish = check({"--lang", "es", "TRES.ZAV"});
  EXPECT_NE(spanish.console.find("TRES.ZAV:6:5: aviso: la planta 2, fijada en su PGMIN 100 en la "
                                 "pasada 1, nunca se libera"),
            std::string::npos)
      << spanish.console;
}

// What the switch must leave alone: a run whose dispatch ends within the
// limits without it (at the optimum, in each of these cases; see
// held_too_high for passes that do not) gives the same iterations and
// numbers with it; its report has the one
// line more, and its record says "enforced". UNA is one plant with losses
// (50 to 250 MW, A 0.004, B 8, B11 0.0001) at 230 MW: its balance
// PG − 0.0001·PG² = 230 gives PG = (1 − sqrt(0.908))/0.0002 = 235.55 MW, and
// on its way one LAMBDA (12.44) puts the plant above 250 MW.
TEST(EnforceLimits, ARunThatEndsWithinTheLimitsIsTheSameWithTheSwitch) {
  struct same_case {
    fs::path dir;
    std::string name;
  };
  std::vector<same_case> cases;
  scratch_dir own;
  write_file(own / "UNA.ZAV",
             "UNA PLANTA CON PERDIDAS\nPD 230\n       1       1      10  0.0001   230.0\n"
             "NUM.PGMIN PGMAX  COEF A  COEF B  COEF C\n   1 50.00250.00  0.0040  8.0000500.0000\n"
             "COEFICIENTES DE PERDIDAS\n  0.000100\n");
  cases.push_back({own.path(), "UNA.ZAV"});
  for (const char* name : {"EJEMPLO.ZAV", "SINRED.ZAV", "OCHO.ZAV"}) {
    fs::copy_file(examples / name, own / name);
    cases.push_back({own.path(), name});
  }
  for (const auto& entry : fs::directory_iterator(corpus)) {
    fs::path input = entry.path() / "input";
    if (!fs::is_directory(input)) continue;
    for (const auto& file : fs::directory_iterator(input)) {
      if (file.path().extension() == ".ZAV") cases.push_back({input, file.path().filename()});
    }
  }
  int compared = 0;
  for (const same_case& each : cases) {
    SCOPED_TRACE(each.dir.string() + "/" + each.name);
    scratch_dir ignoring, enforcing;
    fs::copy(each.dir, ignoring.path(), fs::copy_options::recursive);
    fs::copy(each.dir, enforcing.path(), fs::copy_options::recursive);
    json without = json::parse(run_with(ignoring.path(), {"--json", each.name}).console);
    bool within = (without["ending"] == "normal" || without["ending"] == "no_network") &&
                  without["limits_exceeded"].empty();
    if (!within) continue;
    ++compared;
    json with =
        json::parse(run_with(enforcing.path(), {"--json", "--enforce-limits", each.name}).console);
    EXPECT_EQ(with["limits"], "enforced");
    with["limits"] = without["limits"];
    EXPECT_EQ(with, without);
    if (each.name == "UNA.ZAV") {
      EXPECT_EQ(with["iterations"]["count"], 7);
      EXPECT_NEAR(with["final"]["LAMBDA"].get<double>(), 10.373057, 1e-6);
      EXPECT_NEAR(with["final"]["PG"][0].get<double>(), 235.55, 0.005);
    }
    if (without["report"].is_null()) continue;
    // The report: the same, but for the line that says the limits were
    // applied.
    std::string report = without["report"];
    std::vector<std::string> enforced = lines_of(read_file(enforcing / report));
    auto line = std::find(enforced.begin(), enforced.end(), limits_line);
    ASSERT_NE(line, enforced.end());
    enforced.erase(line);
    EXPECT_EQ(enforced, lines_of(read_file(ignoring / report)));
  }
  EXPECT_GE(compared, 25);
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
