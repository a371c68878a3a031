#include "io/internal/format/format_fault.h"

#include <string_view>

#include "io/internal/edit/message_placeholders.h"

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
  return fill_placeholders(
      text, {{'d', std::to_string(item_number)}, {'c', std::string_view(&element, 1)}});
}

}  // namespace zav
