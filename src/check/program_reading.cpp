#include "check/program_reading.h"

#include "dispatch/statement.h"
#include "dispatch/unit_numbers.h"
#include "io/engine.h"
#include "runtime/fatal.h"
#include "runtime/platform.h"

namespace zav::check {

namespace {

void read_case_file(const std::filesystem::path& file, program_reading& reading) {
  std::string name = file.string();
  if (open(data_file, name, open_status::old, open_claim::shared, true) != transfer_outcome::ok) {
    reading.opened = false;
    return;
  }
  open(report, platform::discarding_device(), open_status::unknown, open_claim::shared, false);
  reading.result =
      read_case(reading.data, file_name_text(file.filename().string()), &reading.trace);
}

}  // namespace

program_reading read_as_the_program_does(const std::filesystem::path& file) {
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
