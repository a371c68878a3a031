#include "check/case_lines.h"

#include "runtime/platform.h"

namespace zav::check {

namespace {

// The whole file, or nothing with `failure` set.
std::optional<std::string> file_bytes(const std::string& file, std::string& failure) {
  platform::system_failure refused;
  int descriptor = platform::open_file(file, platform::file_access::read, false, refused);
  if (descriptor < 0) {
    failure = refused.text;
    return std::nullopt;
  }
  std::string bytes;
  char block[8192];
  std::ptrdiff_t got;
  while ((got = platform::read_bytes(descriptor, block, sizeof block, refused)) > 0) {
    bytes.append(block, static_cast<std::size_t>(got));
  }
  platform::system_failure ignored;
  platform::close_file(descriptor, ignored);
  if (got < 0) {
    failure = refused.text;
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

const std::string& case_lines::line(int number) const {
  static const std::string past_the_end;
  if (number < 1 || number > count()) return past_the_end;
  return lines[static_cast<std::size_t>(number - 1)];
}

std::optional<case_lines> load_case_lines(const std::string& file, std::string& failure) {
  std::optional<std::string> bytes = file_bytes(file, failure);
  if (!bytes) return std::nullopt;
  case_lines text;
  std::size_t start = 0;
  while (start < bytes->size()) {
    std::size_t end = bytes->find('\n', start);
    if (end == std::string::npos) end = bytes->size();
    std::string line = bytes->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text.lines.push_back(std::move(line));
    start = end + 1;
  }
  return text;
}

}  // namespace zav::check
