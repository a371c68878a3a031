// Rejected with "Unexpected end of format string"
// An unbalanced parenthesis.
#include <cstdint>

#include "io/statement.h"

namespace zav {

void rejected_statement(std::int32_t I, double COSTO) { write(2, "(I2,(F8.2)", I, COSTO); }

}  // namespace zav
