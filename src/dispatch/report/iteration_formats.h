#pragma once
// The statements that write one loss-aware iteration into the report. A
// checker of case files foresees the size of a report from these same
// formats.
#include "io/statement.h"

namespace zav {

// ITER and LAMBDA.
inline constexpr compiled_text iteration_heading_format =
    "( /' ITERACION ',14('.'),' =',I4                            /' LAMBDA DEL SISTEMA ..... =',F11.6)"_format;
// I and PG(I), for each plant.
inline constexpr compiled_text iteration_plant_format =
    "( ' PG(',I2,' ) ',16('.'),' =',F11.6)"_format;
// PL, SUMPG and BAL.
inline constexpr compiled_text iteration_balance_format =
    "( ' PERDIDAS EN LA RED ..... =   ',E11.6                    "
    "/' SUMA POTENCIAS GENERADAS =',F11.6                              "
    "/' BALANCE DE POTENCIAS ... =  ',E12.6)"_format;
// DELTA LAMBDA.
inline constexpr compiled_text lambda_correction_format =
    "( ' DELTA LAMBDA ',11('.'),' =  ',E12.6)"_format;

}  // namespace zav
