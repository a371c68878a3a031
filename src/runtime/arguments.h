#pragma once
// The grammar both programs read their command lines with. An argument
// longer than "-" that starts with "-" is an option, until "--" ends the
// options; any other argument is an operand. An option that takes a value
// has it after "=" in the same argument (--pd=400) or in the next argument,
// whatever that holds (--pd -5). Every program takes --help, --version and
// --lang (the language of its texts: es or en); each declares the rest of
// its options in a table of its own. What is wrong is said in the
// catalogues' languages, in the words both programs share.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/catalogue.h"

namespace zav {

// An option of a program's own table.
struct option_spec {
  std::string_view name;  // with its dashes: "--pd"
  bool takes_value = false;
};

// An option of the table as given: its row in the table and its value
// (empty for an option without one).
struct given_option {
  std::size_t row = 0;
  std::string_view value;
};

enum class argument_fault { unknown_option, missing_value, unknown_language, count_ };

struct argument_error {
  argument_fault fault = argument_fault::unknown_option;
  std::string_view word;  // the option as given, or the value --lang refuses
};

struct parsed_arguments {
  // The table's options and the operands, in the order given, up to the
  // first error.
  std::vector<given_option> options;
  std::vector<std::string_view> operands;
  // --help and --version count wherever they are among the options, after
  // an error too.
  bool help = false;
  bool version = false;
  // The value of the last --lang that names a language, empty when none
  // does: the locale then chooses (see language_of).
  std::string_view language;
  std::optional<argument_error> error;  // the first
};

// `arguments` without the program's name.
parsed_arguments parse_arguments(const std::vector<std::string_view>& arguments,
                                 std::span<const option_spec> table);

// The error said in a language, or in the current one.
std::string say_in(language chosen, const argument_error& error);
std::string say(const argument_error& error);

// The raw catalogue text of a fault, its place unfilled.
std::string_view catalogue_text(language chosen, argument_fault fault);

}  // namespace zav
