/*
 * Builds a fault's message from its fixed text and the values at hand.
 */
#include "io/internal/statement/statement_fault.h"

#include "io/internal/edit/message_placeholders.h"
#include "io/internal/units/longest_record.h"

namespace zav {

std::string statement_fault_message(statement_fault fault, int unit_number,
                                    std::string_view file_name, int record) {
  // All four values are offered each time; a text uses those it names. For unit_not_connected and
  // unit 7: "Unit 7 is not connected".
  return fill_placeholders(statement_fault_text(fault),
                           {{'d', std::to_string(unit_number)},
                            {'s', file_name},
                            {'r', std::to_string(record)},
                            {'L', std::to_string(longest_input_record)}});
}

}  // namespace zav
