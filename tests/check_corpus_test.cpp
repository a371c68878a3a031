// zav-check over the whole conformance corpus: every case whose run ends
// without convergence or with a data error gets at least one finding, so
// that the checker's status is 1 wherever the program gives no answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "check/case_check.h"
#include "dispatch/run_ending.h"
#include "support/program_run.h"

namespace zav::testing {
namespace {

namespace fs = std::filesystem;

// The case file a reference run reads: the base name typed on its first
// line of standard input, with ".ZAV"; empty when the run has none.
fs::path case_file_of(const fs::path& run) {
  std::string answer = read_file(run / "stdin");
  answer = answer.substr(0, answer.find('\n'));
  while (!answer.empty() && (answer.back() == '\r' || answer.back() == ' ')) answer.pop_back();
  fs::path file = run / "input" / (answer + ".ZAV");
  return fs::is_regular_file(file) ? file : fs::path();
}

// Whether the reference run ends without convergence (its report ends
// with one of the two messages) or with a data error (its console shows
// one of the three).
bool ends_without_answer(const fs::path& run, const fs::path& case_file) {
  std::string report = read_file(run / "expected" / "files" / (case_file.stem().string() + ".SAL"));
  std::string console = read_file(run / "expected" / "stdout");
  for (run_ending ending : {run_ending::lossless_not_converged, run_ending::not_converged}) {
    if (report.find(ending_of(ending).words) != std::string::npos) return true;
  }
  for (run_ending ending : {run_ending::general_data_error, run_ending::plant_data_error,
                            run_ending::loss_data_error}) {
    if (console.find(ending_of(ending).words) != std::string::npos) return true;
  }
  return false;
}

TEST(CheckerCorpus, WarnsOnEveryCaseTheProgramCannotSolve) {
  int without_answer = 0;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(ZAV_TEST_DATA) / "conformance")) {
    if (!entry.is_directory()) continue;
    fs::path case_file = case_file_of(entry.path());
    if (case_file.empty() || !ends_without_answer(entry.path(), case_file)) continue;
    ++without_answer;
    std::string failure;
    std::optional<check::warning_list> warnings = check::check_case_file(case_file, failure);
    ASSERT_TRUE(warnings.has_value()) << entry.path() << ": " << failure;
    EXPECT_FALSE(warnings->empty()) << entry.path().filename() << ": the checker says nothing";
  }
  // The corpus holds such runs of every kind: the test is not vacuous.
  EXPECT_GE(without_answer, 10);
}

}  // namespace
}  // namespace zav::testing
