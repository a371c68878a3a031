#pragma once
// One finding of the checker, at a line and column of the case file.
#include <string>
#include <vector>

namespace zav::check {

struct warning {
  int line = 0;    // 1 for the first line of the file
  int column = 0;  // 1 for the first character of the line
  std::string text;
  // The finding names a reason why the program's dispatch of the case does
  // not converge or has no meaning (a limit, a tolerance, a count), so that
  // no other word about the failed dispatch is needed.
  bool tells_why_the_dispatch_fails = false;
};

using warning_list = std::vector<warning>;

}  // namespace zav::check
