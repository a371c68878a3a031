/*
 * Builds the message of a statement fault from its text, filling in %d with the unit number, %s
 * with the file name, %r with the record and %L with the length limit.
 */
#include "io/statement/statement_fault.h"

#include "io/units/longest_record.h"

namespace zav {

std::string statement_fault_message(statement_fault fault, int unit_number,
                                    std::string_view file_name, int record) {
  std::string_view text = statement_fault_text(fault);
  std::string message;
  for (std::size_t at = 0; at < text.size(); ++at) {
    char placeholder = text[at] == '%' && at + 1 < text.size() ? text[at + 1] : '\0';
    switch (placeholder) {
      case 'd':
        message += std::to_string(unit_number);
        break;
      case 's':
        message += file_name;
        break;
      case 'r':
        message += std::to_string(record);
        break;
      case 'L':
        message += std::to_string(longest_input_record);
        break;
      default:
        message += text[at];
        // Goes on without the extra step below, so in an unknown pair such as "%x" both characters
        // are copied, one per turn.
        continue;
    }
    ++at;
  }
  return message;
}

}  // namespace zav
