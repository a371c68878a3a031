/*
 * Prints the case data on the report unit in pieces, so that the reading can call each one once
 * its values are in the dispatch_case. Nothing is kept between calls: each function prints from
 * its arguments, and the lines stand in the report in the order of the calls. A format takes the
 * listed values from left to right, so a format and its argument list have to change together.
 */
#include "dispatch/report/input_echo.h"

#include "dispatch/report/banner.h"
#include "dispatch/unit_numbers.h"
#include "io/statement.h"

namespace zav {

void echo_banner_and_legend(const file_name_text& ARCDAT) {
  write_banner(report);
  // ARCDAT is the one value here and fills A34; the rest of the format is fixed legend text.
  // Repeat counts draw the dots and rules: 21('.') prints twenty-one dots.
  write(
      report,
      "( /22X,'ARCHIVO DE DATOS ... = ',A34                        "
      "///31X,'NOTACION UTILIZADA'/31X,18('=')/                          "
      "/3X,'PG(I) ',21('.'),' POTENCIA GENERADA POR LA PLANTA I-ESIMA'   /3X,'PGMIN(I) / PGMAX(I) ',7('.'),                                "
      "' LIMITES DE GENERACION DE LA PLANTA I-ESIMA'                     "
      "/3X,'A(I), B(I), C(I) ',10('.'),                                  "
      "' COEFICIENTES A, B Y C, DE LA FUNCION COSTO DE'                  "
      "/31X,'COMBUSTIBLE DE LA PLANTA I-ESIMA'                           "
      "/31X,'F(I) = A(I) * PG(I)^2 + B(I) * PG(I) + C(I)'                "
      "/3X,'dF(I) /dPG(I) ',13('.'),' COSTO INCREMENTAL DE COMBUSTIBLE'  ' DE LA PLANTA'                                                   "
      "/31X,'I-ESIMA (LAMBDA DE LA PLANTA I-ESIMA)'                      "
      "/3X,'dPL/dPG(I) ',16('.'),' VARIACION DE PERDIDAS EN LA RED,'     "
      "' EN FUNCION'                                                     "
      "/31X,'DE LA POTENCIA GENERADA POR LA PLANTA I-ESIMA'              "
      "/3X,'L(I) ',22('.'),' FACTOR DE PENALIZACION DE LA PLANTA I-ESIMA'/3X,'PD ',24('.'),' POTENCIA DEMANDADA A LA RED'                  "
      "/3X,'PL ',24('.'),' POTENCIA PERDIDA EN LA RED'                   "
      "/3X,'MAXITE ',20('.'),' MAXIMO NUMERO DE ITERACIONES ADMITIDO'    "
      "/3X,'TOLE ',22('.'),' TOLERANCIA ADMITIDA EN EL BALANCE DE'       "
      "' POTENCIAS:'/31X,'[SUMA(PG) - PD - PL] < TOLE'                   "
      "/3X,'B(I,J) ',20('.'),' COEFICIENTE DE PERDIDAS'                  "
      "/3X,'LAMBDA ',20('.'),' COSTO INCREMENTAL DE COMBUSTIBLE DEL'     "
      "' SISTEMA DE'                                                     "
      "/31X,'POTENCIA (LAMBDA DEL SISTEMA DE POTENCIA)'                  "
      "/3X,'DELTA LAMBDA ',14('.'),' CORRECCION EN EL VALOR DEL LAMBDA'  ' DEL SISTEMA'                                                    "
      "/3X,'dF( I )/dPG( I )*L( I ) ... LAMBDA DEL SISTEMA DE POTENCIA')"_format,
      ARCDAT.view());
}

void echo_plant(const dispatch_case& data, std::int32_t I) {
  // UNIP is listed twice because each A6 takes an item of its own. A, B and C are read on the
  // diagonal, so plant 3 prints A(3,3), B(3,3) and C(3,3).
  write(report,
        "( /' PLANTA #',I2,':'                                       "
        "/' PGMIN ............. =',F12.5,' [',A6,']',                      "
        "/' PGMAX ............. =',F12.5,' [',A6,']',                      "
        "/' A ................. =',F12.5,' [',A8,']',                      "
        "/' B ................. =',F12.5,' [',A6,']',                      "
        "/' C ................. =',F12.5,' [',A6,']')"_format,
        I, data.PGMIN(I), data.UNIP.view(), data.PGMAX(I), data.UNIP.view(), data.A(I, I),
        data.UNIA.view(), data.B(I, I), data.UNIB.view(), data.C(I, I), data.UNIC.view());
}

void echo_demand_and_limits(const dispatch_case& data) {
  write(report, "(/'POTENCIA DEMANDADA AL SISTEMA (PD) ',18('.'),' = ',F9.5, ' [',A6,']')"_format,
        data.PD, data.UNIP.view());
  // This format has no leading slash, so its lines follow the demand without a blank line. F9.7
  // leaves one digit before the point: a TOLE of 0.001 prints as 0.0010000.
  write(report,
        "( 'MAXIMO NUMERO DE ITERACIONES PERMITIDO (MAXITE) ',       "
        "5('.'),' = ',I4                                                   "
        "/'TOLERANCIA ADMITIDA EN EL BALANCE DE POTENCIAS (TOLE) = 'F9.7,  ' [',A6,']')"_format,
        data.MAXITE, data.TOLE, data.UNIP.view());
}

void echo_loss_heading() { write(report, "( /'COEFICIENTES DE PERDIDAS:')"_format); }

void echo_loss_coefficients(const dispatch_case& data) {
  // Prints the full square of N*N lines, both B(1,2) and B(2,1) included: nine lines for N = 3.
  // The matrix must be complete before the call.
  for (std::int32_t I = 1; I <= data.N; ++I) {
    for (std::int32_t J = 1; J <= data.N; ++J) {
      write(report, "( ' B(',I2,',',I2,') = ',F12.8,' [',A6,']')"_format, I, J, data.BIJ(I, J),
            data.UNIBIJ.view());
    }
  }
}

}  // namespace zav
