#include "cli/command_run.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/demand_values.h"
#include "cli/results_json.h"
#include "cli/summary_line.h"
#include "cli/sweep_table.h"
#include "dispatch/case_paths.h"
#include "dispatch/case_run.h"
#include "io/engine.h"
#include "runtime/fatal.h"
#include "runtime/platform.h"

namespace zav {

namespace {

constexpr int standard_output = 1;
constexpr int standard_error = 2;

bool write_text(int descriptor, std::string_view text) {
  platform::system_failure failure;
  return platform::write_bytes(descriptor, text, failure);
}

// The record's message: the program's own words for its ending, when it
// has some.
void set_message(results_record& record) {
  std::string_view words = ending_of(record.ending).words;
  if (!words.empty()) record.message = std::string(words);
}

// A fatal failure, in the run or in writing out its report at the end, has
// written its diagnostic to standard error; the record keeps it too.
void end_engine(results_record& record) {
  if (engine_shutdown() != 0) {
    record.ending = run_ending::fatal;
    record.message = std::string(last_fatal_diagnostic());
    record.line.reset();  // the reading refused nothing: the engine stopped it
  }
}

dispatch_options options_of(const command_line& command) {
  return {.enforce_limits = command.enforce_limits};
}

// One case, with the engine started for it alone and shut down after it.
results_record run_recorded(const case_paths& paths, std::optional<double> demand,
                            const dispatch_options& options) {
  results_record record;
  record.case_path = paths.data;
  if (report_replaces_case(paths)) {
    record.ending = run_ending::cannot_run;
    record.message = "the report " + paths.report + " would replace the case file";
    return record;
  }
  engine_startup();
  case_files files{paths.data, paths.report, file_name_text(paths.legend)};
  record.ending = run_case(files, demand, &record, options);
  set_message(record);
  end_engine(record);
  return record;
}

int run_cases(const command_line& command) {
  int status = 0;
  for (const std::string& argument : command.cases) {
    results_record record =
        run_recorded(paths_of_case(argument), command.demand, options_of(command));
    std::string line = command.json ? results_json(record) : summary_line(record);
    if (!write_text(standard_output, line + "\n")) return 2;
    status = std::max(status, ending_of(record.ending).command_status);
    if (record.ending == run_ending::fatal) break;  // the run stops there
  }
  return status;
}

// One row per demand. The case is read once; each demand is dispatched on
// the case as read, with nothing written but the row. A case that cannot be
// read gives the same row for every demand, and a case that cannot be run at
// all stops the rows there.
int run_sweep(const command_line& command) {
  case_paths paths = paths_of_case(command.cases.front());
  results_record reading;
  reading.case_path = paths.data;
  study_case study;
  engine_startup();
  reading.ending = read_study_case(paths.data, study);
  end_engine(reading);
  int status = 0;
  bool first_row = true;
  std::size_t period = 0;
  for (double PD : command.sweep->demands) {
    ++period;
    results_record record;
    if (reading.ending == run_ending::normal) {
      record.case_path = paths.data;
      record.ending = run_study(study, PD, record, options_of(command));
    } else {
      record = reading;
      if (reading.ending != run_ending::fatal && reading.ending != run_ending::data_file_missing) {
        record.line = study.line;
      }
    }
    if (!record.message) set_message(record);
    std::string text;
    if (command.json) {
      text = results_json(record) + "\n";
    } else {
      std::int32_t N = record.input ? record.input->N : 0;
      if (first_row) text = sweep_header(N, command.sweep->periods);
      text += sweep_row(record, command.sweep->periods ? period : 0, PD, N);
    }
    first_row = false;
    if (!write_text(standard_output, text)) return 2;
    status = std::max(status, ending_of(record.ending).command_status);
    if (status == 2) break;
  }
  return status;
}

// The demands of a load curve file, read whole (a bounded size) through the
// platform layer, or nothing, with why, when it cannot be read or holds a
// line that is not a demand.
std::optional<std::vector<double>> read_load_curve(const std::string& name, std::string& error) {
  // Far more than max_demands lines of any sensible width.
  constexpr std::size_t most_bytes = 64 * 1024 * 1024;
  platform::system_failure failure;
  int descriptor = platform::open_file(name, platform::file_access::read, false, failure);
  if (descriptor < 0) {
    error = failure.text;
    return std::nullopt;
  }
  std::string text;
  char chunk[65536];
  for (;;) {
    std::ptrdiff_t got = platform::read_bytes(descriptor, chunk, sizeof chunk, failure);
    if (got < 0) {
      error = failure.text;
      break;
    }
    if (got == 0) break;
    text.append(chunk, static_cast<std::size_t>(got));
    if (text.size() > most_bytes) {
      // Appended, not put in front of a text: GCC 12 warns falsely of an
      // overlapping copy for "..." + std::string.
      error = "larger than ";
      error += std::to_string(most_bytes / (1024 * 1024));
      error += " MB";
      break;
    }
  }
  platform::close_file(descriptor, failure);
  if (!error.empty()) return std::nullopt;
  return load_curve_of(text, error);
}

}  // namespace

int run_command_line(const command_line& given, std::string_view version) {
  command_line command = given;
  platform::set_binary_mode(standard_output);
  platform::set_binary_mode(standard_error);
  switch (command.action) {
    case command_action::show_help:
      return write_text(standard_output, help_text(version)) ? 0 : 2;
    case command_action::show_version:
      return write_text(standard_output, "zav " + std::string(version) + "\n") ? 0 : 2;
    case command_action::usage_error:
      write_text(standard_error, "zav: " + command.error + "\n" + std::string(usage_text()));
      return 2;
    default:
      break;
  }
  if (command.load_curve_file) {
    std::string error;
    std::optional<std::vector<double>> demands = read_load_curve(*command.load_curve_file, error);
    if (!demands) {
      write_text(standard_error,
                 "zav: --pd-file " + *command.load_curve_file + ": " + error + "\n");
      return 2;
    }
    command.sweep = demand_sweep{std::move(*demands), true};
  }
  return command.sweep ? run_sweep(command) : run_cases(command);
}

}  // namespace zav
