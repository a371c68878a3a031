/*
 * Turns a message key and a language into the finished sentence a finding shows. The table of rows
 * is built at compile time and two static assertions tie it to the enumeration, so a key's numeric
 * value is also its row's index and a lookup needs no search. Control runs one way: the current
 * language is fetched, the row's text in that language is picked, and its numbered places are
 * filled with the caller's words. Nothing here is modified after compilation, and the catalogue
 * keeps no record of the calls made to it. Changing the messages means changing the enumeration
 * and the table together.
 */
#include "check/messages.h"

#include <array>

namespace zav::check {

namespace {

// A row is written as its key and its two texts.
struct message_row {
  // The constructor takes all three parts without defaults, so a row that lacks its Spanish text
  // does not compile instead of carrying an empty one. It also lets a row be written flat, without
  // inner braces round the pair. The English text comes first and the Spanish second; both have
  // the same type, so the compiler accepts them swapped and the order rests on whoever writes the
  // row. It has to stay constexpr because the table is a constant that the assertions below read
  // while compiling. The views point at string literals, which last for the whole run.
  constexpr message_row(message row_key, std::string_view english, std::string_view spanish)
      : key(row_key), texts{english, spanish} {}
  // The key takes no part in a lookup, which goes by position alone. It is stored so that the
  // compile-time check can compare it with the row's position, and it shows a reader which message
  // a row belongs to. Without it, two rows in the wrong places would compile and each message
  // would appear with the other's text.
  message key;
  text_pair texts;
};

// clang-format off
constexpr message_row rows[] = {
  {message::warning_word, "warning", "aviso"},
  {message::cannot_read, "cannot read: {1}", "no se puede leer: {1}"},
  {message::cannot_write, "cannot write the findings: {1}", "no se pueden escribir los avisos: {1}"},
  {message::no_such_file, "there is no such file", "no existe ese archivo"},
  {message::cannot_open, "the program cannot open it", "el programa no puede abrirlo"},
  {message::file_ends_early,
   "the file ends here, before the program has read the whole case: it stops with the diagnostic \"End of file\" and exit status 2",
   "el archivo termina aquí, antes de que el programa haya leído todo el caso: se detiene con el diagnóstico \"End of file\" y el estado de salida 2"},
  {message::engine_stops_reading,
   "the program stops reading with the diagnostic \"{1}\" and exit status 2",
   "el programa deja de leer con el diagnóstico \"{1}\" y el estado de salida 2"},
  {message::line_refused, "the program refuses this line and stops with \"{1}\"",
   "el programa rechaza esta línea y se detiene con \"{1}\""},
  {message::line_not_converted, "the program cannot convert this line and stops with \"{1}\"",
   "el programa no puede convertir esta línea y se detiene con \"{1}\""},
  {message::lines_after_case,
   "the program reads {1} lines for a case with N = {2}; this line and those after it are not read",
   "el programa lee {1} líneas para un caso con N = {2}; esta línea y las siguientes no se leen"},
  {message::lone_carriage_return,
   "a carriage return without a line feed after it: the program ends lines only at a line feed (LF or CR LF), so it may not take the lines as an editor shows them; convert the line ends",
   "un retorno de carro sin salto de línea detrás: el programa termina las líneas solo en un salto de línea (LF o CR LF), así que puede no tomar las líneas como las muestra un editor; convierta los finales de línea"},
  {message::byte_order_mark,
   "the file starts with a byte-order mark (the bytes EF BB BF, which some editors write before UTF-8 text): the program reads them as the first three characters of the first title; save the file without it",
   "el archivo empieza con una marca de orden de bytes (los bytes EF BB BF, que algunos editores escriben antes de un texto UTF-8): el programa los lee como los tres primeros caracteres del primer título; guarde el archivo sin ella"},
  {message::reading_cut,
   "this line goes on beyond {1} characters, the longest line the program reads: the checker reads no further",
   "esta línea sigue más allá de {1} caracteres, la línea más larga que lee el programa: el verificador no lee más"},
  {message::one_column, "1 column", "1 columna"},
  {message::many_columns, "{1} columns", "{1} columnas"},
  {message::one_blank, "1 blank", "1 blanco"},
  {message::many_blanks, "{1} blanks", "{1} blancos"},
  {message::plant_number_name, "the plant number", "el número de planta"},
  {message::field_place, "{1} (columns {2} to {3})", "{1} (columnas {2} a {3})"},
  {message::field_in_columns, "{1} in columns {2} to {3}", "{1} en las columnas {2} a {3}"},
  {message::each_value_in_its_columns, "each value in its own {1}", "cada valor en sus propias {1}"},
  {message::nothing_convertible, "nothing it can convert", "nada que pueda convertir"},
  {message::decimal_comma,
   "a comma ends a number here; the program reads {1} and starts the next field after the comma: type a point",
   "una coma termina aquí un número; el programa lee {1} y empieza el campo siguiente tras la coma: escriba un punto"},
  {message::decimal_comma_count, " (the line has {1} such commas)", " (la línea tiene {1} comas así)"},
  {message::decimal_comma_at_end,
   "a comma after the digits of {1} ends the number there; the program reads {2}: a decimal comma? type a point",
   "una coma tras las cifras de {1} termina ahí el número; el programa lee {2}: ¿una coma decimal? escriba un punto"},
  {message::shifted_right,
   "this line is shifted {1} to the right: every value ends {1} after the last column of its field, so {2}; delete {3} at the start of the line",
   "esta línea está desplazada {1} a la derecha: cada valor termina {1} después de la última columna de su campo, así que {2}; borre {3} al principio de la línea"},
  {message::shifted_left,
   "this line is shifted {1} to the left: every value ends {1} before the last column of its field, so {2}; add {3} at the start of the line",
   "esta línea está desplazada {1} a la izquierda: cada valor termina {1} antes de la última columna de su campo, así que {2}; añada {3} al principio de la línea"},
  {message::indented_line,
   "this line is indented by {3}: every value ends {1} after the last column of its field, so {2}; delete the {3} at the start of the line",
   "esta línea lleva una sangría de {3}: cada valor termina {1} después de la última columna de su campo, así que {2}; borre los {3} al principio de la línea"},
  {message::without_plants, " (a case without plants)", " (un caso sin plantas)"},
  {message::whole_file_indented,
   "; every line of the file starts with {1}, as a block of text indented for display does (an example copied from a README or an e-mail): delete them on every line",
   "; todas las líneas del archivo empiezan con {1}, como un bloque de texto sangrado para mostrarlo (un ejemplo copiado de un README o de un correo): bórrelos en todas las líneas"},
  {message::shift_unconvertible, "the program cannot convert it", "el programa no puede convertirla"},
  {message::shift_misreads, "the program reads {1}", "el programa lee {1}"},
  {message::misread_field, "{1} as {2} instead of {3}", "{1} como {2} en lugar de {3}"},
  {message::and_more, " and {1} more", " y {1} más"},
  {message::values_apart,
   "the values on this line are separated by blanks, but the program reads each value from its own columns ({1}), or up to a comma that separates it from the next: type it as `{2}`",
   "los valores de esta línea están separados por blancos, pero el programa lee cada valor de sus propias columnas ({1}), o hasta una coma que lo separe del siguiente: escríbala como `{2}`"},
  {message::tab_separated_line,
   "the values on this line are separated by tabs (pasted from a spreadsheet?), but the program counts a tab as one column and reads each value from its own columns ({1}), or up to a comma that separates it from the next: type it as `{2}`",
   "los valores de esta línea están separados por tabuladores (¿copiados de una hoja de cálculo?), pero el programa cuenta un tabulador como una columna y lee cada valor de sus propias columnas ({1}), o hasta una coma que lo separe del siguiente: escríbala como `{2}`"},
  {message::semicolon_separated_line,
   "the values on this line are separated by semicolons (pasted from a spreadsheet?), but the program reads each value from its own columns ({1}), or up to a comma that separates it from the next: type it as `{2}`",
   "los valores de esta línea están separados por puntos y coma (¿copiados de una hoja de cálculo?), pero el programa lee cada valor de sus propias columnas ({1}), o hasta una coma que lo separe del siguiente: escríbala como `{2}`"},
  {message::tab_character, "a tab", "un tabulador"},
  {message::control_character, "the control character 0x{1}", "el carácter de control 0x{1}"},
  {message::control_inside_field,
   "{1} in column {2}, inside {3}: the program counts it as one column and cannot convert the field",
   "{1} en la columna {2}, dentro de {3}: el programa lo cuenta como una columna y no puede convertir el campo"},
  {message::control_outside_field,
   "{1} in column {2}: the program counts it as one column; keep data lines to blanks and visible characters",
   "{1} en la columna {2}: el programa lo cuenta como una columna; escriba las líneas de datos solo con blancos y caracteres visibles"},
  {message::tab_inside_field,
   "a tab in column {1}, inside {2}: the program counts a tab as one column, not as the blanks an editor shows, and cannot convert the field; in its columns the line is `{3}`",
   "un tabulador en la columna {1}, dentro de {2}: el programa cuenta un tabulador como una columna, no como los blancos que muestra un editor, y no puede convertir el campo; en sus columnas la línea es `{3}`"},
  {message::tab_outside_field,
   "a tab in column {1}: the program counts a tab as one column, not as the blanks an editor shows, so the values after it are not in the columns they seem to be in; in its columns the line is `{2}`",
   "un tabulador en la columna {1}: el programa cuenta un tabulador como una columna, no como los blancos que muestra un editor, así que los valores que le siguen no están en las columnas en que parecen estar; en sus columnas la línea es `{2}`"},
  {message::unread_characters,
   "{1} is past column {2}, where the program stops reading this line; it is ignored",
   "{1} está pasada la columna {2}, donde el programa deja de leer esta línea; se ignora"},
  {message::unused_field, "{1} in {2} is read but not used: the case has N = {3} plants",
   "{1} en {2} se lee pero no se usa: el caso tiene N = {3} plantas"},
  {message::implied_point,
   "{1} in {2} has no decimal point and reads as {3} (the last {4} digits become decimals); type the point",
   "{1} en {2} no tiene punto decimal y se lee como {3} (los últimos {4} dígitos pasan a ser decimales); escriba el punto"},
  {message::inner_blanks, "{1} in {2} has blanks inside: the program ignores them and reads {3}",
   "{1} en {2} tiene blancos dentro: el programa los ignora y lee {3}"},
  {message::runs_into_next, "{1} runs from {2} into {3}", "{1} pasa de {2} a {3}"},
  {message::runs_into_next_read, "{1} runs from {2} into {3}: the program reads {4} as {5} and {6} as {7}",
   "{1} pasa de {2} a {3}: el programa lee {4} como {5} y {6} como {7}"},
  {message::wider_than_field,
   "{1} is wider than {2}, whose {3} hold at most {4}: the program reads only the first {5} characters, {6}",
   "{1} es más ancho que {2}, cuyas {3} admiten como mucho {4}: el programa lee solo los primeros {5} caracteres, {6}"},
  {message::n_outside, "N = {1} is outside 1 to 8", "N = {1} está fuera de 1 a 8"},
  {message::n_zero, "N = 0 is outside 1 to 8: the case has no plant, and the program reads no plant line",
   "N = 0 está fuera de 1 a 8: el caso no tiene plantas, y el programa no lee ninguna línea de planta"},
  {message::iunit_unknown,
   "IUNIT = {1} is neither 0 (per unit) nor 1 (MW): the report prints blank unit labels",
   "IUNIT = {1} no es ni 0 (por unidad) ni 1 (MW): el informe imprime las unidades en blanco"},
  {message::maxite_not_positive,
   "MAXITE = {1}: the lossless dispatch makes no pass and the report ends with \"{2}\"",
   "MAXITE = {1}: el despacho sin pérdidas no hace ninguna pasada y el informe termina con \"{2}\""},
  {message::tole_not_a_number, "TOLE is not a number: no power balance is ever within it",
   "TOLE no es un número: ningún balance de potencias queda nunca dentro de ella"},
  {message::tole_not_positive,
   "{1} is not above zero: only an exact balance meets it, so the run is likely to go on until MAXITE",
   "{1} no es mayor que cero: solo un balance exacto la cumple, así que la ejecución probablemente siga hasta MAXITE"},
  {message::tole_unreachable,
   "TOLE = {1} is finer than this case's LAMBDA can reach: LAMBDA is a 4-byte real, and the smallest |balance| the iteration with losses reaches is {2}, so it does not converge; give a TOLE of at least {3}",
   "TOLE = {1} es más fina de lo que alcanza el LAMBDA de este caso: LAMBDA es un real de 4 bytes, y el menor |balance| que alcanza la iteración con pérdidas es {2}, así que no converge; dé una TOLE de al menos {3}"},
  {message::tole_unreachable_lossless,
   "TOLE = {1} is finer than this case's LAMBDA can reach: LAMBDA is a 4-byte real, and the smallest balance the dispatch without losses reaches is {2}, so it does not converge; give a TOLE of at least {3}",
   "TOLE = {1} es más fina de lo que alcanza el LAMBDA de este caso: LAMBDA es un real de 4 bytes, y el menor balance que alcanza el despacho sin pérdidas es {2}, así que no converge; dé una TOLE de al menos {3}"},
  {message::tole_too_large,
   "TOLE = {1} is so large that the iteration with losses meets it at iteration {2} with a balance of {3}, {4}% of PD: the run ends normally, but the generation does not cover PD and the losses; give a TOLE below {5}, 1% of PD",
   "TOLE = {1} es tan grande que la iteración con pérdidas la cumple en la iteración {2} con un balance de {3}, el {4}% de PD: la ejecución termina normalmente, pero la generación no cubre PD y las pérdidas; dé una TOLE menor que {5}, el 1% de PD"},
  {message::tole_too_large_lossless,
   "TOLE = {1} is so large that the dispatch without losses meets it at pass {2} with a balance of {3}, {4}% of PD: the run ends normally, but the generation does not cover PD; give a TOLE below {5}, 1% of PD",
   "TOLE = {1} es tan grande que el despacho sin pérdidas la cumple en la pasada {2} con un balance de {3}, el {4}% de PD: la ejecución termina normalmente, pero la generación no cubre PD; dé una TOLE menor que {5}, el 1% de PD"},
  {message::maxite_too_small,
   "MAXITE = {1} is too small: the iteration with losses converges at iteration {2}, but the program makes at most MAXITE - 1 iterations (one when MAXITE is 1 or 2) and the report ends with \"{3}\"; give MAXITE = {4} or more",
   "MAXITE = {1} es demasiado pequeño: la iteración con pérdidas converge en la iteración {2}, pero el programa hace como mucho MAXITE - 1 iteraciones (una si MAXITE es 1 o 2) y el informe termina con \"{3}\"; dé MAXITE = {4} o más"},
  {message::maxite_too_small_lossless,
   "MAXITE = {1} is too small: the dispatch without losses converges in {2} passes, but the program makes at most MAXITE passes and the report ends with \"{3}\"; give MAXITE = {4} or more",
   "MAXITE = {1} es demasiado pequeño: el despacho sin pérdidas converge en {2} pasadas, pero el programa hace como mucho MAXITE pasadas y el informe termina con \"{3}\"; dé MAXITE = {4} o más"},
  {message::lossless_never_converges,
   "the dispatch without losses does not converge: after {1} passes its balance is still {2}, above TOLE = {3}, and the report ends with \"{4}\"",
   "el despacho sin pérdidas no converge: tras {1} pasadas su balance sigue siendo {2}, mayor que TOLE = {3}, y el informe termina con \"{4}\""},
  {message::iteration_short_of_demand,
   "the iteration with losses does not converge: as LAMBDA rises (to {1}), the generation less the losses it computes never exceeds {2}, short of PD = {3}: with these loss coefficients the plants cannot cover PD and its losses, and the report ends with \"{4}\"",
   "la iteración con pérdidas no converge: al subir LAMBDA (hasta {1}), la generación menos las pérdidas que calcula nunca pasa de {2}, menos que PD = {3}: con estos coeficientes de pérdidas las plantas no pueden cubrir PD y sus pérdidas, y el informe termina con \"{4}\""},
  {message::iteration_never_converges,
   "the iteration with losses does not converge: in {1} iterations its |balance| never comes within TOLE = {2} (the smallest is {3}, at iteration {4}), and the report ends with \"{5}\"",
   "la iteración con pérdidas no converge: en {1} iteraciones su |balance| nunca queda dentro de TOLE = {2} (el menor es {3}, en la iteración {4}), y el informe termina con \"{5}\""},
  {message::iteration_balance_not_a_number,
   "the iteration with losses does not converge: its balance is not a number from its first iteration on, and the report ends with \"{1}\"",
   "la iteración con pérdidas no converge: su balance no es un número desde su primera iteración, y el informe termina con \"{1}\""},
  {message::value_not_finite,
   "{1} is {2}: no dispatch can be computed with it, and the results are not numbers",
   "{1}: {2}; con ese valor no se puede calcular ningún despacho, y los resultados no son números"},
  {message::not_a_number_word, "not a number", "no es un número"},
  {message::infinite_word, "infinite", "infinito"},
  {message::square_overflows,
   "{1} is so large that the dispatch's products overflow the 8-byte reals (its square is beyond {2}): the results are infinities or not numbers",
   "{1} es tan grande que los productos del despacho desbordan los reales de 8 bytes (su cuadrado pasa de {2}): los resultados son infinitos o no son números"},
  {message::plant_number_outside, "plant number {1} is outside 1 to N = {2}: the program refuses the line",
   "el número de planta {1} está fuera de 1 a N = {2}: el programa rechaza la línea"},
  {message::plant_given_twice,
   "plant {1} is given twice (first on line {2}), so another plant is missing: the program refuses the line",
   "la planta {1} aparece dos veces (primero en la línea {2}), así que falta otra planta: el programa rechaza la línea"},
  {message::value_negative, "{1} is negative", "{1} es negativo"},
  {message::pgmin_above_pgmax,
   "{1} is above {2}: the lossless dispatch pins the plant at both limits in turn",
   "{1} es mayor que {2}: el despacho sin pérdidas fija la planta en ambos límites alternadamente"},
  {message::a_not_positive,
   "{1} is not above zero: the dispatch divides by 2·A, and the cost must rise ever faster with the power",
   "{1} no es mayor que cero: el despacho divide por 2·A, y el costo debe crecer cada vez más rápido con la potencia"},
  {message::pd_below_pgmin, "{1} is below the sum of PGMIN, {2}: the lossless dispatch cannot meet it",
   "{1} es menor que la suma de PGMIN, {2}: el despacho sin pérdidas no puede cubrirla"},
  {message::pd_above_pgmax, "{1} is above the sum of PGMAX, {2}: the lossless dispatch cannot meet it",
   "{1} es mayor que la suma de PGMAX, {2}: el despacho sin pérdidas no puede cubrirla"},
  {message::lower_triangle_asymmetric,
   "{1} but {2} is 0: the program fills zeros below the diagonal from above it, never the reverse, so it reads an asymmetric matrix",
   "{1} pero {2} es 0: el programa completa los ceros bajo la diagonal desde arriba, nunca al revés, así que lee una matriz asimétrica"},
  {message::lower_triangle_only,
   "the loss coefficients are given only below the diagonal: {1}; give the upper triangle",
   "los coeficientes de pérdidas se dan solo bajo la diagonal: {1}; dé el triángulo superior"},
  {message::report_too_large,
   "MAXITE = {1}: a run whose iteration does not converge writes MAXITE - 1 iterations of {2} bytes each to the report, about {3} (more than {4})",
   "MAXITE = {1}: una ejecución cuya iteración no converge escribe MAXITE - 1 iteraciones de {2} bytes cada una en el informe, unos {3} (más de {4})"},
  {message::plant_above_limit,
   "the dispatch with losses puts plant {1} at {2}, above its {3} {4}: the program applies generation limits only without losses",
   "el despacho con pérdidas pone la planta {1} en {2}, por encima de su {3} {4}: el programa aplica los límites de generación solo sin pérdidas"},
  {message::plant_below_limit,
   "the dispatch with losses puts plant {1} at {2}, below its {3} {4}: the program applies generation limits only without losses",
   "el despacho con pérdidas pone la planta {1} en {2}, por debajo de su {3} {4}: el programa aplica los límites de generación solo sin pérdidas"},
  {message::demand_and_losses_above,
   "PD = {1} and the losses the dispatch computes, {2}, make {3}, above the sum of PGMAX, {4}: no generation within the limits covers them",
   "PD = {1} y las pérdidas que calcula el despacho, {2}, suman {3}, más que la suma de PGMAX, {4}: ninguna generación dentro de los límites las cubre"},
  {message::plant_count_start, "N = {1}, but the file gives {2} ({3})", "N = {1}, pero el archivo da {2} ({3})"},
  {message::plant_count_and_losses, " and {1} of loss coefficients", " y {1} de coeficientes de pérdidas"},
  {message::plant_count_takes_title,
   ": the program takes line {1}, the title of the loss coefficients, for plant {2}",
   ": el programa toma la línea {1}, el título de los coeficientes de pérdidas, por la planta {2}"},
  {message::plant_count_reads_plant_as_title,
   ": the program reads line {1}, the line of a plant, as the title of the loss coefficients",
   ": el programa lee la línea {1}, la línea de una planta, como el título de los coeficientes de pérdidas"},
  {message::plant_count_give_n_one, "; give N = {1}, or {2} and its loss coefficients",
   "; dé N = {1}, o {2} y sus coeficientes de pérdidas"},
  {message::plant_count_give_n_many, "; give N = {1}, or {2} and their loss coefficients",
   "; dé N = {1}, o {2} y sus coeficientes de pérdidas"},
  {message::plant_count_change_lines, "; {1}", "; {1}"},
  {message::add_missing_plant_line, "add the missing plant line", "añada la línea de planta que falta"},
  {message::add_missing_plant_lines, "add the missing {1} plant lines", "añada las {1} líneas de planta que faltan"},
  {message::remove_extra_plant_line, "remove the extra plant line", "quite la línea de planta que sobra"},
  {message::remove_extra_plant_lines, "remove the extra {1} plant lines", "quite las {1} líneas de planta que sobran"},
  {message::one_plant_line, "1 plant line", "1 línea de planta"},
  {message::many_plant_lines, "{1} plant lines", "{1} líneas de planta"},
  {message::one_line, "1 line", "1 línea"},
  {message::many_lines, "{1} lines", "{1} líneas"},
  {message::line_span_one, "line {1}", "línea {1}"},
  {message::line_span_many, "lines {1} to {2}", "líneas {1} a {2}"},
  {message::usage,
   "Usage: zav-check [--lang es|en] CASE...\n"
   "Reads each case file exactly as zav reads it and warns, as FILE:LINE:COLUMN,\n"
   "about what is most likely a mistake: numbers typed without their decimal\n"
   "point, fields out of their columns, values wider than their fields, tabs,\n"
   "text the program does not read, plant numbers, limits, costs, demand, loss\n"
   "coefficients, TOLE and MAXITE, values no run can solve, and the data errors\n"
   "and early end of file that stop the program. A decimal comma, a shifted\n"
   "or indented line, values separated by blanks, tabs or semicolons and an N\n"
   "that does not match the plant lines are named as such. The program's own\n"
   "dispatch of the case is run (nothing written) to warn where its result\n"
   "breaks a plant's limits, which the program applies only without losses,\n"
   "and to say why a run does not converge (a TOLE finer than the case's LAMBDA\n"
   "can reach, a MAXITE too small, losses no generation covers, a plant the\n"
   "dispatch without losses holds at a limit and never releases) or ends far\n"
   "from balance (a TOLE too large).\n"
   "A CASE is named as zav names it: without an extension, CASE.ZAV.\n"
   "\n"
   "Exit status: 0 nothing found (and no output), 1 warnings, 2 a file cannot\n"
   "be read or the findings cannot be written.\n"
   "\n"
   "Options:\n"
   "  --lang es|en  the language of the findings (else the locale: LC_ALL,\n"
   "                LC_MESSAGES, LANG; English unless it starts with \"es\")\n"
   "  --help        show this text and exit\n"
   "  --version     show the version and exit\n"
   "  --layout      write the fields of the case file's data lines as JSON and\n"
   "                exit\n",
   "Uso: zav-check [--lang es|en] CASO...\n"
   "Lee cada archivo de caso exactamente como lo lee zav y avisa, como\n"
   "ARCHIVO:LÍNEA:COLUMNA, de lo que más probablemente es un error: números\n"
   "escritos sin su punto decimal, campos fuera de sus columnas, valores más\n"
   "anchos que sus campos, tabuladores, texto que el programa no lee, números de\n"
   "planta, límites, costos, demanda, coeficientes de pérdidas, TOLE y MAXITE,\n"
   "valores con los que ninguna ejecución tiene solución, y los errores de datos\n"
   "y el final de archivo prematuro que detienen el programa. Una coma decimal,\n"
   "una línea desplazada o sangrada, valores separados por blancos, tabuladores o\n"
   "puntos y coma y una N que no concuerda con las líneas de planta se nombran\n"
   "como tales. Se ejecuta el propio despacho del programa (sin escribir nada)\n"
   "para avisar donde su resultado rebasa los límites de una planta, que el\n"
   "programa aplica solo sin pérdidas, y para decir por qué una ejecución no\n"
   "converge (una TOLE más fina de lo que alcanza el LAMBDA del caso, un MAXITE\n"
   "demasiado pequeño, pérdidas que ninguna generación cubre, una planta que el\n"
   "despacho sin pérdidas fija en un límite y nunca libera) o termina lejos del\n"
   "balance (una TOLE demasiado grande).\n"
   "Un CASO se nombra como lo nombra zav: sin extensión, CASO.ZAV.\n"
   "\n"
   "Estado de salida: 0 nada encontrado (y ninguna salida), 1 avisos, 2 un\n"
   "archivo no se puede leer o los avisos no se pueden escribir.\n"
   "\n"
   "Opciones:\n"
   "  --lang es|en  el idioma de los avisos (si no, el del entorno: LC_ALL,\n"
   "                LC_MESSAGES, LANG; inglés salvo que empiece por \"es\")\n"
   "  --help        muestra este texto y termina\n"
   "  --version     muestra la versión y termina\n"
   "  --layout      escribe en JSON los campos de las líneas de datos del caso y\n"
   "                termina\n"},
};
// clang-format on

static_assert(std::size(rows) == static_cast<std::size_t>(message::count_), "one row per message");

// Compares every row's key with the row's own position and stops at the first mismatch. This
// covers what the count of rows cannot: if one row is repeated and another left out, the total is
// still right, but some key no longer equals its index. The reverse also holds, which is why both
// checks stay: if just the last row is missing, every remaining row is in place and this function
// returns true, and the comparison of the count with count_ is what stops the build. Together they
// prove that each message has exactly one row, at its own index.
constexpr bool rows_in_key_order() {
  // The bound is the table's real size and not count_, so a table that is too short is never read
  // past its end, and the failure is reported by the assertion on the count, in its own words. The
  // index starts at 0 because the first enumerator, warning_word, has the value 0.
  for (std::size_t index = 0; index < std::size(rows); ++index) {
    // The enumerators have no explicit values, so they number themselves 0, 1, 2 in the order of
    // their declaration, and the cast turns a position back into the message that belongs there.
    // For example, index 1 gives cannot_read and index 2 gives cannot_write. Were those two rows
    // swapped, rows[1].key would be cannot_write, whose value is 2, and the function would return
    // false at index 1. Giving an enumerator an explicit value would break this numbering, and the
    // check would fail from that row on.
    if (rows[index].key != static_cast<message>(index)) return false;
  }
  // Reached when no row was out of place. The result says nothing about messages beyond the last
  // row, which the assertion on the count covers.
  return true;
}
// Evaluated by the compiler, so the check costs nothing at run time and a misplaced row cannot
// reach a built program. To add a message, put its enumerator before count_ and its row at the
// same place among the rows. To move or remove one, do the same in both lists. For example, a new
// enumerator between one_column and many_columns needs its row between theirs; a row added at the
// end of the table instead gives the right count but fails here, at the first row after
// one_column.
static_assert(rows_in_key_order(), "the rows follow the order of the messages");

}  // namespace

// Goes straight to the row by the key's value and lets the shared catalogue code pick the text for
// the chosen language. The result still has its places in it: many_columns gives "{1} columns" in
// English and "{1} columnas" in Spanish. That suits texts without places, such as usage, while a
// text with places has to go through say or say_in before it is shown. The view refers to a
// literal of the table, so it can be kept without copying and there is nothing to free.
std::string_view catalogue_text(language chosen, message key) {
  // The index is not checked at run time; the assertions above guarantee a matching row for each
  // real message. The key must therefore be one of the named messages. count_ is not one of them:
  // its value equals the number of rows, so as an index it would lie one past the last row. The
  // cast is needed because a scoped enumeration does not convert to an integer by itself.
  return text_in(chosen, rows[static_cast<std::size_t>(key)].texts);
}

// Words go to places by number, not by where a place stands in the sentence: the first word fills
// {1}, the second {2}. In indented_line the place {3} comes before {1}, and {1} occurs twice, yet
// the caller still gives the words in the order 1, 2, 3. This is what lets the two languages
// arrange a sentence differently with the same list of words. A change to the numbers in one text
// has to be made in the other text and at every caller. The parameter has no default here, so a
// text without places needs an explicit empty list.
std::string say_in(language chosen, message key, std::initializer_list<std::string_view> words) {
  return fill_places(catalogue_text(chosen, key), words);
}

// The short form for callers that follow the language in force. A filled text can serve as a word
// of another: many_columns with "2" gives "2 columns", which fits {1} of shifted_right and makes
// "this line is shifted 2 columns to the right". Both parts should then be built in the same
// language, which holds when both come from this function and the language does not change in
// between. Some texts are tails and not sentences, such as and_more, " and {1} more": their
// leading blank or semicolon is part of the text, so a caller appends them without adding its own.
std::string say(message key, std::initializer_list<std::string_view> words) {
  // The language is asked for on each call and not remembered here, so a change of language
  // affects the texts built after it and leaves those already built as they were. It has to be
  // settled before the first text is made if all the output is to be in one language. Everything
  // else is left to say_in, so that both forms look up and fill a text in the same way.
  return say_in(current_language(), key, words);
}

}  // namespace zav::check
