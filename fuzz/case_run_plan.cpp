/*
 * Turns the bytes of a fuzz input into the console text, file names and data of one run. plan_run
 * consumes them left to right: flags, answer line, data. One base name serves the data file, the
 * old report and, unless the answer is typed, the console line, so that they agree.
 */
#include "case_run_plan.h"

#include <algorithm>
#include <cstdint>

namespace zav::fuzzing {

namespace {

constexpr std::size_t max_base_name = 30;
constexpr std::string_view fallback_base_name = "CASO";
constexpr std::string_view key_answer = "S";
constexpr std::size_t old_report_lines = 400;

bool kept_in_name(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

std::string sanitized_base_name(std::string_view answer) {
  std::string name;
  for (char c : answer) {
    if (kept_in_name(c) && name.size() < max_base_name) name += c;
  }
  return name.empty() ? std::string(fallback_base_name) : name;
}

// A typed answer may hold anything but a path separator: the run must not
// reach outside its scratch directory.
std::string typed_answer(std::string_view answer) {
  std::string typed(answer);
  std::replace(typed.begin(), typed.end(), '/', '_');
  return typed;
}

}  // namespace

case_run_plan plan_run(std::string_view input) {
  case_run_plan plan;
  std::uint8_t flags = input.empty() ? 0 : static_cast<std::uint8_t>(input.front());
  if (!input.empty()) input.remove_prefix(1);
  std::size_t line_end = std::min(input.find('\n'), input.size());
  std::string_view answer = input.substr(0, line_end);
  // With no LF, line_end is already the input's size; the clamp keeps substr from throwing and
  // leaves the data empty.
  plan.data = input.substr(std::min(line_end + 1, input.size()));

  bool typed = (flags & 1) != 0;
  bool key_line = (flags & 2) == 0;
  std::string_view line_end_text = (flags & 4) != 0 ? "\r\n" : "\n";
  std::string base = typed ? std::string(fallback_base_name) : sanitized_base_name(answer);

  plan.console_input = typed ? typed_answer(answer) : base;
  plan.console_input += line_end_text;
  if (key_line) {
    plan.console_input += key_answer;
    plan.console_input += line_end_text;
  }
  // Flags 12 with the answer "A.B" give the base AB, the console text AB CR LF S CR LF, and the
  // files AB.ZAV and AB.SAL.
  plan.data_file = base + ".ZAV";
  if ((flags & 8) != 0) plan.old_report = base + ".SAL";
  return plan;
}

std::string old_report_contents() {
  std::string contents;
  // 50 bytes a line, 20000 in all.
  for (std::size_t line = 0; line < old_report_lines; ++line) {
    contents += "INFORME ANTERIOR, QUE LA CORRIDA DEBE REEMPLAZAR\r\n";
  }
  return contents;
}

}  // namespace zav::fuzzing
