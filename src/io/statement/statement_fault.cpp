#include "io/statement/statement_fault.h"

#include "io/edit/message_placeholders.h"

namespace zav {

std::string statement_fault_message(statement_fault fault, int unit_number,
                                    std::string_view file_name) {
  return fill_placeholders(statement_fault_text(fault), unit_number, file_name);
}

}  // namespace zav
