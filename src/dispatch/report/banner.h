#pragma once
#include "io/statement.h"

namespace zav {

// The format of the program banner: fifteen records, on the console and
// atop the report.
inline constexpr compiled_text banner_format =
    "(////32X,16('-')/                                              "
    "32X,'PROGRAMA ZAV.EXE'/32X,16('-')//                              "
    "26X,'DESPACHO ECONOMICO DE CARGAS'                                "
    "/10X,'ENTRE PLANTAS QUE INTEGRAN UN'                                  "
    "' SISTEMA ELECTRICO DE POTENCIA'/                             "
    "26X,'VERSION 3.3.3 - MingW (2012)'/                               "
    "/                                                                 "
    "31X,'QUIRMALDOVESTRANIK'/                                         "
    "24X,'TESKAVORIMBELUNDAQUIRSENTOPALVE'/                            "
    "16X,'VORKELMANDISTROPAVELUNQUESTIMBARODENFALKUSTIREMO')"_format;

// Writes the banner on `unit`.
void write_banner(int unit);

}  // namespace zav
