// Every reference run of tests/conformance that ends with a report, run
// again from the command line: the same report byte for byte, the exit
// status of its ending, and a JSON record that the schema accepts and whose
// final values are the report's to the report's digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "dispatch/run_ending.h"
#include "support/json_schema.h"
#include "support/program_run.h"

namespace zav::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path corpus = fs::path(ZAV_TEST_DATA) / "conformance";
const fs::path schema_file = fs::path(ZAV_TEST_DATA) / ".." / "docs" / "results.schema.json";

struct reported_case {
  std::string folder;
  std::string case_name;  // the name typed at the prompt, with ".ZAV"
  std::string report_name;
  int status = 0;  // the command line's status for the case's ending
  std::string ending;
};

// The ending, told apart by what the dialogue wrote: a normal end shows
// the notice (a failure after it, at the key wait, is the dialogue's
// alone); a fatal failure has status 2; a data error shows its message; the
// report of a non-convergence ends with its line.
void classify(reported_case& reported, const fs::path& expected, const std::string& report) {
  std::string console = read_file(expected / "stdout");
  std::string ends = report.substr(report.size() - std::min<std::size_t>(report.size(), 60));
  if (console.find("VEA RESULTADOS") != std::string::npos) {
    bool no_network = report.find("CASO SIN RED") != std::string::npos;
    reported.status = 0, reported.ending = no_network ? "no_network" : "normal";
  } else if (std::stoi(read_file(expected / "status")) != 0) {
    reported.status = 2, reported.ending = "fatal";
  } else if (console.find("DATOS GENERALES") != std::string::npos) {
    reported.status = 1, reported.ending = "general_data_error";
  } else if (console.find("DATOS DE MAQUINAS") != std::string::npos) {
    reported.status = 1, reported.ending = "plant_data_error";
  } else if (console.find("COEFICIENTES") != std::string::npos) {
    reported.status = 1, reported.ending = "loss_data_error";
  } else {
    bool lossless = ends.find("CASO SIN PERDIDAS") != std::string::npos;
    reported.status = 1, reported.ending = lossless ? "lossless_not_converged" : "not_converged";
  }
}

std::vector<reported_case> cases_with_reports() {
  std::vector<reported_case> cases;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    if (!entry.is_directory()) continue;
    std::string answer = read_file(entry.path() / "stdin");
    answer = answer.substr(0, answer.find('\n'));
    while (!answer.empty() && (answer.back() == ' ' || answer.back() == '\r')) answer.pop_back();
    fs::path report = entry.path() / "expected" / "files" / (answer + ".SAL");
    if (answer.size() > 30 || !fs::exists(report)) continue;
    reported_case reported{entry.path().filename().string(), answer + ".ZAV", answer + ".SAL", 0,
                           ""};
    classify(reported, entry.path() / "expected", read_file(report));
    cases.push_back(reported);
  }
  std::ranges::sort(cases, {}, &reported_case::folder);
  return cases;
}

run_result run_in_copy(const reported_case& reported, const scratch_dir& work,
                       std::vector<std::string> arguments) {
  fs::path input = corpus / reported.folder / "input";
  if (fs::exists(input)) fs::copy(input, work.path(), fs::copy_options::recursive);
  arguments.push_back(reported.case_name);
  return run_program(work.path(), "", run_options{.arguments = arguments});
}

TEST(CommandLineConformance, WritesTheDialoguesReportWithTheStatusOfItsEnding) {
  std::vector<reported_case> cases = cases_with_reports();
  ASSERT_GT(cases.size(), 40u);
  for (const reported_case& reported : cases) {
    SCOPED_TRACE(reported.folder);
    scratch_dir work;
    run_result run = run_in_copy(reported, work, {});
    EXPECT_EQ(run.status, reported.status);
    EXPECT_EQ(files_in(work.path()), files_in(corpus / reported.folder / "expected" / "files"));
    EXPECT_EQ(run.console.rfind(reported.case_name + ": ", 0), 0u) << run.console;
  }
}

// The number printed after the '=' of the last line of `report` that
// starts with `label`, up to its unit in brackets.
std::string printed_after(const std::string& report, const std::string& label,
                          int occurrence = -1) {
  std::vector<std::string> found;
  for (std::size_t start = 0; start < report.size();) {
    std::size_t end = report.find("\r\n", start);
    std::string line = report.substr(start, end - start);
    if (line.starts_with(label)) {
      std::string value = line.substr(line.find('=', label.size()) + 1);
      value = value.substr(0, value.find('['));
      value.erase(0, value.find_first_not_of(' '));
      value.erase(value.find_last_not_of(' ') + 1);
      found.push_back(value);
    }
    start = end == std::string::npos ? report.size() : end + 2;
  }
  if (found.empty()) return {};
  return occurrence < 0 ? found.back() : found.at(static_cast<std::size_t>(occurrence));
}

// The stored value, rounded to the decimals the report prints, is the
// printed value. A field the report fills with asterisks says nothing.
void expect_as_printed(const json& value, const std::string& printed, const std::string& what) {
  SCOPED_TRACE(what + " printed as '" + printed + "'");
  ASSERT_FALSE(printed.empty());
  if (printed.find('*') != std::string::npos) return;
  if (value.is_null()) {
    EXPECT_FALSE(std::isfinite(std::strtod(printed.c_str(), nullptr)));
    return;
  }
  std::size_t point = printed.find('.');
  int decimals = point == std::string::npos ? 0 : static_cast<int>(printed.size() - point - 1);
  double half_unit = 0.5 * std::pow(10.0, -decimals);
  EXPECT_LE(std::fabs(value.get<double>() - std::stod(printed)), half_unit * (1 + 1e-9));
}

