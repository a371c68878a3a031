#include "dispatch/run_driver.h"

#include <string_view>

#include "dispatch/case_run.h"
#include "dispatch/report/banner.h"
#include "dispatch/run_ending.h"
#include "dispatch/unit_numbers.h"
#include "io/statement.h"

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

// The two lines that refuse a name longer than 30 characters, one
// list-directed record each.
void refuse_long_name() {
  std::string_view words = ending_of(run_ending::name_too_long).words;
  std::size_t split = words.find('\n');
  write(console_out, list_directed(), words.substr(0, split));
  write(console_out, list_directed(), words.substr(split + 1));
}

// The message of a data error, followed by the key prompt twice and the
// wait for one line.
void report_data_error(run_ending error) {
  std::string_view words = ending_of(error).words;
  if (error == run_ending::loss_data_error) {
    write(console_out, "( //17X,A)"_format, words);
  } else {
    write(console_out, "( //19X,A)"_format, words);
  }
  wait_for_key(2);
}

// The console's part of the run's ending. The endings without a message of
// their own here (the two non-convergences) end at once.
void end_dialogue(run_ending ending, const file_names& names) {
  switch (ending) {
    case run_ending::data_file_missing:
      write(console_out, "( //19X,A)"_format, ending_of(ending).words);
      return wait_for_key(1);
    case run_ending::general_data_error:
    case run_ending::plant_data_error:
    case run_ending::loss_data_error:
      return report_data_error(ending);
    case run_ending::normal:
    case run_ending::no_network:
      // The notice tells the operator the report is there: it must be,
      // whole, before the notice is shown.
      write_out(report);
      write(console_out, "(/14X' VEA RESULTADOS DEL CALCULO EN ARCHIVO...: ',A34)"_format,
            names.ARCSAL.view());
      return wait_for_key(1);
    default:
      return;
  }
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
  case_files files{std::string(names.ARCDAT.view()), std::string(names.ARCSAL.view()),
                   names.ARCDAT};
  run_ending ending = run_case(files, std::nullopt, nullptr);
  // A fatal failure of the engine has ended the run where it happened.
  if (engine_run_ended()) return;
  end_dialogue(ending, names);
}

}  // namespace zav
