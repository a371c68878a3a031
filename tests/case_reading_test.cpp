// A case read without echo, with no report unit open, gives the same result,
// case and trace as the program's reading, which echoes it to the report;
// and the phases computed without writing the report give the same
// dispatch. Writing to the report unit while it is not open would end the
// run ("Unit 2 is not connected"), so a run that goes on wrote nothing.
// Every case file of the conformance corpus is read both ways.
#include "dispatch/case_reading.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dispatch/phases.h"
#include "dispatch/report/report_sink.h"
#include "dispatch/unit_numbers.h"
#include "io/engine.h"
#include "io/statement.h"
#include "runtime/fatal.h"
#include "support/program_run.h"

namespace zav::testing {
namespace {

namespace fs = std::filesystem;

// The bytes of each value in turn: the values compare bit for bit, a NaN
// equal to itself, and no padding is compared.
template <class... Values>
std::string bytes_of(const Values&... values) {
  std::string bytes;
  (bytes.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
  return bytes;
}

std::string case_bytes(const dispatch_case& data) {
  return bytes_of(data.N, data.IUNIT, data.MAXITE, data.TOLE, data.PD, data.PGMIN.values,
                  data.PGMAX.values, data.A.values, data.B.values, data.C.values, data.PG.values,
                  data.BIJ.values, data.UNIA.chars, data.UNIB.chars, data.UNIC.chars,
                  data.UNIP.chars, data.UNIL.chars, data.UNIBIJ.chars, data.NCERO);
}

std::string trace_bytes(const case_reading_trace& trace) {
  std::string bytes = trace.titles[0] + '\n' + trace.titles[1] + '\n';
  for (const plant_line_values& line : trace.plant_lines) {
    bytes += bytes_of(line.converted, line.K, line.PGMIN, line.PGMAX, line.A, line.B, line.C);
  }
  for (const loss_line_values& line : trace.loss_lines) {
    bytes += bytes_of(line.converted, line.values);
  }
  return bytes;
}

// What the lossless dispatch and the loss-aware iteration leave, when the
// case was read completely.
std::string dispatch_bytes(dispatch_case& data, bool writes_report) {
  iteration_state state;
  report_sink written;
  dispatch_sink keeps_nothing;
  dispatch_sink& sink = writes_report ? written : keeps_nothing;
  bool lossless = lossless_dispatch(data, state, sink);
  bool with_losses = lossless && data.NCERO != data.N * data.N;
  bool converged = with_losses && lambda_iteration(data, state, sink);
  return bytes_of(lossless, with_losses, converged, data.PG.values, state.BAL, state.PL, state.ITER,
                  state.LAMBDA(state.ITER - 1), state.SUMPG(state.ITER - 1));
}

struct reading_seen {
  reading_result result = reading_result::complete;
  std::string data, trace, dispatch;
  bool run_ended = false;
};

// Reads the case on the program's units, as the program's run does when
// `report_file` is given (echo and report written there), else with no
// report unit open and nothing written.
reading_seen read_in_process(const fs::path& case_file, const fs::path* report_file) {
  int null = ::open("/dev/null", O_RDWR);
  engine_startup({null, null, null});
  set_diagnostic_descriptor(-1);
  options().negative_zero_sign = true;
  open(data_file, case_file.string(), open_status::old, open_claim::shared, true);
  reading_options how;
  case_reading_trace trace;
  how.trace = &trace;
  if (report_file) {
    open(report, report_file->string(), open_status::unknown, open_claim::exclusive, false);
    how.echo = file_name_text(case_file.filename().string());
  }
  dispatch_case data;
  reading_seen seen;
  seen.result = read_case(data, how);
  seen.data = case_bytes(data);
  seen.trace = trace_bytes(trace);
  if (seen.result == reading_result::complete && !engine_run_ended()) {
    seen.dispatch = dispatch_bytes(data, report_file != nullptr);
  }
  seen.run_ended = engine_run_ended();
  engine_shutdown();
  set_diagnostic_descriptor(2);
  ::close(null);
  return seen;
}

std::vector<fs::path> corpus_case_files() {
  std::vector<fs::path> files;
  for (const fs::directory_entry& run : fs::directory_iterator(ZAV_TEST_DATA "/conformance")) {
    fs::path input = run.path() / "input";
    if (!fs::is_directory(input)) continue;
    for (const fs::directory_entry& file : fs::directory_iterator(input)) {
      if (file.path().extension() == ".ZAV") files.push_back(file.path());
    }
  }
  return files;
}

TEST(CaseReading, WithoutEchoReadsWhatTheProgramReadsAndWritesNothing) {
  std::vector<fs::path> files = corpus_case_files();
  ASSERT_GE(files.size(), 50u);
  int complete = 0, ended = 0;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    scratch_dir work;
    fs::path report_file = work / "CASO.SAL";
    reading_seen program = read_in_process(file, &report_file);
    reading_seen checker = read_in_process(file, nullptr);
    EXPECT_EQ(checker.result, program.result);
    EXPECT_EQ(checker.data, program.data);
    EXPECT_EQ(checker.trace, program.trace);
    EXPECT_EQ(checker.dispatch, program.dispatch);
    EXPECT_EQ(checker.run_ended, program.run_ended);
    complete += program.result == reading_result::complete;
    ended += program.run_ended;
  }
  // The corpus holds cases read completely and cases whose file ends early,
  // which ends the program's run.
  EXPECT_GT(complete, 0);
  EXPECT_GT(ended, 0);
}

}  // namespace
}  // namespace zav::testing
