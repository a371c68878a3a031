#include "check/case_name.h"

namespace zav::check {

std::string case_file_name(const std::string& name) {
  std::size_t last_part = name.find_last_of("/\\");
  last_part = last_part == std::string::npos ? 0 : last_part + 1;
  // A leading point marks a hidden file, not an extension.
  std::size_t point = name.find('.', last_part + 1);
  if (point != std::string::npos || last_part == name.size()) return name;
  return name + ".ZAV";
}

}  // namespace zav::check
