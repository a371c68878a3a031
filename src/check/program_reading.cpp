#include "check/program_reading.h"

#include "dispatch/unit_numbers.h"
#include "io/engine.h"
#include "io/statement/statement.h"
#include "runtime/fatal.h"

namespace zav::check {

namespace {

void read_case_file(const std::string& file, program_reading& reading) {
  if (open(data_file, file, open_status::old, open_claim::shared, true) != transfer_outcome::ok) {
    reading.opened = false;
    return;
  }
  set_input_observer(data_file, &reading.fields);
  report_end_of_file(data_file);
  // Read without echo: no report unit is open.
  reading.result = read_case(reading.data, {.trace = &reading.trace});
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
