// The checker's catalogue of findings: both languages say the same things,
// and the language is chosen by --lang, else by the locale.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "check/messages.h"
#include "support/program_run.h"

namespace zav::testing {
namespace {

using check::language;
using check::message;

// The places {1} to {9} a text holds.
std::set<std::string> places(std::string_view text) {
  std::set<std::string> found;
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
    found.insert(std::string(text.substr(at, 3)));
  }
  return found;
}

TEST(CheckMessages, EveryMessageHasBothTextsWithTheSamePlaces) {
  for (int key = 0; key < static_cast<int>(message::count_); ++key) {
    auto english = check::catalogue_text(language::english, static_cast<message>(key));
    auto spanish = check::catalogue_text(language::spanish, static_cast<message>(key));
    EXPECT_FALSE(english.empty()) << key;
    EXPECT_FALSE(spanish.empty()) << key;
    // A place the translation forgets loses a value the finding gives.
    EXPECT_EQ(places(english), places(spanish)) << key << ": " << english << " / " << spanish;
  }
}

TEST(CheckMessages, PlacesAreFilledInOrder) {
  EXPECT_EQ(check::say_in(language::english, message::misread_field, {"PD", "0.0400", "400.0000"}),
            "PD as 0.0400 instead of 400.0000");
  EXPECT_EQ(check::say_in(language::spanish, message::misread_field, {"PD", "0.0400", "400.0000"}),
            "PD como 0.0400 en lugar de 400.0000");
}

struct locale_case {
  const char* option;
  const char* lc_all;
  const char* lc_messages;
  const char* lang;
  language expected;
};

TEST(CheckMessages, LanguageFromTheOptionElseTheLocale) {
  const locale_case cases[] = {
      {"", nullptr, nullptr, nullptr, language::english},
      {"es", nullptr, nullptr, "en_US.UTF-8", language::spanish},
      {"en", "es_ES.UTF-8", nullptr, nullptr, language::english},
      {"", nullptr, nullptr, "es_AR.UTF-8", language::spanish},
      {"", nullptr, "es_MX", "en_GB", language::spanish},
      {"", "C", "es_MX", "es_ES", language::english},  // LC_ALL decides first
      {"", "", "", "es", language::spanish},           // empty values do not count
      {"", nullptr, nullptr, "POSIX", language::english},
      {"", nullptr, nullptr, "est_EE", language::spanish},  // "es…" is all it takes
  };
  for (const locale_case& c : cases) {
    EXPECT_EQ(check::language_of(c.option, c.lc_all, c.lc_messages, c.lang), c.expected)
        << c.option << " " << (c.lc_all ? c.lc_all : "-") << " "
        << (c.lc_messages ? c.lc_messages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

// The program's own words stay as it writes them; the prefix keeps its
// form, with "aviso:" for "warning:".
TEST(CheckMessages, SpanishFindingsOnTheCommandLine) {
  scratch_dir work;
  write_file(work / "MAL.ZAV", "CASO\nTITULO\n       2       1      10  0.0001   4O0.0\nPLANTAS\n");
  run_result checked =
      run_program(work.path(), "",
                  run_options{.arguments = {"--lang", "es", "MAL"}, .program = checker_program()});
  EXPECT_EQ(checked.status, 1);
  EXPECT_EQ(checked.console,
            "MAL.ZAV:3:1: aviso: el programa no puede convertir esta línea y se detiene con "
            "\"*** ERROR EN LOS DATOS GENERALES ***\"\n");
  run_result wrong =
      run_program(work.path(), "",
                  run_options{.arguments = {"--lang", "fr", "MAL"}, .program = checker_program()});
  EXPECT_EQ(wrong.status, 2);
}

}  // namespace
}  // namespace zav::testing
