#pragma once
// One case run from its file names, with nothing written to the console:
// the case file and the report opened, the case read, dispatched and
// reported. The dialogue runs its case so and adds its console messages;
// the command line runs each of its cases so.
#include <optional>
#include <string>

#include "dispatch/input_echo.h"
#include "dispatch/results_record.h"

namespace zav {

struct case_files {
  std::string data;         // the case file, as it is opened
  std::string report;       // the report file
  file_name_text ARCDAT;    // the case file's name as the report's legend shows it
  bool report_kept = true;  // false: the report goes to a device that keeps nothing
};

// Runs the case; with `demand` given, as if its PD were that value. With
// `record` given, the run is recorded in it as it goes.
run_ending run_case(const case_files& files, std::optional<double> demand, results_record* record);

}  // namespace zav
