// The grammar both programs read their command lines with: an option's
// value after "=" or in the next argument, "--" ending the options, the
// first error and what still counts after it, --lang; and both programs
// saying the same error for the same mistake.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/arguments.h"
#include "support/program_run.h"

namespace zav::testing {
namespace {

// A program's table: two options without a value, one with.
constexpr option_spec table[] = {{"--flag"}, {"--other"}, {"--value", true}};
constexpr std::size_t flag = 0, other = 1, valued = 2;

using fault = argument_fault;

struct grammar_case {
  std::vector<std::string_view> arguments;
  std::vector<std::pair<std::size_t, std::string_view>> options;  // row, value
  std::vector<std::string_view> operands;
  std::optional<std::pair<fault, std::string_view>> error = std::nullopt;
  std::string_view language = "";
  bool help = false;
  bool version = false;
};

TEST(ArgumentGrammar, OptionsOperandsAndTheFirstError) {
  const grammar_case cases[] = {
      // Value forms: after "=", or the next argument whatever it holds.
      {{"--value=400", "A"}, {{valued, "400"}}, {"A"}},
      {{"--value", "400", "A"}, {{valued, "400"}}, {"A"}},
      {{"--value", "-5", "--value", "--flag"}, {{valued, "-5"}, {valued, "--flag"}}, {}},
      {{"--value=", "A=1"}, {{valued, ""}}, {"A=1"}},
      {{"A", "--other", "B", "-", "--flag"}, {{other, ""}, {flag, ""}}, {"A", "B", "-"}},
      // "--" ends the options: what follows is an operand, "--" too.
      {{"--flag", "--", "--other", "-x", "--help", "--"},
       {{flag, ""}},
       {"--other", "-x", "--help", "--"}},
      // Unknown options, a value given to an option without one.
      {{"--bogus", "A"}, {}, {}, {{fault::unknown_option, "--bogus"}}},
      {{"-x"}, {}, {}, {{fault::unknown_option, "-x"}}},
      {{"--flag=1"}, {}, {}, {{fault::unknown_option, "--flag=1"}}},
      {{"--version=1"}, {}, {}, {{fault::unknown_option, "--version=1"}}},
      {{"--val", "1"}, {}, {}, {{fault::unknown_option, "--val"}}},
      // A value missing at the end.
      {{"A", "--value"}, {}, {"A"}, {{fault::missing_value, "--value"}}},
      {{"--lang"}, {}, {}, {{fault::missing_value, "--lang"}}},
      // The first error stands; options and operands after it are not taken.
      {{"--flag", "--bogus", "A", "--lang", "fr", "--other"},
       {{flag, ""}},
       {},
       {{fault::unknown_option, "--bogus"}}},
      // --lang: es or en, the last that names a language chooses.
      {{"--lang", "es", "A"}, {}, {"A"}, std::nullopt, "es"},
      {{"--lang=en"}, {}, {}, std::nullopt, "en"},
      {{"--lang=es", "--lang", "en"}, {}, {}, std::nullopt, "en"},
      {{"--lang", "fr", "A"}, {}, {}, {{fault::unknown_language, "fr"}}},
      {{"--lang=", "A"}, {}, {}, {{fault::unknown_language, ""}}},
      {{"--lang", "es", "--lang", "ES"}, {}, {}, {{fault::unknown_language, "ES"}}, "es"},
      // --help, --version and --lang count after an error too.
      {{"--bogus", "--lang", "en", "--help"},
       {},
       {},
       {{fault::unknown_option, "--bogus"}},
       "en",
       true},
      {{"--version", "--help", "A"}, {}, {"A"}, std::nullopt, "", true, true},
  };
  for (const grammar_case& each : cases) {
    std::string typed;
    for (std::string_view argument : each.arguments) typed.append(" ").append(argument);
    SCOPED_TRACE(typed);
    parsed_arguments parsed = parse_arguments(each.arguments, table);
    std::vector<std::pair<std::size_t, std::string_view>> options;
    for (const given_option& given : parsed.options) options.emplace_back(given.row, given.value);
    EXPECT_EQ(options, each.options);
    EXPECT_EQ(parsed.operands, each.operands);
    ASSERT_EQ(parsed.error.has_value(), each.error.has_value());
    if (each.error) {
      EXPECT_EQ(parsed.error->fault, each.error->first);
      EXPECT_EQ(parsed.error->word, each.error->second);
    }
    EXPECT_EQ(parsed.language, each.language);
    EXPECT_EQ(parsed.help, each.help);
    EXPECT_EQ(parsed.version, each.version);
  }
}

TEST(ArgumentGrammar, ErrorsInEitherLanguage) {
  struct said {
    argument_error error;
    const char* english;
    const char* spanish;
  };
  const said texts[] = {
      {{fault::unknown_option, "--bogus"},
       "unknown option: --bogus",
       "opción desconocida: --bogus"},
      {{fault::missing_value, "--pd"}, "--pd needs a value", "--pd necesita un valor"},
      {{fault::unknown_language, "fr"},
       "--lang takes es or en, not 'fr'",
       "--lang admite es o en, no 'fr'"},
  };
  for (const said& each : texts) {
    EXPECT_EQ(say_in(language::english, each.error), each.english);
    EXPECT_EQ(say_in(language::spanish, each.error), each.spanish);
  }
}

// The same mistake gets the same words from zav and zav-check, in the
// language the command line chooses, then the program's usage on standard
// error and status 2; --help wins over a mistake in either.
TEST(ArgumentGrammar, BothProgramsSayTheSameErrors) {
  struct wrong_line {
    std::vector<std::string> arguments;
    const char* error;
  };
  const wrong_line wrong[] = {
      {{"--bogus", "CASO"}, "unknown option: --bogus"},
      {{"CASO", "--help=1"}, "unknown option: --help=1"},
      {{"--lang", "es", "-x", "CASO"}, "opción desconocida: -x"},
      {{"CASO", "--lang"}, "--lang needs a value"},
      {{"--lang=fr", "CASO"}, "--lang takes es or en, not 'fr'"},
      {{"--lang", "es", "--lang", "fr", "CASO"}, "--lang admite es o en, no 'fr'"},
  };
  struct program {
    std::string path;
    const char* name;
  };
  const program programs[] = {{program_under_test(), "zav"}, {checker_program(), "zav-check"}};
  scratch_dir work;
  for (const program& each : programs) {
    for (const wrong_line& line : wrong) {
      SCOPED_TRACE(std::string(each.name) + " " + line.error);
      run_result run = run_program(work.path(), "",
                                   run_options{.arguments = line.arguments, .program = each.path});
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.console, "");
      std::string first_line = std::string(each.name) + ": " + line.error + "\n";
      EXPECT_TRUE(run.errors.starts_with(first_line)) << run.errors;
      // The usage, in either language, shows the program with its options.
      std::string usage = std::string(each.name) + " [--lang es|en]";
      EXPECT_NE(run.errors.find(usage, first_line.size()), std::string::npos) << run.errors;
    }
    run_result help = run_program(
        work.path(), "", run_options{.arguments = {"--bogus", "--help"}, .program = each.path});
    EXPECT_EQ(help.status, 0) << each.name;
    EXPECT_NE(help.console.find(std::string(each.name) + " [--lang es|en]"), std::string::npos)
        << each.name;
  }
  EXPECT_TRUE(std::filesystem::is_empty(work.path()));
}

}  // namespace
}  // namespace zav::testing
