// The statements of the rejected cases, corrected: they compile.
#include <cstdint>
#include <string_view>

#include "io/statement.h"

namespace zav {

void accepted_statements(std::int32_t I, double COSTO, std::int32_t& N,
                         std::string_view unit_name) {
  write(2, "( 'COSTO PLANTA #',I2,' ',12('.'),' = ',F10.4,' [ $/h ]')", I, COSTO);
  write(2, "(I2,2(F8.2))", I, COSTO, COSTO, COSTO);
  read(1, "(I8)", N);
  write(2, "(A6)", unit_name);
}

}  // namespace zav
