#pragma once
// The case file read by the program's own reading, in this process: the
// same engine, formats and field rules as a run, without the echo and with
// no report unit open; then, for a case read completely, the program's own
// dispatch of it.
#include <string>

#include "check/dispatch_run.h"
#include "check/placed_fields.h"
#include "dispatch/case_data.h"
#include "dispatch/case_reading.h"

namespace zav::check {

struct program_reading {
  bool opened = true;  // false: the program's open of the file failed
  dispatch_case data;
  case_reading_trace trace;
  placed_fields_log fields;  // where the engine took each field
  reading_result result = reading_result::complete;
  // The engine ended the run (a read failed otherwise than by a bad value
  // or the end of the file): its diagnostic, as the program writes it to
  // standard error.
  bool ended_by_engine = false;
  std::string diagnostic;
  // For a case read completely: the program's dispatch of it.
  dispatch_result dispatch;
};

program_reading read_as_the_program_does(const std::string& file);

}  // namespace zav::check
