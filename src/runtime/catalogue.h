#pragma once
// What both programs' catalogues of texts share: the language their texts
// are said in, how it is chosen, and how a text's places are filled. Each
// program keeps its own table of texts, one row per key with its English
// and its Spanish text; a text holds the places {1} to {9}, filled with the
// words given when it is said.
#include <initializer_list>
#include <string>
#include <string_view>

namespace zav {

enum class language { english, spanish };

// The language of the texts: `option` (the --lang value: "es" or "en")
// when given, else the locale as LC_ALL, LC_MESSAGES and LANG name it (the
// first of them set and not empty decides; a value starting with "es"
// means Spanish), else English. Each of the three may be nullptr.
language language_of(std::string_view option, const char* lc_all, const char* lc_messages,
                     const char* lang);
// The same, with the locale read from the process's environment.
language language_of(std::string_view option);
// Whether `option` names a language the programs speak.
bool is_language_option(std::string_view option);

// The language every later text is said in; English until set.
void set_language(language chosen);
language current_language();

// A row's text in a language.
struct text_pair {
  std::string_view english;
  std::string_view spanish;
};
std::string_view text_in(language chosen, const text_pair& texts);

// `text` with its places filled with `words` in order; a place without a
// word stays as it is.
std::string fill_places(std::string_view text, std::initializer_list<std::string_view> words);

}  // namespace zav
