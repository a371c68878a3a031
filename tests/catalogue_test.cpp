// The catalogues of both programs' texts: each says every text in both
// languages with the same places, and the language is chosen by --lang,
// else by the locale.
#include "runtime/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "check/messages.h"
#include "dispatch/phrases.h"
#include "runtime/arguments.h"

namespace zav::testing {
namespace {

// The places {1} to {9} a text holds.
std::set<std::string> places(std::string_view text) {
  std::set<std::string> found;
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
    found.insert(std::string(text.substr(at, 3)));
  }
  return found;
}

// Every key of a catalogue, from its first to `count`.
template <typename key_type>
void expect_both_languages_with_the_same_places(key_type count) {
  for (int key = 0; key < static_cast<int>(count); ++key) {
    auto english = catalogue_text(language::english, static_cast<key_type>(key));
    auto spanish = catalogue_text(language::spanish, static_cast<key_type>(key));
    EXPECT_FALSE(english.empty()) << key;
    EXPECT_FALSE(spanish.empty()) << key;
    // A place the translation forgets loses a value the text gives.
    EXPECT_EQ(places(english), places(spanish)) << key << ": " << english << " / " << spanish;
  }
}

TEST(Catalogues, EveryTextOfBothProgramsHasBothLanguagesWithTheSamePlaces) {
  expect_both_languages_with_the_same_places(check::message::count_);
  expect_both_languages_with_the_same_places(phrase::count_);
  expect_both_languages_with_the_same_places(argument_fault::count_);
}

TEST(Catalogues, PlacesAreFilledInOrderAndAPlaceWithoutAWordStays) {
  EXPECT_EQ(fill_places("{2} before {1}", {"one", "two"}), "two before one");
  EXPECT_EQ(fill_places("{1} and {3}", {"one"}), "one and {3}");
  // A word is put in as it is, never read for places of its own.
  EXPECT_EQ(fill_places("[{1}]", {"{1}"}), "[{1}]");
  EXPECT_EQ(say_in(language::spanish, phrase::at_line, {"7"}), " en la línea 7");
}

struct locale_case {
  const char* option;
  const char* lc_all;
  const char* lc_messages;
  const char* lang;
  language expected;
};

TEST(Catalogues, LanguageFromTheOptionElseTheLocale) {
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
    EXPECT_EQ(language_of(c.option, c.lc_all, c.lc_messages, c.lang), c.expected)
        << c.option << " " << (c.lc_all ? c.lc_all : "-") << " "
        << (c.lc_messages ? c.lc_messages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace zav::testing
