/*
 * Resolves a language from an option or the locale, and builds texts from their places.
 * language_of only returns its choice: current_language changes once set_language is given it, and
 * text_in uses the language passed in, not the stored one.
 */
#include "runtime/catalogue.h"

#include "runtime/platform.h"

namespace zav {

namespace {

language chosen_language = language::english;

bool is_spanish_locale(const char* value) { return std::string_view(value).substr(0, 2) == "es"; }

}  // namespace

bool is_language_option(std::string_view option) { return option == "es" || option == "en"; }

// An option other than "es" or "en" falls through to the locale, just as an empty one does.
language language_of(std::string_view option, const char* lc_all, const char* lc_messages,
                     const char* lang) {
  if (option == "es") return language::spanish;
  if (option == "en") return language::english;
  for (const char* setting : {lc_all, lc_messages, lang}) {
    if (setting != nullptr && *setting != '\0') {
      // A non-Spanish setting also ends the search: LC_ALL "C" with LANG "es_ES" gives English.
      return is_spanish_locale(setting) ? language::spanish : language::english;
    }
  }
  return language::english;
}

language language_of(std::string_view option) {
  using platform::environment_value;
  return language_of(option, environment_value("LC_ALL"), environment_value("LC_MESSAGES"),
                     environment_value("LANG"));
}

void set_language(language chosen) { chosen_language = chosen; }

language current_language() { return chosen_language; }

std::string_view text_in(language chosen, const text_pair& texts) {
  return chosen == language::spanish ? texts.spanish : texts.english;
}

std::string fill_places(std::string_view text, std::initializer_list<std::string_view> words) {
  std::string said;
  for (std::size_t at = 0; at < text.size(); ++at) {
    bool place = text[at] == '{' && at + 2 < text.size() && text[at + 1] >= '1' &&
                 text[at + 1] <= '9' && text[at + 2] == '}';
    // "{1}" gives index 0; with two words, "{3}" gives 2, fails the bound below and is copied
    // character by character.
    auto index = place ? static_cast<std::size_t>(text[at + 1] - '1') : words.size();
    if (place && index < words.size()) {
      said += words.begin()[index];
      // The loop's own step passes the third character; inserted words are not scanned for places.
      at += 2;
    } else {
      said += text[at];
    }
  }
  return said;
}

}  // namespace zav
