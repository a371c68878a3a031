// zav-check: reads case files as the program does and warns about what is
// most likely a mistake, in the FILE:LINE:COLUMN form of compilers.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/case_check.h"
#include "check/layout_json.h"
#include "check/messages.h"
#include "dispatch/case_paths.h"
#include "runtime/platform.h"

namespace {

using zav::check::message;
using zav::check::say;

constexpr int status_clean = 0;
constexpr int status_warnings = 1;
constexpr int status_unreadable = 2;

constexpr int standard_output = 1;
constexpr int standard_error = 2;

// Standard error is the last resort: what it cannot take is lost.
void tell(std::string_view text) {
  zav::platform::system_failure ignored;
  zav::platform::write_bytes(standard_error, text, ignored);
}

// Writes to standard output; on failure says why on standard error.
bool print(std::string_view text) {
  zav::platform::system_failure failure;
  if (zav::platform::write_bytes(standard_output, text, failure)) return true;
  tell("zav-check: " + say(message::cannot_write, {failure.text}) + "\n");
  return false;
}

// The findings of one case named as zav names it, or the status that
// ends the command when they cannot be written.
int check_one(const std::string& case_name, bool& written) {
  std::string name = zav::paths_of_case(case_name).data;
  std::string failure;
  std::optional<zav::check::warning_list> warnings = zav::check::check_case_file(name, failure);
  if (!warnings) {
    tell("zav-check: " + name + ": " + say(message::cannot_read, {failure}) + "\n");
    return status_unreadable;
  }
  std::string findings;
  std::string word = say(message::warning_word);
  for (const zav::check::warning& found : *warnings) {
    findings += name + ":" + std::to_string(found.line) + ":" + std::to_string(found.column) +
                ": " + word + ": " + found.text + "\n";
  }
  if (!findings.empty() && !print(findings)) written = false;
  return warnings->empty() ? status_clean : status_warnings;
}

struct command {
  std::vector<std::string> files;
  std::string_view language;  // empty: from the locale
  bool help = false, version = false, layout = false;
  // What is wrong with the command line, said when the language is known.
  std::optional<message> wrong;
  std::string wrong_word;
};

command command_of(int argc, char** argv) {
  command parsed;
  bool options_ended = false;
  for (int index = 1; index < argc; ++index) {
    std::string_view argument = argv[index];
    if (options_ended) {
      parsed.files.emplace_back(argument);
    } else if (argument == "--help") {
      parsed.help = true;
    } else if (argument == "--version") {
      parsed.version = true;
    } else if (argument == "--layout") {
      parsed.layout = true;
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "--lang" || argument.starts_with("--lang=")) {
      std::string_view value = argument.substr(std::min(argument.size(), sizeof "--lang"));
      if (argument == "--lang") value = index + 1 < argc ? argv[++index] : "";
      if (zav::is_language_option(value)) {
        parsed.language = value;
      } else {
        parsed.wrong = message::unknown_language;
        parsed.wrong_word = value;
      }
    } else if (argument.size() > 1 && argument[0] == '-') {
      parsed.wrong = message::unknown_option;
      parsed.wrong_word = argument;
    } else {
      parsed.files.emplace_back(argument);
    }
  }
  return parsed;
}

}  // namespace

int main(int argc, char** argv) {
  command parsed = command_of(argc, argv);
  zav::set_language(zav::language_of(parsed.language));
  if (parsed.wrong) {
    tell("zav-check: " + say(*parsed.wrong, {parsed.wrong_word}) + "\n" + say(message::usage));
    return status_unreadable;
  }
  if (parsed.files.empty() && !parsed.help && !parsed.version && !parsed.layout) {
    tell(say(message::usage));
    return status_unreadable;
  }
  if (parsed.help) return print(say(message::usage)) ? status_clean : status_unreadable;
  if (parsed.version) {
    return print("zav-check " ZAV_VERSION "\n") ? status_clean : status_unreadable;
  }
  if (parsed.layout) return print(zav::check::layout_json()) ? status_clean : status_unreadable;
  int status = status_clean;
  bool written = true;
  for (const std::string& file : parsed.files) {
    status = std::max(status, check_one(file, written));
    if (!written) return status_unreadable;
  }
  return status;
}
