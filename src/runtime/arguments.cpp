/*
 * Sorts a command line into operands, the program's own options and the common ones, and words
 * what is wrong with it. parse_arguments goes through the arguments once, and read_option may move
 * it one further to fetch a value. The first fault is kept and stops the collecting of operands
 * and options, but the scan goes on, so a --help or --lang after the fault is still noticed.
 */
#include "runtime/arguments.h"

#include <algorithm>
#include <iterator>

namespace zav {

namespace {

// The options every program takes, looked up before a program's own: one
// row each, in the order of common_option.
enum class common_option { help, version, lang };
// parse_arguments casts a row number back to common_option, so a row out of order would run
// another option's case.
constexpr option_spec common_options[] = {{"--help"}, {"--version"}, {"--lang", true}};

struct fault_row {
  argument_fault key;
  text_pair texts;
};

// clang-format off
constexpr fault_row rows[] = {
  {argument_fault::unknown_option, {"unknown option: {1}", "opción desconocida: {1}"}},
  {argument_fault::missing_value, {"{1} needs a value", "{1} necesita un valor"}},
  {argument_fault::unknown_language, {"--lang takes es or en, not '{1}'", "--lang admite es o en, no '{1}'"}},
};
// clang-format on

static_assert(std::size(rows) == static_cast<std::size_t>(argument_fault::count_),
              "one row per fault");

// catalogue_text finds a row by the fault's value alone, so a misplaced row would give another
// fault's text. The keys exist for this check, made while the program compiles.
constexpr bool rows_in_key_order() {
  for (std::size_t index = 0; index < std::size(rows); ++index) {
    if (rows[index].key != static_cast<argument_fault>(index)) return false;
  }
  return true;
}
static_assert(rows_in_key_order(), "the rows follow the order of the faults");

// "--lang=es" gives "--lang"; without "=" find returns npos and substr keeps the whole argument.
std::string_view name_of(std::string_view option) { return option.substr(0, option.find('=')); }

// The row of `table` named `name`, or the table's size when none is.
std::size_t row_named(std::span<const option_spec> table, std::string_view name) {
  auto found = std::ranges::find(table, name, &option_spec::name);
  return static_cast<std::size_t>(found - table.begin());
}

// An option of a table as read: its row and its value, or what is wrong.
struct option_read {
  std::size_t row;
  std::string_view value;
  std::optional<argument_error> error;
};

option_read taken(std::size_t row, std::string_view value) { return {row, value, std::nullopt}; }

option_read refused(argument_fault fault, std::string_view argument) {
  return {0, {}, argument_error{fault, argument}};
}

// Reads the option arguments[at] as `table` declares it, taking its value
// from the next argument when it is not given after "="; `at` is left on
// the last argument read.
option_read read_option(const std::vector<std::string_view>& arguments, std::size_t& at,
                        std::span<const option_spec> table) {
  std::string_view argument = arguments[at];
  std::size_t equals = argument.find('=');
  std::size_t row = row_named(table, name_of(argument));
  bool given_value = equals != std::string_view::npos;
  // A value given to an option that takes none makes the whole argument unknown: "--help=1" is
  // refused, not read as "--help".
  if (row == table.size() || (given_value && !table[row].takes_value)) {
    return refused(argument_fault::unknown_option, argument);
  }
  if (!table[row].takes_value) return taken(row, {});
  // Only the first "=" divides, so a value may hold others. "--lang=" gives an empty value and
  // does not reach for the next argument.
  if (given_value) return taken(row, argument.substr(equals + 1));
  if (at + 1 == arguments.size()) return refused(argument_fault::missing_value, argument);
  // The next argument is taken whatever it looks like: in "--lang --help", "--help" is the value
  // and is not read as an option.
  return taken(row, arguments[++at]);
}

}  // namespace

parsed_arguments parse_arguments(const std::vector<std::string_view>& arguments,
                                 std::span<const option_spec> table) {
  parsed_arguments parsed;
  auto fail = [&parsed](argument_error error) {
    if (!parsed.error) parsed.error = error;
  };
  bool options_ended = false;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    std::string_view argument = arguments[at];
    // An empty argument and a lone "-" are too short to be options and count as operands, as does
    // everything after "--". A negative number such as "-5" is read as an option.
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      if (!parsed.error) parsed.operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    // Common names are tried first, so a program's own row with the same name would never be
    // reached.
    bool common = row_named(common_options, name_of(argument)) < std::size(common_options);
    option_read option = read_option(arguments, at, common ? common_options : table);
    if (option.error) {
      fail(*option.error);
      continue;
    }
    if (!common) {
      // The row is an index into the caller's table, so the caller must look it up in the same
      // table.
      if (!parsed.error) parsed.options.push_back({option.row, option.value});
      continue;
    }
    switch (static_cast<common_option>(option.row)) {
      case common_option::help:
        parsed.help = true;
        break;
      case common_option::version:
        parsed.version = true;
        break;
      case common_option::lang:
        // The last valid language wins: "--lang=es --lang=en" leaves "en". A refused value leaves
        // the earlier choice in place.
        if (is_language_option(option.value)) {
          parsed.language = option.value;
        } else {
          fail({argument_fault::unknown_language, option.value});
        }
        break;
    }
  }
  return parsed;
}

std::string_view catalogue_text(language chosen, argument_fault fault) {
  return text_in(chosen, rows[static_cast<std::size_t>(fault)].texts);
}

std::string say_in(language chosen, const argument_error& error) {
  // The word of the error fills {1}: an unknown "-x" reads "unknown option: -x" in English.
  return fill_places(catalogue_text(chosen, error.fault), {error.word});
}

std::string say(const argument_error& error) { return say_in(current_language(), error); }

}  // namespace zav
