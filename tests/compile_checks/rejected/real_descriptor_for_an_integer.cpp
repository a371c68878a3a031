// Rejected with "Expected REAL for the item of an F or E descriptor, got INTEGER"
// A real descriptor where the integer item goes.
#include <cstdint>

#include "io/statement.h"

namespace zav {

void rejected_statement(std::int32_t I, double COSTO) {
  write(2, "( 'COSTO PLANTA #',F10.4,' ',12('.'),' = ',F10.4,' [ $/h ]')", I, COSTO);
}

}  // namespace zav
