#pragma once
// The case file as text: its records, as the program divides it.
#include <optional>
#include <string>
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

// The file's lines, or nothing with `failure` set when it cannot be read.
std::optional<case_lines> load_case_lines(const std::string& file, std::string& failure);

}  // namespace zav::check
