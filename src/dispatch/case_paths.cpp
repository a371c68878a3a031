#include "dispatch/case_paths.h"

#include <algorithm>
#include <cctype>

namespace zav {

namespace {

// Where the file's own name starts: after the last directory separator.
std::size_t name_start(std::string_view path) {
#ifdef _WIN32
  std::size_t separator = path.find_last_of("/\\:");
#else
  std::size_t separator = path.rfind('/');
#endif
  return separator == std::string_view::npos ? 0 : separator + 1;
}

// Where the extension of the file's name starts (its last point), or the
// path's length when the name has none. A name that only starts with a
// point, and the names "." and "..", have none.
std::size_t extension_start(std::string_view path) {
  std::string_view name = path.substr(name_start(path));
  std::size_t point = name.rfind('.');
  if (point == std::string_view::npos || point == 0 || name == "..") return path.size();
  return path.size() - name.size() + point;
}

}  // namespace

case_paths paths_of_case(std::string_view argument) {
  std::string data(argument);
  if (extension_start(data) == data.size()) data += ".ZAV";
  std::string report = data.substr(0, extension_start(data)) + ".SAL";
  std::string legend = data.substr(name_start(data));
  return {data, report, legend};
}

// Case-blind, as some file systems are.
bool report_replaces_case(const case_paths& paths) {
  return std::ranges::equal(paths.data, paths.report, [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
  });
}

}  // namespace zav
