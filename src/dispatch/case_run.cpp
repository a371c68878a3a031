#include "dispatch/case_run.h"

#include <string_view>

#include "dispatch/case_reading.h"
#include "dispatch/phases.h"
#include "dispatch/unit_numbers.h"
#include "io/statement/statement.h"
#include "runtime/platform.h"

namespace zav {

namespace {

// The report is this run's alone until the run ends: a second run on the
// same name would cut it and write over it. A discarded report is nobody's.
void open_report(const case_files& files) {
  if (files.report_kept) {
    open(report, files.report, open_status::unknown, open_claim::exclusive, false);
  } else {
    open(report, platform::discarding_device(), open_status::unknown, open_claim::shared, false);
  }
}

run_ending ending_of(reading_result error) {
  switch (error) {
    case reading_result::general_data_error:
      return run_ending::general_data_error;
    case reading_result::plant_data_error:
      return run_ending::plant_data_error;
    case reading_result::loss_data_error:
      return run_ending::loss_data_error;
    case reading_result::end_of_file:
      // The program's units do not report the end of their file: the
      // engine ends the run there.
      return run_ending::fatal;
    case reading_result::complete:
      break;
  }
  return run_ending::normal;
}

// The line of the case file that the reading refused: two titles and the
// general data line, a heading and the N plant lines, a heading and the N
// coefficient lines. The trace holds every plant and coefficient line
// taken, the refused one last.
std::int32_t refused_line(reading_result error, const dispatch_case& data,
                          const case_reading_trace& trace) {
  if (error == reading_result::plant_data_error) {
    return 4 + static_cast<std::int32_t>(trace.plant_lines.size());
  }
  if (error == reading_result::loss_data_error) {
    return 5 + data.N + static_cast<std::int32_t>(trace.loss_lines.size());
  }
  return 3;
}

// Everything after the case is read: the dispatch and the report. A
// loss-aware iteration that ends with its balance outside TOLE, or not a
// number, takes the non-convergence ending.
run_ending dispatch_and_report(dispatch_case& data, results_record* record) {
  iteration_state state;
  state.record = record;
  if (!lossless_dispatch(data, state)) return run_ending::lossless_not_converged;
  run_ending ending = run_ending::normal;
  if (data.NCERO == data.N * data.N) {
    write(report, "( /' *** CASO SIN RED, FIN DE LA EJECUCION ***')"_format);
    if (record) record_lossless_as_final(*record);
    ending = run_ending::no_network;
  } else if (lambda_iteration(data, state)) {
    write_summary(data, state);
  } else {
    write(report, list_directed(), std::string_view(" *** SIN CONVERGENCIA ***"));
    return run_ending::not_converged;
  }
  write_costs(data, record);
  if (record) record_limits_exceeded(*record, data);
  return ending;
}

}  // namespace

run_ending run_case(const case_files& files, std::optional<double> demand, results_record* record) {
  // The case is only read: two runs of one case may read it together.
  if (open(data_file, files.data, open_status::old, open_claim::shared, true) ==
      transfer_outcome::error) {
    return run_ending::data_file_missing;
  }
  open_report(files);
  dispatch_case data;
  case_reading_trace trace;
  reading_result reading =
      read_case(data, {.trace = &trace, .demand = demand, .echo = files.ARCDAT});
  if (reading != reading_result::complete) {
    if (record) record->line = refused_line(reading, data, trace);
    return ending_of(reading);
  }
  if (record) record_input(*record, data, trace.titles);
  return dispatch_and_report(data, record);
}

}  // namespace zav
