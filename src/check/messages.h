#pragma once
// Every text of the checker's findings, in one catalogue: one row per
// message, with its English and its Spanish text (the language and the
// places are the catalogues' shared mechanism). The words the program
// itself writes (its messages, its diagnostics) are quoted as it writes
// them, in both languages.
#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/catalogue.h"

namespace zav::check {

enum class message {
  warning_word,
  cannot_read,
  cannot_write,
  no_such_file,
  cannot_open,
  file_ends_early,
  engine_stops_reading,
  line_refused,
  line_not_converted,
  lines_after_case,
  lone_carriage_return,
  byte_order_mark,
  reading_cut,
  one_column,
  many_columns,
  one_blank,
  many_blanks,
  plant_number_name,
  field_place,
  field_in_columns,
  each_value_in_its_columns,
  nothing_convertible,
  decimal_comma,
  decimal_comma_count,
  decimal_comma_at_end,
  shifted_right,
  shifted_left,
  indented_line,
  without_plants,
  whole_file_indented,
  shift_unconvertible,
  shift_misreads,
  misread_field,
  and_more,
  values_apart,
  tab_separated_line,
  semicolon_separated_line,
  tab_character,
  control_character,
  control_inside_field,
  control_outside_field,
  tab_inside_field,
  tab_outside_field,
  unread_characters,
  unused_field,
  implied_point,
  inner_blanks,
  runs_into_next,
  runs_into_next_read,
  wider_than_field,
  n_outside,
  n_zero,
  iunit_unknown,
  maxite_not_positive,
  tole_not_a_number,
  tole_not_positive,
  tole_unreachable,
  tole_unreachable_lossless,
  tole_too_large,
  tole_too_large_lossless,
  maxite_too_small,
  maxite_too_small_lossless,
  lossless_never_converges,
  iteration_short_of_demand,
  iteration_never_converges,
  iteration_balance_not_a_number,
  value_not_finite,
  not_a_number_word,
  infinite_word,
  square_overflows,
  plant_number_outside,
  plant_given_twice,
  value_negative,
  pgmin_above_pgmax,
  a_not_positive,
  pd_below_pgmin,
  pd_above_pgmax,
  lower_triangle_asymmetric,
  lower_triangle_only,
  report_too_large,
  plant_above_limit,
  plant_below_limit,
  demand_and_losses_above,
  plant_count_start,
  plant_count_and_losses,
  plant_count_takes_title,
  plant_count_reads_plant_as_title,
  plant_count_give_n_one,
  plant_count_give_n_many,
  plant_count_change_lines,
  add_missing_plant_line,
  add_missing_plant_lines,
  remove_extra_plant_line,
  remove_extra_plant_lines,
  one_plant_line,
  many_plant_lines,
  one_line,
  many_lines,
  line_span_one,
  line_span_many,
  usage,
  count_
};

// The message's text in the current language, its places filled with
// `words` in order.
std::string say(message key, std::initializer_list<std::string_view> words = {});
// The same in a given language.
std::string say_in(language chosen, message key, std::initializer_list<std::string_view> words);

// The raw catalogue text, places unfilled.
std::string_view catalogue_text(language chosen, message key);

}  // namespace zav::check
