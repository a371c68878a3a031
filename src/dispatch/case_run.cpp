#include "dispatch/case_run.h"

#include "dispatch/case_reading.h"
#include "dispatch/phases.h"
#include "dispatch/report/report_sink.h"
#include "dispatch/unit_numbers.h"
#include "io/statement.h"

namespace zav {

namespace {

run_ending ending_of_reading(reading_result error) {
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

// The case's run from its files to its ending; what run_case does.
run_ending run_opened_case(const case_files& files, std::optional<double> demand,
                           results_record* record, const dispatch_options& options) {
  if (record) record->limits_enforced = options.enforce_limits;
  // The case is only read: two runs of one case may read it together.
  if (open(data_file, files.data, open_status::old, open_claim::read_only, true) ==
      transfer_outcome::error) {
    return run_ending::data_file_missing;
  }
  // The report is this run's alone until the run ends: a second run on the
  // same name would cut it and write over it.
  open(report, files.report, open_status::unknown, open_claim::exclusive, false);
  // A report that could not be opened ends the run there.
  if (engine_run_ended()) return run_ending::fatal;
  dispatch_case data;
  case_reading_trace trace;
  reading_result reading =
      read_case(data, {.trace = &trace, .demand = demand, .echo = files.ARCDAT});
  // The report is this run's from its first statement, after the general
  // data; before it, the file holds what an earlier run left.
  if (record && trace.general_data_read) record->report_path = files.report;
  if (reading != reading_result::complete) {
    if (record) record->line = refused_line(reading, data, trace);
    return ending_of_reading(reading);
  }
  report_sink written;
  if (!record) return dispatch_phases(data, written, options);
  record_input(*record, data, trace.titles);
  results_recorder recorder(*record);
  sink_pair both(written, recorder);
  return dispatch_phases(data, both, options);
}

}  // namespace

run_ending run_case(const case_files& files, std::optional<double> demand, results_record* record,
                    const dispatch_options& options) {
  run_ending ending = run_opened_case(files, demand, record, options);
  // A recorded run writes its report out before it ends, so that a report
  // the system refuses is this run's failure, told in its record.
  if (record) write_out(report);
  return ending;
}

run_ending read_study_case(const std::string& path, study_case& study) {
  if (open(data_file, path, open_status::old, open_claim::read_only, true) ==
      transfer_outcome::error) {
    return run_ending::data_file_missing;
  }
  case_reading_trace trace;
  reading_result reading = read_case(study.data, {.trace = &trace});
  study.titles = trace.titles;
  if (reading == reading_result::complete) return run_ending::normal;
  study.line = refused_line(reading, study.data, trace);
  return ending_of_reading(reading);
}

run_ending run_study(const study_case& study, double PD, results_record& record,
                     const dispatch_options& options) {
  dispatch_case data = study.data;
  data.PD = PD;
  record.limits_enforced = options.enforce_limits;
  record_input(record, data, study.titles);
  results_recorder recorder(record);
  return dispatch_phases(data, recorder, options);
}

}  // namespace zav
