#pragma once
// The line the command line writes for each case run: the case, how it
// ended, LAMBDA and the report, and each plant the dispatch left outside
// its limits.
#include <string>

#include "dispatch/results_record.h"

namespace zav {

std::string summary_line(const results_record& record);

// What a run left of a report it could not write whole.
std::string fragment_words(const report_fragment& fragment);

}  // namespace zav
