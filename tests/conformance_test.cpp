// Every reference run of tests/conformance: the console bytes, the exit
// status, the end of the diagnostic and every file left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "support/program_run.h"

namespace zav::testing {
namespace {

namespace fs = std::filesystem;

const fs::path corpus = fs::path(ZAV_TEST_DATA) / "conformance";

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order, so the sort keeps the test order the same from run
  // to run.
  std::sort(names.begin(), names.end());
  return names;
}

// Strips every trailing CR and LF, so a text of line ends alone becomes empty.
std::string trim_line_end(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

class Conformance : public ::testing::TestWithParam<std::string> {};

TEST_P(Conformance, RunMatchesReference) {
  const fs::path reference = corpus / GetParam();
  scratch_dir work;
  for (const auto& [name, bytes] : files_in(reference / "input")) write_file(work / name, bytes);

  run_result run = run_program(work.path(), read_file(reference / "stdin"));

  EXPECT_EQ(run.console, read_file(reference / "expected" / "stdout"));
  EXPECT_EQ(run.status, std::stoi(read_file(reference / "expected" / "status")));
  std::string message = trim_line_end(read_file(reference / "expected" / "stderr_message"));
  // An empty reference message means the diagnostic is not compared at all.
  if (!message.empty()) {
    std::string last = last_line(run.errors);
    // Only the end of the last line must match. The size test comes first because the unsigned
    // subtraction would wrap for a line shorter than the message.
    EXPECT_TRUE(last.size() >= message.size() &&
                last.compare(last.size() - message.size(), message.size(), message) == 0)
        << "diagnostic: " << run.errors;
  }
  // Compares the whole working directory, so the input files copied in above must also be under
  // expected/files.
  EXPECT_EQ(files_in(work.path()), files_in(reference / "expected" / "files"));
}

INSTANTIATE_TEST_SUITE_P(ReferenceRuns, Conformance, ::testing::ValuesIn(case_names()),
                         [](const auto& info) {
                           std::string name = info.param;
                           // GoogleTest names take only letters, digits and underscores: a-b
                           // becomes a_b, so directories named a-b and a_b would clash.
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace zav::testing
