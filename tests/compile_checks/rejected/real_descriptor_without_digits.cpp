// Rejected with "Period required in format"
// F without its digits.
#include <cstdint>

#include "io/statement.h"

namespace zav {

void rejected_statement(std::int32_t I, double COSTO) {
  write(2, "( 'COSTO PLANTA #',I2,' ',12('.'),' = ',F10,' [ $/h ]')", I, COSTO);
}

}  // namespace zav
