/*
 * Writes PG for plants 1 to N and the total generation on the report unit; the total is printed as
 * the caller passes it, not summed here from PG.
 */
#include "dispatch/report/generation_lines.h"

#include "dispatch/unit_numbers.h"
#include "io/statement.h"

namespace zav {

void write_plant_outputs(const dispatch_case& data) {
  for (std::int32_t I = 1; I <= data.N; ++I) {
    write(report, "( 'POTENCIA DE SALIDA PLANTA #',I2,' .......... = ',F11.7,  ' [',A6,']')"_format,
          I, data.PG(I), data.UNIP.view());
  }
}

void write_total_generation(const dispatch_case& data, double SUMPG) {
  write(report, "( 'POTENCIA GENERADA TOTAL ................ =',F12.6,       ' [',A6,']')"_format,
        SUMPG, data.UNIP.view());
}

}  // namespace zav
