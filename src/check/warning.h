#pragma once
// One finding of the checker, at a line and column of the case file.
#include <string>
#include <vector>

namespace zav::check {

struct warning {
  int line = 0;    // 1 for the first line of the file
  int column = 0;  // 1 for the first character of the line
  std::string text;
};

using warning_list = std::vector<warning>;

}  // namespace zav::check
