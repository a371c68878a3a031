/*
 * Turns a parser error into its message, then lays that out above a caret-marked excerpt.
 */
#include "io/internal/format/format_parser.h"

#include <algorithm>

namespace zav {

std::string format_error_report(std::string_view text, const format_error& error) {
  // The parser's fault texts name no item, so the 0 never shows.
  return format_error_report(text, fault_message(error.fault, 0, error.element), error.position);
}

std::string format_error_report(std::string_view text, std::string_view message, int point) {
  constexpr int shown_length = 80;
  constexpr int far_point = 60;
  constexpr int lead = 40;
  // Point 100 gives start 60, the caret 40 columns in; point 59 keeps start 0.
  int start = point >= far_point ? point - lead : 0;
  std::string_view shown = text.substr(std::min<std::size_t>(start, text.size()), shown_length);
  std::string report(message);
  report += '\n';
  report += shown;
  report += '\n';
  report.append(static_cast<std::size_t>(point - start), ' ');
  report += '^';
  return report;
}

}  // namespace zav