void expect_final_as_reported(const json& record, const std::string& report) {
  const json& final_dispatch = record["final"];
  bool no_network = record["ending"] == "no_network";
  expect_as_printed(final_dispatch["LAMBDA"],
                    no_network ? printed_after(report, "LAMBDA DEL SISTEMA SIN PERDIDAS .")
                               : printed_after(report, " LAMBDA DEL SISTEMA ....."),
                    "LAMBDA");
  if (!no_network) {
    expect_as_printed(final_dispatch["PL"], printed_after(report, "POTENCIA CONSUMIDA EN LA RED"),
                      "PL");
  }
  int N = record["input"]["N"];
  for (int I = 0; I < N; ++I) {
    expect_as_printed(final_dispatch["variable_cost"][I],
                      printed_after(report, "COSTO PLANTA #", I), "variable cost");
    expect_as_printed(final_dispatch["cost"][I], printed_after(report, "COSTO PLANTA #", N + I),
                      "cost");
  }
  expect_as_printed(final_dispatch["total_variable_cost"],
                    printed_after(report, "COSTO VARIABLE TOTAL"), "total variable cost");
  expect_as_printed(final_dispatch["average_variable_cost"],
                    printed_after(report, "COSTO VARIABLE MEDIO"), "average variable cost");
  expect_as_printed(final_dispatch["total_cost"], printed_after(report, "COSTO TOTAL ."),
                    "total cost");
  expect_as_printed(final_dispatch["average_total_cost"],
                    printed_after(report, "COSTO TOTAL MEDIO"), "average total cost");
}

// The record's message is what the dialogue wrote for the same ending: each
// of its records on the console or in the report, or, for a fatal failure,
// the end of the engine's diagnostic on standard error.
void expect_message_as_written(const json& record, const fs::path& expected,
                               const std::string& report) {
  if (record["message"].is_null()) {
    EXPECT_TRUE(record["ending"] == "normal") << record["ending"];
    return;
  }
  std::string message = record["message"];
  if (record["ending"] == "fatal") {
    std::string diagnostic = read_file(expected / "stderr_message");
    while (!diagnostic.empty() && std::isspace(static_cast<unsigned char>(diagnostic.back()))) {
      diagnostic.pop_back();
    }
    while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) {
      message.pop_back();
    }
    EXPECT_TRUE(message.ends_with(diagnostic)) << message;
    return;
  }
  std::string written = read_file(expected / "stdout") + report;
  for (std::size_t start = 0; start < message.size();) {
    std::size_t end = std::min(message.find('\n', start), message.size());
    std::string part = message.substr(start, end - start);
    EXPECT_NE(written.find(part), std::string::npos) << "'" << part << "' was not written";
    start = end + 1;
  }
}

TEST(CommandLineConformance, JsonRecordFitsTheSchemaAndHoldsTheReportsValues) {
  json schema = json::parse(read_file(schema_file));
  for (const reported_case& reported : cases_with_reports()) {
    SCOPED_TRACE(reported.folder);
    scratch_dir work;
    run_result run = run_in_copy(reported, work, {"--json"});
    EXPECT_EQ(run.status, reported.status);
    ASSERT_TRUE(run.console.ends_with("\n"));
    ASSERT_EQ(run.console.find('\n'), run.console.size() - 1) << "one line per case";
    json record = json::parse(run.console, nullptr, false);
    ASSERT_FALSE(record.is_discarded()) << run.console;
    EXPECT_EQ(schema_violations(schema, record), std::vector<std::string>{});
    EXPECT_EQ(record["ending"], reported.ending);
    // The record names the report only when this run wrote it: a run that
    // stops at the general data line leaves the file as it found it.
    fs::path before = corpus / reported.folder / "input" / reported.report_name;
    std::string expected_report =
        read_file(corpus / reported.folder / "expected" / "files" / reported.report_name);
    bool written = expected_report != (fs::exists(before) ? read_file(before) : std::string());
    if (written) {
      EXPECT_EQ(record["report"], reported.report_name);
    } else {
      EXPECT_TRUE(record["report"].is_null()) << record["report"];
    }
    expect_message_as_written(record, corpus / reported.folder / "expected",
                              read_file(work / reported.report_name));
    if (!record["final"].is_null()) {
      expect_final_as_reported(record, read_file(work / reported.report_name));
    }
  }
}

// The schema names exactly the endings a record can have, as the table of
// endings names them.
TEST(CommandLineConformance, SchemaEndingsAreTheTablesRecordedEndings) {
  json schema = json::parse(read_file(schema_file));
  std::vector<std::string> in_schema = schema["properties"]["ending"]["enum"];
  std::vector<std::string> in_table;
  for (const ending_row& row : every_ending()) {
    if (row.recorded) in_table.emplace_back(row.name);
  }
  EXPECT_EQ(in_schema, in_table);
}

}  // namespace
}  // namespace zav::testing
