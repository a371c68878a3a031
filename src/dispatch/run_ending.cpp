/*
 * Holds a constant table with one row per way a run can end, and hands out a single row or the
 * whole table. A lookup takes the enumerator's value as the row index, so the order of the rows is
 * a rule, enforced at compile time. Callers get views of static storage, not copies.
 */
#include "dispatch/run_ending.h"

#include <array>

namespace zav {

namespace {

using enum run_ending;
using enum ending_place;

// In the order of the enumeration.
constexpr std::array<ending_row, 11> endings{{
    {normal, "normal", "", none, true, true, 0, 0, phrase::ended_normally},
    {no_network, "no_network", "*** CASO SIN RED, FIN DE LA EJECUCION ***", report, true, true, 0,
     0, phrase::ended_without_network},
    {name_too_long, "name_too_long",
     "ERROR: EL NOMBRE DEL ARCHIVO FUENTE\nSUPERA LOS  30 CARACTERES ADMITIDOS", console, true,
     false, 0, 2, phrase::ended_name_too_long},
    {data_file_missing, "data_file_missing", "*** EL ARCHIVO DE DATOS NO EXISTE ***", console, true,
     true, 0, 2, phrase::ended_case_file_missing},
    {general_data_error, "general_data_error", "*** ERROR EN LOS DATOS GENERALES ***", console,
     true, true, 0, 1, phrase::ended_general_data_error},
    {plant_data_error, "plant_data_error", "*** ERROR EN LOS DATOS DE MAQUINAS ***", console, true,
     true, 0, 1, phrase::ended_plant_data_error},
    {loss_data_error, "loss_data_error", "* ERROR EN LOS DATOS DE LOS COEFICIENTES \"B\" *",
     console, true, true, 0, 1, phrase::ended_loss_data_error},
    {lossless_not_converged, "lossless_not_converged",
     "*** SIN CONVERGENCIA EN EL CASO SIN PERDIDAS ***", report, true, true, 0, 1,
     phrase::ended_lossless_not_converged},
    {not_converged, "not_converged", "*** SIN CONVERGENCIA ***", report, true, true, 0, 1,
     phrase::ended_not_converged},
    {fatal, "fatal", "", none, true, true, 2, 2, phrase::ended_on_failure},
    {cannot_run, "cannot_run", "", none, false, true, 2, 2, phrase::ended_cannot_run},
}};

constexpr bool in_enumeration_order() {
  for (std::size_t at = 0; at < endings.size(); ++at) {
    if (static_cast<std::size_t>(endings[at].ending) != at) return false;
  }
  return true;
}
// Stops the build when a row is out of place. A last row left out is caught too: it would be
// zero-filled, so its ending would be normal (0) where 10 is expected.
static_assert(in_enumeration_order());

}  // namespace

// The index is not range-checked: name_too_long is 2 and gives endings[2]. A new enumerator needs
// its own row and a larger array size.
const ending_row& ending_of(run_ending ending) { return endings[static_cast<std::size_t>(ending)]; }

std::span<const ending_row> every_ending() { return endings; }

}  // namespace zav
