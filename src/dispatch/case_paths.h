#pragma once
// The files of a case named on the command line: CASE is a path; ".ZAV" is
// appended when its name has no extension, and the report is the case's
// path with the extension ".SAL".
#include <string>
#include <string_view>

namespace zav {

struct case_paths {
  std::string data;    // the case file
  std::string report;  // the report beside it
  std::string legend;  // the case file's name without its directory
};

case_paths paths_of_case(std::string_view argument);

// Whether the report would be written over the case file itself (a case
// named with the extension .SAL).
bool report_replaces_case(const case_paths& paths);

}  // namespace zav
