#include "io/statement/statement_fault.h"

namespace zav {

std::string statement_fault_message(statement_fault fault, int unit_number,
                                    std::string_view file_name) {
  std::string_view text = statement_fault_text(fault);
  std::string message;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '%' && at + 1 < text.size() && (text[at + 1] == 'd' || text[at + 1] == 's')) {
      if (text[++at] == 'd') {
        message += std::to_string(unit_number);
      } else {
        message += file_name;
      }
    } else {
      message += text[at];
    }
  }
  return message;
}

}  // namespace zav
