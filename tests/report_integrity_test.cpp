// The report is whole before the console says where it is, and one run at a
// time writes it.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "support/case_texts.h"
#include "support/program_run.h"

namespace zav::testing {
namespace {

namespace fs = std::filesystem;

const fs::path losses_400 = fs::path(ZAV_TEST_DATA) / "conformance" / "ex-losses-400";

// The console up to the end of the prompt for the base name: the banner,
// the prompt, and nothing after it.
std::string console_before_answer(const std::string& console) {
  const std::string prompt_end = "[.ZAV]: ";
  return console.substr(0, console.find(prompt_end) + prompt_end.size());
}

// The 7,315-byte report of the example does not fit under a 4,096-byte
// file-size limit. The write-out before the result notice fails, so the
// run ends there: the console never tells the operator to read the report.
TEST(ReportWriteOut, ReportThatCannotBeWrittenEndsTheRunBeforeTheResultNotice) {
  std::string reference_report = read_file(losses_400 / "expected" / "files" / "EJEMPLO.SAL");
  ASSERT_EQ(reference_report.size(), 7315u);
  scratch_dir work;
  write_file(work / "EJEMPLO.ZAV", read_file(losses_400 / "input" / "EJEMPLO.ZAV"));

  run_result run = run_program(work.path(), "EJEMPLO\n\n", run_options{.file_size_limit = 4096});

  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.console, console_before_answer(read_file(losses_400 / "expected" / "stdout")));
  EXPECT_NE(run.errors.find("(unit = 2, file = 'EJEMPLO.SAL')"), std::string::npos) << run.errors;
  EXPECT_TRUE(last_line(run.errors).ends_with(std::strerror(EFBIG))) << run.errors;
  EXPECT_EQ(read_file(work / "EJEMPLO.SAL"), reference_report.substr(0, 4096));
}

// Waits until `ready` holds, for at most ten seconds.
template <class Condition>
bool within_ten_seconds(Condition ready) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

fs::path streams_of(const scratch_dir& dir, const char* run) {
  fs::path streams = dir / run;
  fs::create_directory(streams);
  return streams;
}

// Run A writes a long report and is held still in the middle of it. Run B
// on the same name, with the case edited to a short limit meanwhile, must
// end at once and touch nothing; A then finishes a whole report: no hole
// of NUL bytes where B cut it, every iteration present. Killed, A leaves
// the report free for the next run. In a sandbox, which keeps no lock, B
// runs as if A were not there.
TEST(ReportClaim, SecondRunOnAReportInUseEndsAtOnceAndChangesNothing) {
  constexpr int long_limit = 10000;
  constexpr int short_limit = 10;
  const std::string iteration_line = " ITERACION .............. =";
  scratch_dir work, streams;
  write_file(work / "LARGA.ZAV", never_converging_case(long_limit));

  running_program a = start_program(work.path(), "LARGA\n", streams_of(streams, "a"));
  const fs::path report_file = work / "LARGA.SAL";
  ASSERT_TRUE(within_ten_seconds(
      [&] { return fs::exists(report_file) && fs::file_size(report_file) > 0; }));
  a.signal(SIGSTOP);
  ASSERT_FALSE(a.finished()) << "run A ended before run B could start";

  write_file(work / "LARGA.ZAV", never_converging_case(short_limit));
  running_program b = start_program(work.path(), "LARGA\n", streams_of(streams, "b"));
  ASSERT_TRUE(within_ten_seconds([&] { return b.finished(); })) << "run B waits for run A";
  run_result second = b.wait();
  if (program_runs_in_sandbox()) {
    // A sandbox keeps no lock: B runs its case to the end over A's report.
    EXPECT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(count_of(read_file(report_file), iteration_line),
              static_cast<std::size_t>(short_limit - 1));
    return;
  }
  EXPECT_EQ(second.status, 2);
  EXPECT_TRUE(last_line(second.errors).ends_with("File 'LARGA.SAL' is in use by another run"))
      << second.errors;
  EXPECT_EQ(second.console, console_before_answer(second.console));

  a.signal(SIGCONT);
  run_result first = a.wait();
  std::string report = read_file(report_file);
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(report.find('\0'), std::string::npos);
  EXPECT_EQ(count_of(report, iteration_line), static_cast<std::size_t>(long_limit - 1));
  EXPECT_TRUE(report.ends_with("\r\n  *** SIN CONVERGENCIA ***\r\n"));

  write_file(work / "LARGA.ZAV", never_converging_case(long_limit));
  {
    running_program killed = start_program(work.path(), "LARGA\n", streams_of(streams, "c"));
    ASSERT_TRUE(within_ten_seconds([&] { return fs::file_size(report_file) < report.size(); }));
    killed.signal(SIGKILL);
  }
  write_file(work / "LARGA.ZAV", never_converging_case(short_limit));
  run_result after_kill = run_program(work.path(), "LARGA\n");
  report = read_file(report_file);
  EXPECT_EQ(after_kill.status, 0);
  EXPECT_EQ(count_of(report, iteration_line), static_cast<std::size_t>(short_limit - 1));
  EXPECT_TRUE(report.ends_with("\r\n  *** SIN CONVERGENCIA ***\r\n"));
}

}  // namespace
}  // namespace zav::testing
