/*
 * Lays out the report of a format error, naming the element first when the fault is an unexpected
 * one.
 */
#include "io/format_parser.h"

#include <algorithm>

namespace zav {

std::string format_error_report(std::string_view text, const format_error& error) {
  if (error.fault != format_fault::unexpected_element) {
    return format_error_report(text, fault_message(error.fault), error.position);
  }
  std::string message = "Unexpected element '";
  message += error.element;
  message += "' in format";
  return format_error_report(text, message, error.position);
}

std::string format_error_report(std::string_view text, std::string_view message, int point) {
  constexpr int shown_length = 80;
  constexpr int far_point = 60;
  constexpr int lead = 40;
  // Point 75 shows the text from 35 on, with the caret after 40 blanks; point 59 still shows it
  // from the start.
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
