#include "check/program_reading.h"

#include "dispatch/statement.h"
#include "dispatch/unit_numbers.h"
#include "io/engine.h"
#include "io/input_account.h"
#include "runtime/fatal.h"
#include "runtime/platform.h"

namespace zav::check {

namespace {

// The name without its directories, as the program's echo shows it.
std::string_view last_part(std::string_view file) {
  std::size_t slash = file.find_last_of("/\\");
  return slash == std::string_view::npos ? file : file.substr(slash + 1);
}

void read_case_file(const std::string& file, program_reading& reading) {
  if (open(data_file, file, open_status::old, open_claim::shared, true) != transfer_outcome::ok) {
    reading.opened = false;
    return;
  }
  set_input_observer(data_file, &reading.fields);
  report_end_of_file(data_file);
  // The echo of the reading and the dispatch's report go nowhere.
  open(report, platform::discarding_device(), open_status::unknown, open_claim::shared, false);
  reading.result = read_case(reading.data, file_name_text(last_part(file)), &reading.trace);
  set_input_observer(data_file, nullptr);
  if (reading.result == reading_result::complete) {
    reading.dispatch = dispatch_as_the_program_does(reading.data);
  }
}

}  // namespace

program_reading read_as_the_program_does(const std::string& file) {
  program_reading reading;
  engine_startup();
  // The engine keeps its diagnostic instead of writing it.
  set_diagnostic_descriptor(-1);
  read_case_file(file, reading);
  if (engine_run_ended()) {
    reading.ended_by_engine = true;
    reading.diagnostic = last_fatal_diagnostic();
  }
  engine_shutdown();
  set_diagnostic_descriptor(2);
  return reading;
}

}  // namespace zav::check
