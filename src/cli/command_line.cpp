/*
 * Turns the raw arguments into one command_line value that says what the program is to do. The
 * shared parser splits them by own_options, the language is set, and only then does run_of build
 * its messages, which are stored as finished text. Problems travel in the error field: take_demand
 * and run_of fill it, and parse_command_line turns a non-empty one into usage_error.
 */
#include "cli/command_line.h"

#include <utility>

#include "cli/demand_values.h"
#include "dispatch/phrases.h"
#include "runtime/arguments.h"

namespace zav {

namespace {

// The value of --pd: one demand, or a sweep.
bool take_demand(std::string_view text, command_line& command) {
  std::string error;
  if (text.find(':') != std::string_view::npos) {
    std::optional<std::vector<double>> demands = sweep_of(text, error);
    // "100:200:50" gives 100, 150 and 200; false marks them as a sweep, not as periods.
    if (demands) command.sweep = demand_sweep{std::move(*demands), false};
  } else {
    command.demand = demand_of(text, error);
  }
  if (!error.empty()) command.error = "--pd: " + error;
  return error.empty();
}

// zav's own options besides --help, --version and --lang: one row each,
// in the order of `option`.
enum class option { json, enforce_limits, pd, pd_file };
// given.row is cast straight to `option`, so a row moved without its enumerator would run the
// wrong case of the switch.
constexpr option_spec own_options[] = {
    {"--json"}, {"--enforce-limits"}, {"--pd", true}, {"--pd-file", true}};

// The cases and what each option asks for, then the checks that need all
// of them.
command_line run_of(const parsed_arguments& parsed) {
  command_line command;
  command.action = command_action::run_cases;
  for (const given_option& given : parsed.options) {
    switch (static_cast<option>(given.row)) {
      case option::json:
        command.json = true;
        break;
      case option::enforce_limits:
        command.enforce_limits = true;
        break;
      case option::pd:
        // Returning here lets this message win over parsed.error, which is looked at after the
        // loop.
        if (!take_demand(given.value, command)) return command;
        break;
      case option::pd_file:
        command.load_curve_file = std::string(given.value);
        break;
    }
  }
  if (parsed.error) {
    command.error = say(*parsed.error);
    return command;
  }
  command.cases.assign(parsed.operands.begin(), parsed.operands.end());
  int demand_options =
      (command.demand ? 1 : 0) + (command.sweep ? 1 : 0) + (command.load_curve_file ? 1 : 0);
  // A later check overwrites the message of an earlier one: two kinds of demand and no case is
  // reported as one_demand_option.
  if (command.cases.empty()) command.error = say(phrase::no_case_given);
  if (demand_options > 1) command.error = say(phrase::one_demand_option);
  if ((command.sweep || command.load_curve_file) && command.cases.size() > 1) {
    command.error =
        say(command.sweep ? phrase::sweep_takes_one_case : phrase::load_curve_takes_one_case);
  }
  return command;
}

}  // namespace

command_line parse_command_line(const std::vector<std::string_view>& arguments) {
  parsed_arguments parsed = parse_arguments(arguments, own_options);
  set_language(language_of(parsed.language));
  command_line command;
  // The default action, dialogue, stands; run_of would report a missing case instead.
  if (arguments.empty()) return command;
  if (parsed.help) {
    command.action = command_action::show_help;
  } else if (parsed.version) {
    command.action = command_action::show_version;
  } else {
    command = run_of(parsed);
    if (!command.error.empty()) command.action = command_action::usage_error;
  }
  return command;
}

std::string usage_text() { return say(phrase::usage); }

std::string help_text(std::string_view version) {
  return say(phrase::help, {version, usage_text()});
}

}  // namespace zav
