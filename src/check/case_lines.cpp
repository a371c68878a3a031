/*
 * Splits the bytes of a case file into records at each LF and hands them out by number.
 */
#include "check/case_lines.h"

namespace zav::check {

const std::string& case_lines::line(int number) const {
  static const std::string past_the_end;
  if (number < 1 || number > count()) return past_the_end;
  return lines[static_cast<std::size_t>(number - 1)];
}

case_lines lines_of(std::string_view bytes) {
  case_lines text;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string line(bytes.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text.lines.push_back(std::move(line));
    // When no LF is left, this moves past the size and ends the loop: "a\n" gives one record.
    start = end + 1;
  }
  return text;
}

}  // namespace zav::check
