#pragma once
// The input of the whole-run target, read as the plan of one run:
//
//   byte 0        flags (below)
//   up to LF      the answer to the prompt for the base name
//   the rest      the case data file
//
// Flags: 0 the answer is typed as it stands and the data file is named
// CASO.ZAV, so that most such runs end with a missing file or a name that
// is too long (else the answer is cut down to letters, digits, "_" and "-",
// at most 30 of them, and the data file is named after it); 1 the console
// input ends after the answer, before the key line; 2 console lines end in
// CR LF; 3 an older, longer report is already there.
#include <string>
#include <string_view>

namespace zav::fuzzing {

struct case_run_plan {
  std::string console_input;  // the answer line, then (maybe) the key line
  std::string data_file;      // name of the case data file, with ".ZAV"
  std::string data;           // its contents
  std::string old_report;     // name of an older report to put there, or empty
};

case_run_plan plan_run(std::string_view input);

// Contents of the older report: longer than the output buffer of a file, so
// that cutting it after the first statement matters.
std::string old_report_contents();

}  // namespace zav::fuzzing
