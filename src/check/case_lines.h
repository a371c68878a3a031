#pragma once
// The case file as text: its records, as the program divides it.
#include <string>
#include <string_view>
#include <vector>

namespace zav::check {

struct case_lines {
  // Each record without its line end (LF, or CR LF). A last line without
  // a line end is a record all the same.
  std::vector<std::string> lines;

  int count() const { return static_cast<int>(lines.size()); }
  // Line `number`, counted from 1; empty past the end of the file.
  const std::string& line(int number) const;
};

case_lines lines_of(std::string_view bytes);

}  // namespace zav::check
