// Fuzz target: one whole run of the program, in-process. The input becomes
// the console answer and the case data file (case_run_plan.h); the run
// works in a scratch directory, reads its console from an in-memory file
// and writes its console and diagnostics to /dev/null. Every run must end
// in one of the program's own endings (the run driver returns) or in the
// engine's fatal diagnostic (status 2), and must leave no file, descriptor
// or memory behind.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "case_run_plan.h"
#include "dispatch/run_driver.h"
#include "engine_session.h"
#include "io/engine.h"
#include "iteration_limit.h"

namespace zav::fuzzing {

namespace {

// Brings the data file's iteration limit within max_iterations; false when
// the file keeps a larger one (its general data line is not in fixed
// columns) and the input is not worth a run.
bool limit_iterations(case_run_plan& plan) {
  const std::string path = scratch().file(plan.data_file);
  if (iteration_limit_as_read(path) <= max_iterations) return true;
  if (!rewrite_iteration_limit(plan.data)) return false;
  scratch().write_file(plan.data_file, plan.data);
  return iteration_limit_as_read(path) <= max_iterations;
}

// Runs the program and gives its exit status.
int run_program(int console_input) {
  engine_startup({console_input, null_output(), null_output()});
  options().negative_zero_sign = true;
  run_driver();
  return engine_shutdown();
}

void run_in_scratch(const case_run_plan& plan) {
  if (!plan.old_report.empty()) scratch().write_file(plan.old_report, old_report_contents());
  const int console_input = memory_file(plan.console_input);
  scratch().enter();
  int status = run_program(console_input);
  leave_scratch();
  close(console_input);
  require(status == 0 || status == 2, "a run ended with a status other than 0 or 2");
}

}  // namespace

}  // namespace zav::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zav::fuzzing;
  case_run_plan plan = plan_run({reinterpret_cast<const char*>(data), size});
  const descriptor_check descriptors;
  scratch().write_file(plan.data_file, plan.data);
  if (limit_iterations(plan)) run_in_scratch(plan);
  scratch().empty();
  require_all_units_closed();
  descriptors.verify();
  return 0;
}
