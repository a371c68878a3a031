// Statements whose format texts do not fit their items. Each case, chosen
// with -DREJECTED_CASE=n, must fail to compile with the message that the
// test names; case 0 holds the same statements corrected and compiles.
#include <cstdint>
#include <string_view>

#include "dispatch/statement.h"

namespace zav {

void checked_statements(std::int32_t I, double COSTO, std::int32_t& N, std::string_view unit_name) {
#if REJECTED_CASE == 0
  write(2, "( 'COSTO PLANTA #',I2,' ',12('.'),' = ',F10.4,' [ $/h ]')", I, COSTO);
  write(2, "(I2,2(F8.2))", I, COSTO, COSTO, COSTO);
  read(1, "(I8)", N);
  write(2, "(A6)", unit_name);
#elif REJECTED_CASE == 1
  // F without its digits.
  write(2, "( 'COSTO PLANTA #',I2,' ',12('.'),' = ',F10,' [ $/h ]')", I, COSTO);
#elif REJECTED_CASE == 2
  // A real descriptor where the integer item goes.
  write(2, "( 'COSTO PLANTA #',F10.4,' ',12('.'),' = ',F10.4,' [ $/h ]')", I, COSTO);
#elif REJECTED_CASE == 3
  // After reversion the group (F8.2) comes round again for an integer.
  write(2, "(I2,2(F8.2))", I, COSTO, COSTO, I);
#elif REJECTED_CASE == 4
  // A literal in an input format.
  read(1, "('N=',I8)", N);
#elif REJECTED_CASE == 5
  // An integer descriptor for a character item.
  write(2, "(I6)", unit_name);
#elif REJECTED_CASE == 6
  // An unbalanced parenthesis.
  write(2, "(I2,(F8.2)", I, COSTO);
#endif
}

}  // namespace zav
