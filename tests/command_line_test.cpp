// The command line without the dialogue: its options, where it finds the
// case and puts the report, its exit statuses, the bounded record of a long
// iteration, and the demand sweep.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_texts.h"
#include "support/program_run.h"

namespace zav::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path examples = fs::path(ZAV_TEST_DATA) / ".." / "examples";

run_result run_with(const scratch_dir& work, std::vector<std::string> arguments) {
  return run_program(work.path(), "", run_options{.arguments = std::move(arguments)});
}

TEST(CommandLine, WrongUsageGivesStatusTwoAndTheUsageOnStandardError) {
  const std::vector<std::vector<std::string>> wrong = {
      {"--bogus", "EJEMPLO"},
      {"--pd"},
      {"--pd", "abc", "EJEMPLO"},
      {"--json"},
      {"--pd", "1:2", "EJEMPLO"},
      {"--pd", "600:500:10", "EJEMPLO"},
      {"--pd", "1:3:0", "EJEMPLO"},
      {"--pd", "1:3:1", "EJEMPLO", "LIMITE"},
      {"--pd", "0:1e9:1", "EJEMPLO"},
      {"--pd=inf", "EJEMPLO"},
      // Not numbers, though the engine's field reader would take each as 0.
      {"--pd", "-", "EJEMPLO"},
      {"--pd", ".", "EJEMPLO"},
      {"--pd", "+", "EJEMPLO"},
      {"--pd", "e5", "EJEMPLO"},
      {"--pd", "1:2:", "EJEMPLO"},
      {"--pd", "1.5E", "EJEMPLO"},
      {"--pd", "1e400", "EJEMPLO"},
      {"--pd", "1e308:2e308:1e307", "EJEMPLO"},
      // 10^294 in steps of 10^-15: no 18 digits hold its points exactly.
      {"--pd", "1e294:1e294:0.000000000000001", "EJEMPLO"},
      {"--pd", "300", "--pd-file", "NOHAY.txt", "EJEMPLO"},
  };
  for (const auto& arguments : wrong) {
    scratch_dir work;
    run_result run = run_with(work, arguments);
    SCOPED_TRACE(arguments.front() + " " + arguments.back());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.console, "");
    EXPECT_TRUE(run.errors.starts_with("zav: ")) << run.errors;
    EXPECT_NE(run.errors.find("usage: zav"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(work.path()));
  }
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
  scratch_dir work;
  run_result help = run_with(work, {"EJEMPLO", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.console.find("usage: zav"), std::string::npos);
  run_result version = run_with(work, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.console, "zav " ZAV_VERSION "\n");
  EXPECT_TRUE(fs::is_empty(work.path()));
}

TEST(CommandLine, FindsTheCaseAndWritesTheReportBesideIt) {
  struct placement {
    std::string file;      // where the case is
    std::string argument;  // how it is named
    std::string report;    // where its report goes
  };
  const placement placements[] = {
      {"EJEMPLO.ZAV", "EJEMPLO", "EJEMPLO.SAL"},
      {"sub/EJEMPLO.ZAV", "sub/EJEMPLO.ZAV", "sub/EJEMPLO.SAL"},
      {"caso.dat", "caso.dat", "caso.SAL"},
      {"otro.zav", "otro.zav", "otro.SAL"},
  };
  for (const placement& each : placements) {
    SCOPED_TRACE(each.argument);
    scratch_dir work;
    fs::create_directories((work / each.file).parent_path());
    fs::copy_file(examples / "EJEMPLO.ZAV", work / each.file);
    run_result run = run_with(work, {each.argument});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(fs::exists(work / each.report));
    EXPECT_NE(run.console.find(", report " + fs::path(each.report).string()), std::string::npos)
        << run.console;
  }
}

TEST(CommandLine, EachCaseRunsAloneAndTheWorstEndingGivesTheStatus) {
  scratch_dir work;
  for (const char* name : {"EJEMPLO.ZAV", "LIMITE.ZAV"}) {
    fs::copy_file(examples / name, work / name);
  }
  write_file(work / "MALO.ZAV", "T\nT\n     2xx\n");
  run_result run = run_with(work, {"EJEMPLO", "MALO", "LIMITE"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.console,
            "EJEMPLO.ZAV: normal end, LAMBDA 10.115669, report EJEMPLO.SAL\n"
            "MALO.ZAV: general data error at line 3\n"
            "LIMITE.ZAV: normal end, LAMBDA 11.393314, report LIMITE.SAL; plant 1 above its "
            "PGMAX 250 by 73.921059 MW (limits are applied only without losses)\n");
  EXPECT_EQ(read_file(work / "LIMITE.SAL"), read_file(examples / "expected" / "LIMITE.SAL"));

  run_result missing = run_with(work, {"EJEMPLO", "NOHAY"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.console.find("NOHAY.ZAV: the case file cannot be opened\n"), std::string::npos);
}

TEST(CommandLine, RefusesACaseWhoseReportWouldReplaceIt) {
  scratch_dir work;
  fs::copy_file(examples / "EJEMPLO.ZAV", work / "EJEMPLO.SAL");
  run_result run = run_with(work, {"EJEMPLO.SAL"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(read_file(work / "EJEMPLO.SAL"), read_file(examples / "EJEMPLO.ZAV"));
}

// LIMITE.ZAV is EJEMPLO.ZAV with PD 580 instead of 400, and the report
// does not echo the titles: run under EJEMPLO's name with PD 400 it must
// write EJEMPLO's report.
TEST(CommandLine, DemandGivenOnTheCommandLineReplacesTheCases) {
  scratch_dir work;
  fs::copy_file(examples / "LIMITE.ZAV", work / "EJEMPLO.ZAV");
  run_result run = run_with(work, {"--pd", "400", "EJEMPLO"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(read_file(work / "EJEMPLO.SAL"), read_file(examples / "expected" / "EJEMPLO.SAL"));
}

TEST(CommandLine, NeverConvergingCaseKeepsTheFirstAndLastHundredIterations) {
  scratch_dir work;
  write_file(work / "LARGA.ZAV", never_converging_case(1000));
  run_result run = run_with(work, {"--json", "LARGA"});
  EXPECT_EQ(run.status, 1);
  json record = json::parse(run.console);
  EXPECT_EQ(record["ending"], "not_converged");
  const json& iterations = record["iterations"];
  EXPECT_EQ(iterations["count"], 999);  // MAXITE - 1
  EXPECT_EQ(iterations["omitted"], 799);
  ASSERT_EQ(iterations["kept"].size(), 200u);
  EXPECT_EQ(iterations["kept"][0]["ITER"], 1);
  EXPECT_EQ(iterations["kept"][99]["ITER"], 100);
  EXPECT_EQ(iterations["kept"][100]["ITER"], 900);
  EXPECT_EQ(iterations["kept"][199]["ITER"], 999);
  EXPECT_TRUE(record["final"].is_null());
}

std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(line.ends_with("\r")) << "records end with CR LF";
    line.pop_back();
    std::vector<std::string> fields;
    std::istringstream cells(line + ",");
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    rows.push_back(fields);
  }
  return rows;
}

// The two plants of LIMITE.ZAV (A 0.004 and 0.006, B 8 and 7, PGMIN 50,
// PGMAX 250 and 350) at equal incremental cost: LAMBDA = B + 2·A·PG for
// each free plant. Both free, Σ PG = PD gives LAMBDA = 7.6 + 0.0048·PD
// (1/0.0048 = 1/0.008 + 1/0.012; 7.6 = 0.0048·(8/0.008 + 7/0.012)). Plant 1
// reaches PGMAX 250 at LAMBDA = 8 + 0.008·250 = 10, PD = 500; beyond, plant
// 2 alone takes PD − 250: LAMBDA = 7 + 0.012·(PD − 250), three times as
// steep. Plant 2 reaches 350 at PD = 600, the most the plants can give.
TEST(DemandSweep, LosslessLambdaRisesWithAKinkWherePlantOneReachesItsLimit) {
  scratch_dir work;
  fs::copy_file(examples / "LIMITE.ZAV", work / "LIMITE.ZAV");
  run_result run = run_with(work, {"--pd", "200:650:50", "LIMITE.ZAV"});
  EXPECT_EQ(run.status, 1);  // 650 MW is more than the plants can give
  EXPECT_FALSE(fs::exists(work / "LIMITE.SAL"));
  auto rows = csv_rows(run.console);
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"PD", "LAMBDA_lossless", "LAMBDA", "PL", "PG1", "PG2",
                                      "total_cost", "iterations", "ending", "limits_exceeded"}));
  struct point {
    double PD, LAMBDA;
  };
  const point by_hand[] = {{200, 8.56}, {250, 8.8},  {300, 9.04}, {350, 9.28}, {400, 9.52},
                           {450, 9.76}, {500, 10.0}, {550, 10.6}, {600, 11.2}};
  double previous_with_losses = 0.0;
  for (std::size_t at = 0; at < std::size(by_hand); ++at) {
    const auto& row = rows[at + 1];
    SCOPED_TRACE(row[0]);
    EXPECT_EQ(std::stod(row[0]), by_hand[at].PD);
    EXPECT_EQ(std::stof(row[1]), static_cast<float>(by_hand[at].LAMBDA));
    EXPECT_EQ(row[8], "normal");
    // The last column names each plant the result leaves outside its
    // limits (PGMIN 50 for both, PGMAX 250 and 350).
    std::string outside;
    for (int plant = 0; plant < 2; ++plant) {
      double PG = std::stod(row[4 + plant]);
      const char* limit = PG > (plant == 0 ? 250.0 : 350.0) ? ":PGMAX" : PG < 50.0 ? ":PGMIN" : "";
      if (*limit == '\0') continue;
      if (!outside.empty()) outside += ';';
      outside += std::to_string(plant + 1);
      outside += limit;
    }
    EXPECT_EQ(row[9], outside);
    double with_losses = std::stod(row[2]);
    EXPECT_GT(with_losses, std::max(previous_with_losses, by_hand[at].LAMBDA));
    previous_with_losses = with_losses;
  }
  EXPECT_EQ(rows[10][0], "650");
  EXPECT_EQ(rows[10][8], "lossless_not_converged");
  EXPECT_NE(rows[7][9], "") << "at 500 MW plant 1 is above 250 MW once losses count";
}

// The demands of a sweep are FROM + k·STEP worked in decimal, as typed in
// any notation, each then read as the engine reads a field: the PD column
// shows the same numbers written shortest.
TEST(DemandSweep, DemandsAreTheDecimalPointsAsTyped) {
  struct sweep_case {
    const char* typed;
    std::vector<std::string> demands;
  };
  const sweep_case cases[] = {
      {"1.2e1:1.4e1:0.5e0", {"12", "12.5", "13", "13.5", "14"}},
      {"1.5E-5:1.5E-5:1", {"1.5e-05"}},
      {"0.1:0.3:0.1", {"0.1", "0.2", "0.3"}},
      {"1D2:3.5D2:1D2", {"100", "200", "300"}},
      {"300:290:-5", {"300", "295", "290"}},
      {"0.7:1:0.15", {"0.7", "0.85", "1"}},
      // The exponent after a sign alone, as a case field reads it: 1.5·10^2
      // to 2·10^2 in steps of 25.
      {"1.5+2:2+2:25", {"150", "175", "200"}},
  };
  for (const sweep_case& each : cases) {
    SCOPED_TRACE(each.typed);
    scratch_dir work;
    fs::copy_file(examples / "EJEMPLO.ZAV", work / "EJEMPLO.ZAV");
    run_result run = run_with(work, {"--pd", each.typed, "EJEMPLO"});
    auto rows = csv_rows(run.console);
    ASSERT_EQ(rows.size(), each.demands.size() + 1);
    for (std::size_t at = 0; at < each.demands.size(); ++at) {
      EXPECT_EQ(rows[at + 1][0], each.demands[at]);
    }
  }
}

// A load curve: the demands of a file, one per period, with comments and
// blank lines skipped or from the column PD of a table; a line that holds
// no demand stops the command before anything runs, naming its line.
TEST(LoadCurve, OneRowPerPeriodOrTheBadLine) {
  struct curve_case {
    const char* file;
    std::vector<std::string> demands;  // empty: refused
    const char* error;
  };
  const curve_case cases[] = {
      {"# day\n300\n\n  400.5\r\n#\n450\n", {"300", "400.5", "450"}, ""},
      {"hour,PD,note\n1,300,a\n2,350,\"b\"\n", {"300", "350"}, ""},
      {"\"hour\",\"PD\"\r\n1,3.5E2\r\n", {"350"}, ""},
      {"300\n400\nabc\n", {}, "line 3: not a number: 'abc'"},
      {"300\n400,500\n", {}, "line 2: one demand per line"},
      {"hour,demand\n1,300\n", {}, "line 1: a table needs a column named PD"},
      {"hour,PD\n1,\n", {}, "line 2: not a number: ''"},
      {"# nothing\n\n", {}, "no demand"},
      // A spreadsheet's exports: a byte-order mark; fields separated by ';'
      // with a decimal comma (300,5 is 300.5); both at once.
      {"\xEF\xBB\xBFhour,PD\r\n1,300\r\n", {"300"}, ""},
      {"hora;PD\r\n1;300,5\r\n2;350\r\n", {"300.5", "350"}, ""},
      {"\xEF\xBB\xBFhora;PD;nota\n1;\"1,5+2\";a\n", {"150"}, ""},
      // Each demand read as --pd reads it: 1.5·10^2.
      {"PD\n1.5+2\n", {"150"}, ""},
      {"hour,PD,PD\n1,300,400\n",
       {},
       "line 1: the header names PD twice (columns 2 and 3): which one holds the demands?"},
      {"hour,PD\n1,300,5\n",
       {},
       "line 2: 3 fields where the header has 2 (numbers with a decimal comma need a table "
       "separated by ';')"},
  };
  for (const curve_case& each : cases) {
    SCOPED_TRACE(each.file);
    scratch_dir work;
    fs::copy_file(examples / "EJEMPLO.ZAV", work / "EJEMPLO.ZAV");
    write_file(work / "curve.csv", each.file);
    run_result run = run_with(work, {"--pd-file", "curve.csv", "EJEMPLO"});
    if (each.demands.empty()) {
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.console, "");
      EXPECT_EQ(run.errors, std::string("zav: --pd-file curve.csv: ") + each.error + "\n");
      continue;
    }
    EXPECT_EQ(run.status, 0);
    auto rows = csv_rows(run.console);
    ASSERT_EQ(rows.size(), each.demands.size() + 1);
    EXPECT_EQ(rows[0][0], "period");
    for (std::size_t at = 0; at < each.demands.size(); ++at) {
      EXPECT_EQ(rows[at + 1][0], std::to_string(at + 1));
      EXPECT_EQ(rows[at + 1][1], each.demands[at]);
      EXPECT_EQ(rows[at + 1][rows[0].size() - 2], "normal");
    }
    EXPECT_FALSE(fs::exists(work / "EJEMPLO.SAL"));
  }
}

// --pd reads its value as a case file's field is read, without implied
// decimals: each accepted form runs the demand worked out by hand, each
// refused one is named.
TEST(CommandLine, DemandIsReadAsACaseFieldIs) {
  struct demand_case {
    const char* typed;
    double demand;        // the demand run, when accepted
    const char* refused;  // the reason, when refused
  };
  const demand_case cases[] = {
      {"1.5+2", 150, ""},  // 1.5·10^2
      {"15E1", 150, ""},
      {"1.5d2", 150, ""},
      {"4 00", 400, ""},  // blanks count for nothing
      {"400", 400, ""},   // no implied decimals
      {"-2.5-1", -0.25, ""},
      {"abc", 0, "not a number: 'abc'"},
      {"1.5.2", 0, "not a number: '1.5.2'"},
      {"", 0, "not a number: ''"},
      {"INF", 0, "not a finite number: 'INF'"},
      {"1+999", 0, "not a finite number: '1+999'"},
  };
  for (const demand_case& each : cases) {
    SCOPED_TRACE(each.typed);
    scratch_dir work;
    fs::copy_file(examples / "EJEMPLO.ZAV", work / "EJEMPLO.ZAV");
    run_result run = run_with(work, {"--json", "--pd", each.typed, "EJEMPLO"});
    if (*each.refused != '\0') {
      EXPECT_EQ(run.status, 2);
      EXPECT_TRUE(run.errors.starts_with(std::string("zav: --pd: ") + each.refused + "\n"))
          << run.errors;
      continue;
    }
    json record = json::parse(run.console);
    EXPECT_EQ(record["input"]["PD"].get<double>(), each.demand);
  }
}

// A run that does not converge says why, in its record and its summary
// line. The cases are EJEMPLO.ZAV with another general data line (and, for
// 700 MW, PGMAX 550 for both plants): a TOLE of 0.00005 at 700 MW is finer
// than the balance moves when the 4-byte LAMBDA (about 10.9, where its
// step is 2^-20 ≈ 9.5e-7) moves by one step, since the generation changes
// by about 1/(2·0.004) + 1/(2·0.006) ≈ 208 MW per unit of LAMBDA: about
// 2e-4 MW per step. With MAXITE 10 the iterations run out; with MAXITE
// 2,000,000 LAMBDA stops changing, the secant step divides zero by zero and
// the balance becomes NaN in the next iteration.
TEST(NonConvergence, TheRecordAndTheSummaryLineNameTheCause) {
  struct cause_case {
    const char* general_line;
    bool wide_limits;
    const char* kind;
    bool lossless;
    bool stalled;
    const char* summary;   // what the summary line says after the ending
    bool enforce = false;  // with --enforce-limits
  };
  const cause_case cases[] = {
      {"       2       1      10 0.00005   700.0", true, "iteration_limit", false, false,
       "did not converge in 9 iterations (MAXITE was reached at iteration 9"},
      {"       2       1 2000000 0.00005   700.0", true, "balance_not_a_number", false, true,
       "iterations (the balance became NaN at iteration "},
      {"       2       1       2  0.0001   400.0", false, "iteration_limit", false, false,
       "did not converge in 1 iteration (MAXITE was reached at iteration 1"},
      {"       2       1       0  0.0001   400.0", false, "iteration_limit", true, false,
       "the dispatch without losses did not converge (MAXITE passes ran out (0))"},
      // Without losses every pass at 400 MW gives LAMBDA 9.52 as the 4-byte
      // 9.520000457763672 and the balance 0.0000954 (9.537e-05): TOLE 5e-05
      // is below it, and any TOLE from that balance on converges; rounded
      // up to two digits, 9.6e-05.
      {"       2       1      10 0.00005   400.0", false, "iteration_limit", true, true,
       "did not converge (MAXITE passes ran out (10): they repeat, as the 4-byte LAMBDA resolves "
       "this case no finer; TOLE 5e-05 is below the smallest balance, 9.54e-05 at pass 1, the "
       "smallest TOLE that converges (give at least 9.6e-05))"},
      // With both plants at PGMAX (250 + 350 MW) the network loses
      // 0.0001·250² + 2·0.00001·250·350 + 0.00015·350² = 26.375 MW: 573.625
      // MW reach the demand of 580.
      {"       2       1      10  0.0001   580.0", false, "beyond_limits", false, false,
       "(every plant is at its PGMAX and the generation still falls short", true},
  };
  std::string original = read_file(examples / "EJEMPLO.ZAV");
  for (const cause_case& each : cases) {
    SCOPED_TRACE(each.general_line);
    scratch_dir work;
    std::vector<std::string> lines;
    std::istringstream in(original);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    lines[2] = each.general_line;
    if (each.wide_limits) {
      lines[4].replace(10, 6, "550.00");
      lines[5].replace(10, 6, "550.00");
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    write_file(work / "CASO.ZAV", text);

    std::vector<std::string> options;
    if (each.enforce) options.push_back("--enforce-limits");
    auto with = [&](std::vector<std::string> arguments) {
      arguments.insert(arguments.begin(), options.begin(), options.end());
      return run_with(work, arguments);
    };
    run_result summary = with({"CASO"});
    EXPECT_EQ(summary.status, 1);
    EXPECT_NE(summary.console.find(each.summary), std::string::npos) << summary.console;
    run_result run = with({"--json", "CASO"});
    json record = json::parse(run.console);
    const json& cause = record["cause"];
    ASSERT_TRUE(cause.is_object()) << run.console;
    EXPECT_EQ(cause["kind"], each.kind);
    EXPECT_EQ(cause["lossless"], each.lossless);
    EXPECT_EQ(cause["lambda_stalled"], each.stalled);
    EXPECT_NE(summary.console.find(cause["text"].get<std::string>()), std::string::npos);
    if (each.lossless) continue;
    const json& iterations = record["iterations"];
    if (each.enforce) {
      EXPECT_EQ(iterations["kept"].back()["PG"], json::parse("[250.0, 350.0]"));
      EXPECT_EQ(cause["iteration"], iterations["count"]);
      continue;
    }
    EXPECT_EQ(cause["iteration"], iterations["count"]);
    const json& kept = iterations["kept"];
    if (each.stalled) {
      // The report's last iteration: the balance is NaN, and the two before
      // it ran at the same LAMBDA.
      std::size_t last = kept.size() - 1;
      EXPECT_TRUE(kept[last]["BAL"].is_null());
      EXPECT_EQ(kept[last - 1]["LAMBDA"], kept[last - 2]["LAMBDA"]);
      std::string report = read_file(work / "CASO.SAL");
      // E12.6 of NaN: the word at the right of its 12 columns.
      EXPECT_NE(report.find("BALANCE DE POTENCIAS ... =  " + std::string(9, ' ') + "NaN"),
                std::string::npos);
    }
    // Never within TOLE, and about the size one step of LAMBDA allows.
    double TOLE = record["input"]["TOLE"];
    EXPECT_GT(cause["smallest_balance"].get<double>(), TOLE);
    if (each.wide_limits) {
      // Losses take part of each added MW, so the rate is below the 208 of
      // the dispatch without them: within a factor of two of 2e-4.
      double step = cause["balance_step"].get<double>();
      EXPECT_GT(step, 9.5367e-7 * 208.3 / 2);
      EXPECT_LT(step, 9.5367e-7 * 208.3);
    }
  }
}

}  // namespace
}  // namespace zav::testing
