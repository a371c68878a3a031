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
#include "runtime/arguments.h"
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

// The checker's own option besides --help, --version and --lang.
constexpr zav::option_spec own_options[] = {{"--layout"}};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  zav::parsed_arguments parsed = zav::parse_arguments(arguments, own_options);
  zav::set_language(zav::language_of(parsed.language));
  if (parsed.help) return print(say(message::usage)) ? status_clean : status_unreadable;
  if (parsed.version) {
    return print("zav-check " ZAV_VERSION "\n") ? status_clean : status_unreadable;
  }
  if (parsed.error) {
    tell("zav-check: " + zav::say(*parsed.error) + "\n" + say(message::usage));
    return status_unreadable;
  }
  bool layout = !parsed.options.empty();  // --layout, the table's one option
  if (layout) return print(zav::check::layout_json()) ? status_clean : status_unreadable;
  if (parsed.operands.empty()) {
    tell(say(message::usage));
    return status_unreadable;
  }
  int status = status_clean;
  bool written = true;
  for (std::string_view file : parsed.operands) {
    status = std::max(status, check_one(std::string(file), written));
    if (!written) return status_unreadable;
  }
  return status;
}
