/*
 * Builds the run's message for a format fault: report_fault picks the text through run_text, and
 * the placeholders %d and %c in it become the item number and the element.
 */
#include "io/format/format_fault.h"

#include <string_view>

namespace zav {

namespace {

// The run's text of a row: the last one it holds.
struct run_text {
  constexpr std::string_view operator()(std::string_view text) const { return text; }
  constexpr std::string_view operator()(std::string_view, std::string_view run) const {
    return run;
  }
};

}  // namespace

std::string fault_message(format_fault fault, int item_number, char element) {
  std::string_view text = report_fault(fault, run_text{});
  std::string message;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // A '%' before any other character, or at the very end, is copied as it stands.
    if (text[at] == '%' && at + 1 < text.size() && (text[at + 1] == 'd' || text[at + 1] == 'c')) {
      if (text[++at] == 'd') {
        message += std::to_string(item_number);
      } else {
        message += element;
      }
    } else {
      message += text[at];
    }
  }
  return message;
}

}  // namespace zav
