#include "check/case_lines.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace zav::check {

const std::string& case_lines::line(int number) const {
  static const std::string past_the_end;
  if (number < 1 || number > count()) return past_the_end;
  return lines[static_cast<std::size_t>(number - 1)];
}

std::optional<case_lines> load_case_lines(const std::filesystem::path& file, std::string& failure) {
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) {
    failure = "is a directory";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    failure = std::strerror(errno);
    return std::nullopt;
  }
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    failure = "read error";
    return std::nullopt;
  }
  case_lines text;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text.lines.push_back(std::move(line));
    start = end + 1;
  }
  return text;
}

}  // namespace zav::check
