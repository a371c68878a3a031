// Rejected with "Expected REAL for the item of an F or E descriptor, got INTEGER"
// After reversion the group (F8.2) comes round again for an integer.
#include <cstdint>

#include "io/statement.h"

namespace zav {

void rejected_statement(std::int32_t I, double COSTO) {
  write(2, "(I2,2(F8.2))", I, COSTO, COSTO, I);
}

}  // namespace zav
