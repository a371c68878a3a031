#include "dispatch/run_driver.h"

#include <string_view>

#include "dispatch/banner.h"
#include "dispatch/case_reading.h"
#include "dispatch/phases.h"
#include "dispatch/statement.h"
#include "dispatch/unit_numbers.h"

namespace zav {

namespace {

constexpr std::size_t max_name_length = 30;

using answer_text = fixed_text<80>;
using name_text = fixed_text<30>;

struct file_names {
  file_name_text ARCDAT;
  file_name_text ARCSAL;
};

// The trimmed name with its extension, blank-padded to 34 characters.
file_names names_for(const name_text& NOMBRE) {
  std::string_view base = NOMBRE.trimmed();
  std::string data(base), results(base);
  return {file_name_text(data + ".ZAV"), file_name_text(results + ".SAL")};
}

// The key prompt, written `prompts` times, and the wait for one line.
void wait_for_key(int prompts) {
  for (int shown = 0; shown < prompts; ++shown) {
    write(console_out, "( /16X'*** PRESIONE CUALQUIER TECLA PARA PROSEGUIR ***')"_format);
  }
  fixed_text<1> key;
  read(console_in, "(A1)"_format, key.span());
}

// The two lines that refuse a name longer than 30 characters.
void refuse_long_name() {
  write(console_out, list_directed(), std::string_view("ERROR: EL NOMBRE DEL ARCHIVO FUENTE"));
  write(console_out, list_directed(), std::string_view("SUPERA LOS  30 CARACTERES ADMITIDOS"));
}

// The message of a data error, followed by the key prompt twice and the
// wait for one line.
void report_data_error(reading_result error) {
  switch (error) {
    case reading_result::general_data_error:
      write(console_out, "( //19X'*** ERROR EN LOS DATOS GENERALES ***')"_format);
      break;
    case reading_result::plant_data_error:
      write(console_out, "( //19X '*** ERROR EN LOS DATOS DE MAQUINAS ***')"_format);
      break;
    default:
      write(console_out, "( //17X '* ERROR EN LOS DATOS DE LOS COEFICIENTES \"B\" *')"_format);
      break;
  }
  wait_for_key(2);
}

// Everything after the case is read: the dispatch, the report, and the
// ending with its console message. A fatal failure of the engine ends the
// run at the statement that failed: the statements after it do nothing. A loss-aware iteration that
// ends with its balance outside TOLE, or not a number, takes the non-convergence ending.
void compute_and_report(dispatch_case& data, const file_names& names) {
  iteration_state state;
  if (!lossless_dispatch(data, state)) return;
  if (data.NCERO == data.N * data.N) {
    write(report, "( /' *** CASO SIN RED, FIN DE LA EJECUCION ***')"_format);
    write_costs(data);
  } else if (lambda_iteration(data, state)) {
    write_summary(data, state);
    write_costs(data);
  } else {
    write(report, list_directed(), std::string_view(" *** SIN CONVERGENCIA ***"));
    return;
  }
  // The notice tells the operator the report is there: it must be, whole,
  // before the notice is shown.
  write_out(report);
  write(console_out, "(/14X' VEA RESULTADOS DEL CALCULO EN ARCHIVO...: ',A34)"_format,
        names.ARCSAL.view());
  wait_for_key(1);
}

}  // namespace

void run_driver() {
  write_banner(console_out);
  write(console_out, "(/14X' INTRODUZCA NOMBRE ARCHIVO FUENTE  [.ZAV]: '$)"_format);
  answer_text answer;
  read(console_in, "(A80)"_format, answer.span());
  if (engine_run_ended()) return;
  if (answer.trimmed_length() > max_name_length) return refuse_long_name();

  name_text NOMBRE(answer.view());
  file_names names = names_for(NOMBRE);
  // The case is only read: two runs of one case may read it together.
  if (open(data_file, names.ARCDAT.view(), open_status::old, open_claim::shared, true) ==
      transfer_outcome::error) {
    write(console_out, "( //19X '*** EL ARCHIVO DE DATOS NO EXISTE ***')"_format);
    return wait_for_key(1);
  }
  // The report is this run's alone until the run ends: a second run on the
  // same name would cut it and write over it.
  open(report, names.ARCSAL.view(), open_status::unknown, open_claim::exclusive, false);

  dispatch_case data;
  reading_result reading = read_case(data, names.ARCDAT);
  if (engine_run_ended()) return;
  if (reading != reading_result::complete) return report_data_error(reading);
  compute_and_report(data, names);
}

}  // namespace zav
