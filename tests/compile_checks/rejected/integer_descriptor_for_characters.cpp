// Rejected with "Expected INTEGER for the item of an I descriptor, got CHARACTER"
// An integer descriptor for a character item.
#include <string_view>

#include "io/statement.h"

namespace zav {

void rejected_statement(std::string_view unit_name) { write(2, "(I6)", unit_name); }

}  // namespace zav
