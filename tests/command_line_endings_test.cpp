// How a run of the command line ends when something cannot be written or
// run: a report the file system refuses in part, a standard output that is
// full or closed, and a batch that goes on past the cases that cannot run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/json_schema.h"
#include "support/program_run.h"

namespace zav::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path examples = fs::path(ZAV_TEST_DATA) / ".." / "examples";
const fs::path schema_file = fs::path(ZAV_TEST_DATA) / ".." / "docs" / "results.schema.json";

std::string in_quotes(const std::string& text) { return "'" + text + "'"; }

// The program as the first words of a shell command.
std::string program_words() { return shell_command_of(in_quotes(program_under_test())); }

int exit_status_of(int system_status) {
  return WIFEXITED(system_status) ? WEXITSTATUS(system_status) : -1;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Each command that writes to standard output, with that output full or
// closed: the failure is said on standard error, with status 2, and the
// batch stops at the case whose line could not be written (LIMITE never
// runs).
TEST(CommandLine, StandardOutputThatCannotBeWrittenIsSaidWithStatusTwo) {
  const std::vector<std::string> commands = {
      "EJEMPLO LIMITE", "--json EJEMPLO LIMITE", "--pd 300:400:50 EJEMPLO", "--help", "--version",
  };
  std::vector<std::string> redirections = {">&-"};
  if (access("/dev/full", W_OK) == 0) redirections.push_back(">/dev/full");
  for (const std::string& redirection : redirections) {
    for (const std::string& arguments : commands) {
      SCOPED_TRACE(arguments + " " + redirection);
      scratch_dir work;
      for (const char* name : {"EJEMPLO.ZAV", "LIMITE.ZAV"}) {
        fs::copy_file(examples / name, work / name);
      }
      std::string command = "cd " + in_quotes(work.path().string()) + " && " + program_words() +
                            " " + arguments + " " + redirection + " 2>errors";
      EXPECT_EQ(exit_status_of(std::system(command.c_str())), 2);
      std::string errors = read_file(work / "errors");
      const std::string said = "zav: cannot write to standard output: ";
      EXPECT_TRUE(last_line(errors).starts_with(said)) << errors;
      EXPECT_GT(last_line(errors).size(), said.size()) << "the reason is given";
      EXPECT_EQ(count_of(errors, said), 1u) << errors;
      EXPECT_FALSE(fs::exists(work / "LIMITE.SAL"));
    }
  }
}

// A run in `work` of `arguments`, with what is left of the report OCHO.SAL
// kept in `kept` (the file system of the run may go with it).
using refusing_run = std::function<run_result(const scratch_dir& work, const std::string& arguments,
                                              const fs::path& kept)>;

// Under a limit of 4,096 bytes on the size of any file the run writes.
run_result under_a_file_size_limit(const scratch_dir& work, const std::string& arguments,
                                   const fs::path& kept) {
  std::vector<std::string> words;
  std::istringstream split(arguments);
  for (std::string word; split >> word;) words.push_back(word);
  run_result run =
      run_program(work.path(), "", run_options{.file_size_limit = 4096, .arguments = words});
  fs::copy_file(work / "OCHO.SAL", kept / "OCHO.SAL");
  return run;
}

// In a file system of two pages (8 KB) of its own, which the case and the
// earlier report fill, each taking one: the report can grow to 4,096 bytes.
// The file system is mounted in a namespace of the run's own and goes with
// it.
bool can_mount_a_file_system() {
  return std::system("unshare --user --map-root-user --mount sh -c "
                     "'mount -t tmpfs -o size=8k tmpfs /mnt' >/dev/null 2>&1") == 0;
}

run_result in_a_full_file_system(const scratch_dir& work, const std::string& arguments,
                                 const fs::path& kept) {
  scratch_dir mounted;
  std::string script =
      "mount -t tmpfs -o size=8k tmpfs \"$1\" && cp \"$2\"/OCHO.ZAV \"$2\"/OCHO.SAL \"$1\" && "
      "cd \"$1\" && " +
      program_words() + " " + arguments +
      " >\"$3\"/stdout 2>\"$3\"/stderr; status=$?; cp OCHO.SAL \"$3\"; exit $status";
  std::string command = "unshare --user --map-root-user --mount sh -c " + in_quotes(script) +
                        " sh " + in_quotes(mounted.path().string()) + " " +
                        in_quotes(work.path().string()) + " " + in_quotes(kept.string());
  run_result run;
  run.status = exit_status_of(std::system(command.c_str()));
  run.console = read_file(kept / "stdout");
  run.errors = read_file(kept / "stderr");
  return run;
}

// OCHO's report is larger than 4,096 bytes: the system refuses the rest,
// and the run ends on that failure. The record names no report and no
// cause of non-convergence; the summary line, standard error and the record
// say that OCHO.SAL holds its first 4,096 bytes in place of the earlier
// report.
TEST(CommandLine, ReportTheSystemRefusesInPartIsNotCalledTheReport) {
  struct refusal {
    const char* name;
    refusing_run run;
    int error;  // the system's reason
  };
  std::vector<refusal> refusals = {{"a file size limit", under_a_file_size_limit, EFBIG}};
  if (can_mount_a_file_system()) {
    refusals.push_back({"a full file system", in_a_full_file_system, ENOSPC});
  }
  const std::string whole_report = read_file(examples / "expected" / "OCHO.SAL");
  ASSERT_GT(whole_report.size(), 4096u);
  const json schema = json::parse(read_file(schema_file));
  for (const refusal& each : refusals) {
    SCOPED_TRACE(each.name);
    const std::string reason = std::strerror(each.error);
    const std::string left =
        "OCHO.SAL is left incomplete (4096 bytes), in place of the earlier report";
    for (bool as_json : {false, true}) {
      scratch_dir work, kept;
      fs::copy_file(examples / "OCHO.ZAV", work / "OCHO.ZAV");
      write_file(work / "OCHO.SAL", "INFORME ANTERIOR\r\n");
      run_result run = each.run(work, as_json ? "--json OCHO" : "OCHO", kept.path());
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(read_file(kept / "OCHO.SAL"), whole_report.substr(0, 4096));
      EXPECT_NE(run.errors.find("(unit = 2, file = 'OCHO.SAL')\nRun-time error: " + reason + "\n"),
                std::string::npos)
          << run.errors;
      EXPECT_EQ(last_line(run.errors), "zav: " + left);
      if (!as_json) {
        EXPECT_EQ(run.console, "OCHO.ZAV: the run ended on a failure to write the report: "
                               "Run-time error: " +
                                   reason + "; " + left + "\n");
        continue;
      }
      json record = json::parse(run.console);
      EXPECT_EQ(schema_violations(schema, record), std::vector<std::string>{});
      EXPECT_EQ(record["ending"], "fatal");
      EXPECT_TRUE(record["report"].is_null());
      EXPECT_EQ(record["partial_report"],
                json({{"path", "OCHO.SAL"}, {"bytes", 4096}, {"replaced_earlier", true}}));
      EXPECT_TRUE(record["cause"].is_null());
      EXPECT_TRUE(record["message"].get<std::string>().ends_with(reason + "\n"));
    }
  }
}

// A batch of six cases, of which three cannot be run to their end: D's
// report is a directory, U's is held by another run (a sandbox keeps no
// such claims: there U runs), CORTO ends before its loss coefficients. Each
// case gets its own line and record, every case after them runs, and the
// status is the worst of all.
TEST(CommandLine, ABatchGoesOnPastTheCasesThatCannotRun) {
  scratch_dir work;
  for (const char* name : {"EJEMPLO.ZAV", "LIMITE.ZAV"}) {
    fs::copy_file(examples / name, work / name);
  }
  const std::string ejemplo = read_file(examples / "EJEMPLO.ZAV");
  write_file(work / "D.ZAV", ejemplo);
  fs::create_directory(work / "D.SAL");
  write_file(work / "U.ZAV", ejemplo);
  write_file(work / "U.SAL", "");
  write_file(work / "CORTO.ZAV", ejemplo.substr(0, ejemplo.find("COEFICIENTES")));
  write_file(work / "MALO.ZAV", "T\nT\n     2xx\n");
  int held = open((work / "U.SAL").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  bool claims = !program_runs_in_sandbox();
  const std::vector<std::string> cases = {"D", "LIMITE", "U", "CORTO", "MALO", "EJEMPLO"};

  std::vector<std::string> arguments = cases;
  arguments.insert(arguments.begin(), "--json");
  run_result records = run_program(work.path(), "", run_options{.arguments = arguments});
  run_result lines = run_program(work.path(), "", run_options{.arguments = cases});
  close(held);

  EXPECT_EQ(records.status, 2);
  EXPECT_EQ(lines.status, 2);
  struct expected_case {
    std::string ending;
    std::string reason;  // the end of the message: the diagnostic's last line, for a failure
    std::string report;  // empty: none
  };
  const std::vector<expected_case> expected = {
      {"fatal", "Run-time error: 'D.SAL' is a directory", ""},
      {"normal", "", "LIMITE.SAL"},
      claims ? expected_case{"fatal", "Run-time error: File 'U.SAL' is in use by another run", ""}
             : expected_case{"normal", "", "U.SAL"},
      {"fatal", "Run-time error: End of file", "CORTO.SAL"},
      {"general_data_error", "*** ERROR EN LOS DATOS GENERALES ***", ""},
      {"normal", "", "EJEMPLO.SAL"},
  };
  std::vector<std::string> json_lines = lines_of(records.console);
  std::vector<std::string> summary_lines = lines_of(lines.console);
  ASSERT_EQ(json_lines.size(), cases.size()) << records.console;
  ASSERT_EQ(summary_lines.size(), cases.size()) << lines.console;
  for (std::size_t at = 0; at < cases.size(); ++at) {
    SCOPED_TRACE(cases[at]);
    json record = json::parse(json_lines[at]);
    EXPECT_EQ(record["case"], cases[at] + ".ZAV");
    EXPECT_EQ(record["ending"], expected[at].ending);
    const std::string& report = expected[at].report;
    EXPECT_EQ(record["report"], report.empty() ? json(nullptr) : json(report));
    EXPECT_TRUE(record["partial_report"].is_null());
    const std::string& line = summary_lines[at];
    EXPECT_TRUE(line.starts_with(cases[at] + ".ZAV: ")) << line;
    EXPECT_EQ(line.find(", report " + report) != std::string::npos, !report.empty()) << line;
    if (expected[at].ending == "fatal") {
      EXPECT_TRUE(record["message"].get<std::string>().ends_with(expected[at].reason + "\n"));
      EXPECT_TRUE(line.ends_with(": " + expected[at].reason)) << line;
    } else if (!expected[at].reason.empty()) {
      EXPECT_EQ(record["message"], expected[at].reason);
    }
  }
  EXPECT_EQ(read_file(work / "LIMITE.SAL"), read_file(examples / "expected" / "LIMITE.SAL"));
  EXPECT_EQ(read_file(work / "EJEMPLO.SAL"), read_file(examples / "expected" / "EJEMPLO.SAL"));
  if (claims) {
    EXPECT_EQ(read_file(work / "U.SAL"), "");
  }
  EXPECT_TRUE(fs::is_directory(work / "D.SAL"));
  // Each failure is said on standard error as it happens, in the order of
  // the cases.
  std::size_t directory = records.errors.find("'D.SAL' is a directory");
  std::size_t end_of_file = records.errors.find("End of file");
  EXPECT_LT(directory, end_of_file);
  EXPECT_NE(end_of_file, std::string::npos);
}

}  // namespace
}  // namespace zav::testing
