#pragma once
// One case run from its file names, with nothing written to the console:
// the case file and the report opened, the case read, dispatched and
// reported. The dialogue runs its case so and adds its console messages;
// the command line runs each of its cases so. A study over many demands
// reads its case once and dispatches it once per demand, writing nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "dispatch/case_data.h"
#include "dispatch/phases.h"
#include "dispatch/results_record.h"

namespace zav {

struct case_files {
  std::string data;       // the case file, as it is opened
  std::string report;     // the report file
  file_name_text ARCDAT;  // the case file's name as the report's legend shows it
};

// Runs the case; with `demand` given, as if its PD were that value. With
// `record` given, the run is recorded in it as it goes. `options` say how
// the dispatch with losses runs.
run_ending run_case(const case_files& files, std::optional<double> demand, results_record* record,
                    const dispatch_options& options = {});

// A case read once for runs over many demands, without a report.
struct study_case {
  dispatch_case data;
  std::array<std::string, 2> titles;
  std::int32_t line = 0;  // the line the reading refused, for a data error
};

// Reads the case file at `path` into `study`. Returns `normal` when it was
// read whole, otherwise the ending every run of it would have.
run_ending read_study_case(const std::string& path, study_case& study);

// The dispatch of a study case at demand PD, recorded in `record` (the case
// as run, the dispatches, the costs); nothing is written.
run_ending run_study(const study_case& study, double PD, results_record& record,
                     const dispatch_options& options = {});

}  // namespace zav
