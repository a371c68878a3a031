#pragma once
// Every text zav says in its own words on the command line, in one
// catalogue: one row per phrase, with its English and its Spanish text
// (the language and the places are the catalogues' shared mechanism). Its
// help and usage, its command-line errors (those of the grammar both
// programs share are the grammar's: runtime/arguments.h), the summary line
// and the causes of a run that does not converge. The report and the
// dialogue speak only the program's own Spanish, and the JSON record's keys
// and names are not phrases.
#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/catalogue.h"

namespace zav {

enum class phrase {
  // How a run ended, in the summary line.
  ended_normally,
  ended_without_network,
  ended_name_too_long,
  ended_case_file_missing,
  ended_general_data_error,
  ended_plant_data_error,
  ended_loss_data_error,
  ended_lossless_not_converged,
  ended_not_converged,
  ended_on_failure,
  ended_cannot_run,
  // The rest of the summary line.
  to_write_the_report,
  in_one_iteration,
  in_many_iterations,
  at_line,
  no_plants,
  not_finite,
  report_at,
  left_incomplete_one_byte,
  left_incomplete_many_bytes,
  in_place_of_earlier_report,
  plant_above_PGMAX,
  plant_below_PGMIN,
  limits_only_without_losses,
  // Why a run did not converge.
  NaN_at_iteration,
  NaN_at_pass,
  LAMBDA_stalled,
  overflow_at_iteration,
  overflow_at_pass,
  every_plant_at_PGMAX,
  every_plant_at_PGMIN,
  passes_ran_out,
  passes_repeat_TOLE_too_fine,
  held_never_released,
  MAXITE_reached,
  still_improving,
  smallest_balance_at_iteration,
  smallest_balance_at_pass,
  LAMBDA_step,
  // Running the command line.
  cannot_write_output,
  report_would_replace_case,
  load_curve_too_large,
  // zav's own errors of the command line.
  no_case_given,
  one_demand_option,
  sweep_takes_one_case,
  load_curve_takes_one_case,
  not_a_number,
  not_a_finite_number,
  sweep_form,
  sweep_digits,
  sweep_span,
  sweep_step,
  sweep_rows,
  sweep_not_finite,
  load_curve_line,
  load_curve_needs_PD_column,
  load_curve_no_PD_value,
  load_curve_one_demand_per_line,
  load_curve_demands,
  load_curve_no_demand,
  load_curve_line_too_long,
  load_curve_PD_twice,
  load_curve_fields,
  load_curve_fields_decimal_comma,
  // Usage and help.
  usage,
  help,
  count_
};

// The phrase in the current language, its places filled with `words` in
// order.
std::string say(phrase key, std::initializer_list<std::string_view> words = {});
// The same in a given language.
std::string say_in(language chosen, phrase key, std::initializer_list<std::string_view> words);

// The raw catalogue text, places unfilled.
std::string_view catalogue_text(language chosen, phrase key);

}  // namespace zav
