/*
 * Holds the English and Spanish texts in one constant table and turns a phrase key into finished
 * text. A key is used directly as an index into the table, so the rows must stand in the order of
 * the enumerators; two compile-time checks refuse a table that breaks this. A request passes
 * through three layers: say picks the current language, say_in fills the numbered places, and
 * catalogue_text fetches the raw text. The table never changes after compilation, so the only
 * state that affects a result is the current language, and only say reads it.
 */
#include "dispatch/phrases.h"

#include <iterator>

namespace zav {

namespace {

// A row is written as its key and its two texts.
struct phrase_row {
  // The constructor lets a row be written flat, as key, English, Spanish, and it is constexpr
  // because the whole table is a compile-time constant. Both texts have the same type, so the
  // compiler accepts them in either order: a row with its Spanish text first would build, pass
  // both table checks and answer in the wrong language. The order of the arguments must therefore
  // be kept by hand in each row.
  constexpr phrase_row(phrase row_key, std::string_view english, std::string_view spanish)
      : key(row_key), texts{english, spanish} {}
  // The lookup never reads the key. It is stored so that the order of the rows can be compared
  // with the enumeration while compiling, and so that each row shows which phrase it belongs to.
  phrase key;
  // Views of string literals, which last for the whole program, so a row owns no memory. The two
  // texts of a row use the same numbered places, since one list of words has to serve both
  // languages: " at line {1}" and " en la línea {1}" both take the line as word 1. Several texts
  // are fragments that begin with their own space, comma, colon or semicolon, because they are
  // joined to text before them; trimming such a text would run the words together.
  text_pair texts;
};

// clang-format off
constexpr phrase_row rows[] = {
  {phrase::ended_normally, "normal end", "fin normal"},
  {phrase::ended_without_network, "normal end, no network (dispatch without losses only)",
   "fin normal, sin red (solo el despacho sin pérdidas)"},
  {phrase::ended_name_too_long, "the case name is longer than 30 characters",
   "el nombre del caso tiene más de 30 caracteres"},
  {phrase::ended_case_file_missing, "the case file cannot be opened",
   "el archivo del caso no se puede abrir"},
  {phrase::ended_general_data_error, "general data error", "error en los datos generales"},
  {phrase::ended_plant_data_error, "plant data error", "error en los datos de las plantas"},
  {phrase::ended_loss_data_error, "loss coefficient error", "error en los coeficientes de pérdidas"},
  {phrase::ended_lossless_not_converged, "the dispatch without losses did not converge",
   "el despacho sin pérdidas no convergió"},
  {phrase::ended_not_converged, "the iteration with losses did not converge",
   "la iteración con pérdidas no convergió"},
  {phrase::ended_on_failure, "the run ended on a failure", "la ejecución terminó en un fallo"},
  {phrase::ended_cannot_run, "cannot run", "no se puede ejecutar"},
  {phrase::to_write_the_report, " to write the report", " al escribir el informe"},
  {phrase::in_one_iteration, " in {1} iteration", " en {1} iteración"},
  {phrase::in_many_iterations, " in {1} iterations", " en {1} iteraciones"},
  {phrase::at_line, " at line {1}", " en la línea {1}"},
  {phrase::no_plants, ", no plants (N = 0): nothing was dispatched",
   ", sin plantas (N = 0): no se despachó nada"},
  {phrase::not_finite, "not finite", "no finito"},
  {phrase::report_at, ", report {1}", ", informe {1}"},
  {phrase::left_incomplete_one_byte, "{1} is left incomplete ({2} byte)",
   "{1} queda incompleto ({2} byte)"},
  {phrase::left_incomplete_many_bytes, "{1} is left incomplete ({2} bytes)",
   "{1} queda incompleto ({2} bytes)"},
  {phrase::in_place_of_earlier_report, ", in place of the earlier report",
   ", en lugar del informe anterior"},
  {phrase::plant_above_PGMAX, "plant {1} above its PGMAX {2} by {3}",
   "planta {1} por encima de su PGMAX {2} en {3}"},
  {phrase::plant_below_PGMIN, "plant {1} below its PGMIN {2} by {3}",
   "planta {1} por debajo de su PGMIN {2} en {3}"},
  {phrase::limits_only_without_losses, " (limits are applied only without losses)",
   " (los límites se aplican solo sin pérdidas)"},
  {phrase::NaN_at_iteration, "the balance became NaN at iteration {1}",
   "el balance se volvió NaN en la iteración {1}"},
  {phrase::NaN_at_pass, "the balance became NaN at pass {1}",
   "el balance se volvió NaN en la pasada {1}"},
  {phrase::LAMBDA_stalled,
   ": LAMBDA had stopped changing, so TOLE is below what the 4-byte LAMBDA resolves for this case",
   ": LAMBDA había dejado de cambiar, así que TOLE está por debajo de lo que resuelve el LAMBDA de 4 bytes para este caso"},
  {phrase::overflow_at_iteration, "LAMBDA or the balance overflowed at iteration {1}",
   "LAMBDA o el balance se desbordó en la iteración {1}"},
  {phrase::overflow_at_pass, "LAMBDA or the balance overflowed at pass {1}",
   "LAMBDA o el balance se desbordó en la pasada {1}"},
  {phrase::every_plant_at_PGMAX,
   "every plant is at its PGMAX and the generation still falls short of demand plus losses at iteration {1}",
   "todas las plantas están en su PGMAX y la generación sigue sin cubrir la demanda más las pérdidas en la iteración {1}"},
  {phrase::every_plant_at_PGMIN,
   "every plant is at its PGMIN and the generation still exceeds demand plus losses at iteration {1}",
   "todas las plantas están en su PGMIN y la generación sigue superando la demanda más las pérdidas en la iteración {1}"},
  {phrase::passes_ran_out, "MAXITE passes ran out ({1})", "se agotaron las MAXITE pasadas ({1})"},
  {phrase::passes_repeat_TOLE_too_fine,
   "MAXITE passes ran out ({1}): they repeat, as the 4-byte LAMBDA resolves this case no finer; TOLE {2} is below the smallest balance, {3} at pass {4}, the smallest TOLE that converges (give at least {5})",
   "se agotaron las MAXITE pasadas ({1}): se repiten, pues el LAMBDA de 4 bytes no resuelve este caso más fino; TOLE {2} está por debajo del menor balance, {3} en la pasada {4}, la menor TOLE que converge (dé al menos {5})"},
  {phrase::held_never_released,
   "plant {1}, held at its {2} {3} in pass {4}, is never released, though the optimum does not keep it there; --enforce-limits gives the optimum",
   "la planta {1}, fijada en su {2} {3} en la pasada {4}, nunca se libera, aunque el óptimo no la mantiene ahí; --enforce-limits da el óptimo"},
  {phrase::MAXITE_reached, "MAXITE was reached at iteration {1}",
   "se alcanzó MAXITE en la iteración {1}"},
  {phrase::still_improving, ", still improving", ", todavía mejorando"},
  {phrase::smallest_balance_at_iteration, "; the smallest balance was {1} at iteration {2}",
   "; el menor balance fue {1} en la iteración {2}"},
  {phrase::smallest_balance_at_pass, "; the smallest balance was {1} at pass {2}",
   "; el menor balance fue {1} en la pasada {2}"},
  {phrase::LAMBDA_step, "; one step of the 4-byte LAMBDA moves the balance by about {1}",
   "; un paso del LAMBDA de 4 bytes mueve el balance en unos {1}"},
  {phrase::cannot_write_output, "cannot write to standard output: {1}",
   "no se puede escribir en la salida estándar: {1}"},
  {phrase::report_would_replace_case, "the report {1} would replace the case file",
   "el informe {1} reemplazaría el archivo del caso"},
  {phrase::load_curve_too_large, "larger than {1} MB", "mayor que {1} MB"},
  {phrase::no_case_given, "no case given", "no se dio ningún caso"},
  {phrase::one_demand_option, "--pd and --pd-file: one demand option at most",
   "--pd y --pd-file: como mucho una opción de demanda"},
  {phrase::sweep_takes_one_case, "a sweep takes one case", "un barrido admite un solo caso"},
  {phrase::load_curve_takes_one_case, "a load curve takes one case",
   "una curva de carga admite un solo caso"},
  {phrase::not_a_number, "not a number: '{1}'", "no es un número: '{1}'"},
  {phrase::not_a_finite_number, "not a finite number: '{1}'", "no es un número finito: '{1}'"},
  {phrase::sweep_form, "a sweep is FROM:TO:STEP", "un barrido es FROM:TO:STEP"},
  {phrase::sweep_digits, "{1} has more digits than a sweep steps exactly (18)",
   "{1} tiene más cifras de las que un barrido recorre exactamente (18)"},
  {phrase::sweep_span, "FROM, TO and STEP span more than 18 digits: the sweep cannot be computed exactly",
   "FROM, TO y STEP abarcan más de 18 cifras: el barrido no se puede calcular exactamente"},
  {phrase::sweep_step, "FROM:TO:STEP needs a nonzero STEP that leads from FROM to TO",
   "FROM:TO:STEP necesita un STEP distinto de cero que lleve de FROM a TO"},
  {phrase::sweep_rows, "a sweep makes at most {1} rows", "un barrido da como mucho {1} filas"},
  {phrase::sweep_not_finite, "the sweep reaches a demand that is not a finite number",
   "el barrido llega a una demanda que no es un número finito"},
  {phrase::load_curve_line, "line {1}: {2}", "línea {1}: {2}"},
  {phrase::load_curve_needs_PD_column, "a table needs a column named PD",
   "una tabla necesita una columna llamada PD"},
  {phrase::load_curve_no_PD_value, "no PD value", "sin valor de PD"},
  {phrase::load_curve_one_demand_per_line, "one demand per line", "una demanda por línea"},
  {phrase::load_curve_demands, "a load curve has at most {1} demands",
   "una curva de carga tiene como mucho {1} demandas"},
  {phrase::load_curve_no_demand, "no demand", "ninguna demanda"},
  {phrase::load_curve_line_too_long, "longer than {1} characters, the longest line read",
   "más larga que {1} caracteres, la línea más larga que se lee"},
  {phrase::load_curve_PD_twice, "the header names PD twice (columns {1} and {2}): which one holds the demands?",
   "la cabecera nombra PD dos veces (columnas {1} y {2}): ¿cuál tiene las demandas?"},
  {phrase::load_curve_fields, "{1} fields where the header has {2}",
   "{1} campos donde la cabecera tiene {2}"},
  {phrase::load_curve_fields_decimal_comma,
   "{1} fields where the header has {2} (numbers with a decimal comma need a table separated by ';')",
   "{1} campos donde la cabecera tiene {2} (los números con coma decimal necesitan una tabla separada por ';')"},
  {phrase::usage,
   "usage: zav\n"
   "       zav [--lang es|en] [--json] [--enforce-limits] [--pd VALUE|FROM:TO:STEP | --pd-file FILE] CASE...\n"
   "       zav [--lang es|en] --help | --version\n",
   "uso: zav\n"
   "     zav [--lang es|en] [--json] [--enforce-limits] [--pd VALOR|FROM:TO:STEP | --pd-file ARCHIVO] CASO...\n"
   "     zav [--lang es|en] --help | --version\n"},
  {phrase::help,
   "zav {1}: economic dispatch of generating plants, without and with network losses\n"
   "\n"
   "{2}"
   "\n"
   "Without arguments zav asks for the base name of a case and runs it.\n"
   "With cases it runs each without asking: CASE is a path (.ZAV is appended\n"
   "when it has no extension); the report is written beside it, with the\n"
   "extension .SAL, and one line per case tells how the case ended; a case\n"
   "that cannot be run (its report is a directory, in use by another run, or\n"
   "cannot be created) or whose report cannot be written whole gets its line\n"
   "too, and the next cases run.\n"
   "\n"
   "  --json              one JSON object per case on standard output instead\n"
   "  --pd VALUE          run as if the case's demand PD were VALUE, read as a\n"
   "                      case field is read (1.5+2 is 150; no implied decimals)\n"
   "  --pd FROM:TO:STEP   a sweep of the demand: one CSV row per demand on\n"
   "                      standard output, no report (one case only)\n"
   "  --pd-file FILE      a load curve: the case run once per demand in FILE\n"
   "                      (one number per line, blank lines and lines starting\n"
   "                      with # skipped, or a CSV table with a column PD,\n"
   "                      separated by ';' when its numbers have a decimal comma);\n"
   "                      one CSV row per period, no report (one case only)\n"
   "  --enforce-limits    apply the generation limits PGMIN and PGMAX soundly\n"
   "                      in both dispatches: a plant is held at a limit\n"
   "                      while the optimum keeps it there and released when\n"
   "                      it does not (without losses too); a run that ends\n"
   "                      at the optimum within the limits without it is\n"
   "                      the same with it\n"
   "  --lang es|en        the language of these texts, the summary line and\n"
   "                      the errors (else the locale: LC_ALL, LC_MESSAGES,\n"
   "                      LANG; English unless it starts with \"es\"); the\n"
   "                      report and the dialogue are in Spanish either way\n"
   "  --help, --version   this text, or the version\n"
   "\n"
   "Exit status: 0 every case ended normally; 1 some case ended on a data\n"
   "error or without convergence; 2 some case could not be run or ended on a\n"
   "failure, standard output could not be written (said on standard error;\n"
   "the run stops there), or the command line is wrong.\n",
   "zav {1}: despacho económico de centrales generadoras, sin y con pérdidas de red\n"
   "\n"
   "{2}"
   "\n"
   "Sin argumentos, zav pide el nombre base de un caso y lo ejecuta.\n"
   "Con casos, ejecuta cada uno sin preguntar: CASO es una ruta (se le añade\n"
   ".ZAV cuando no tiene extensión); el informe se escribe a su lado, con la\n"
   "extensión .SAL, y una línea por caso dice cómo terminó el caso; un caso\n"
   "que no se puede ejecutar (su informe es un directorio, lo usa otra\n"
   "ejecución o no se puede crear) o cuyo informe no se puede escribir entero\n"
   "también tiene su línea, y los casos siguientes se ejecutan.\n"
   "\n"
   "  --json              un objeto JSON por caso en la salida estándar en su lugar\n"
   "  --pd VALOR          ejecuta como si la demanda PD del caso fuera VALOR,\n"
   "                      leído como se lee un campo del caso (1.5+2 es 150; sin\n"
   "                      decimales implícitos)\n"
   "  --pd FROM:TO:STEP   un barrido de la demanda: una fila CSV por demanda en\n"
   "                      la salida estándar, sin informe (un solo caso)\n"
   "  --pd-file ARCHIVO   una curva de carga: el caso se ejecuta una vez por\n"
   "                      demanda de ARCHIVO (un número por línea, se saltan las\n"
   "                      líneas en blanco y las que empiezan por #, o una tabla\n"
   "                      CSV con una columna PD, separada por ';' cuando sus\n"
   "                      números llevan coma decimal); una fila CSV por periodo,\n"
   "                      sin informe (un solo caso)\n"
   "  --enforce-limits    aplica bien los límites de generación PGMIN y PGMAX en\n"
   "                      ambos despachos: una planta se mantiene en un límite\n"
   "                      mientras el óptimo la deja allí y se libera cuando no\n"
   "                      (también sin pérdidas); una ejecución que sin la opción\n"
   "                      termina en el óptimo dentro de los límites es la misma\n"
   "                      con ella\n"
   "  --lang es|en        el idioma de estos textos, de la línea de resumen y de\n"
   "                      los errores (si no, el del entorno: LC_ALL,\n"
   "                      LC_MESSAGES, LANG; inglés salvo que empiece por \"es\");\n"
   "                      el informe y el diálogo están en español de todos modos\n"
   "  --help, --version   este texto, o la versión\n"
   "\n"
   "Estado de salida: 0 todos los casos terminaron normalmente; 1 algún caso\n"
   "terminó en un error de datos o sin convergencia; 2 algún caso no se pudo\n"
   "ejecutar o terminó en un fallo, la salida estándar no se pudo escribir\n"
   "(se dice en la salida de errores; la ejecución se detiene ahí), o la línea\n"
   "de órdenes es incorrecta.\n"},
};
// clang-format on

static_assert(std::size(rows) == static_cast<std::size_t>(phrase::count_), "one row per phrase");

// Compares the key of each row with the row's position and gives false at the first difference.
// Being constexpr, it can be evaluated inside a static_assert, so a misplaced row stops the build
// instead of showing a wrong message at run time. Suppose the first two rows were swapped: at
// index 0 the key would be ended_without_network, whose value is 1, and the check would fail
// there.
constexpr bool rows_in_key_order() {
  // The bound is the number of rows, not count_, so this loop alone would accept a table that
  // lacks its last rows. The size check before it closes that gap: together they prove that each
  // phrase has exactly one row, at its own index.
  for (std::size_t index = 0; index < std::size(rows); ++index) {
    // The enumerators have no explicit values, so they count up from 0 and an index converts
    // straight to the phrase that belongs there: index 14 is at_line. A repeated key is caught
    // here too, since one key can match only one position.
    if (rows[index].key != static_cast<phrase>(index)) return false;
  }
  // Reached when no row was out of place. An empty table would also get here, which is one more
  // reason the number of rows is checked separately.
  return true;
}
// To add a phrase, put its enumerator in the header before count_ and its row at the same position
// in the table. An enumerator without a row fails the size check; a row in another position fails
// this one. Moving an enumerator to another group in the header means moving its row as well.
static_assert(rows_in_key_order(), "the rows follow the order of the phrases");

}  // namespace

// Gives the text with its places still marked, for a caller that fills them itself or needs none
// filled.
std::string_view catalogue_text(language chosen, phrase key) {
  // The index is not checked against the table, so the key must be a real phrase. count_ is only
  // the number of phrases, and as an index it would lie one past the last row. For at_line the
  // index is 14, whose texts are " at line {1}" and " en la línea {1}"; the language then chooses
  // between the two.
  return text_in(chosen, rows[static_cast<std::size_t>(key)].texts);
}

// Takes the language as an argument and does not consult the current one, so a text can be had in
// either language without changing any shared setting. The words go in by position, and their
// order must follow the numbers in the text: held_never_released takes the plant, the name of the
// limit, its value and the pass, in that order.
std::string say_in(language chosen, phrase key, std::initializer_list<std::string_view> words) {
  return fill_places(catalogue_text(chosen, key), words);
}

// The short form for the usual case, where the text follows the language in force. The words may
// be left out, as the header gives them an empty default, which suits phrases without places such
// as no_case_given.
std::string say(phrase key, std::initializer_list<std::string_view> words) {
  // The current language is asked for at each call and not remembered here. Once returned, a text
  // is an ordinary string of its own, so a later change of language affects the next calls but not
  // texts already made.
  return say_in(current_language(), key, words);
}

}  // namespace zav
