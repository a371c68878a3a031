#include "dispatch/case_paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace zav {

case_paths paths_of_case(std::string_view argument) {
  std::filesystem::path data(argument);
  if (!data.has_extension()) data += ".ZAV";
  std::filesystem::path report = data;
  report.replace_extension(".SAL");
  return {data.string(), report.string(), data.filename().string()};
}

// Case-blind, as some file systems are.
bool report_replaces_case(const case_paths& paths) {
  return std::ranges::equal(paths.data, paths.report, [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
  });
}

}  // namespace zav
