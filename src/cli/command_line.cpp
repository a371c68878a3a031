#include "cli/command_line.h"

#include <utility>

#include "cli/demand_values.h"
#include "dispatch/phrases.h"

namespace zav {

namespace {

// The value of --pd: one demand, or a sweep.
bool take_demand(std::string_view text, command_line& command) {
  std::string error;
  if (text.find(':') != std::string_view::npos) {
    std::optional<std::vector<double>> demands = sweep_of(text, error);
    if (demands) command.sweep = demand_sweep{std::move(*demands), false};
  } else {
    command.demand = demand_of(text, error);
  }
  if (!error.empty()) command.error = "--pd: " + error;
  return error.empty();
}

// The value of --lang: a language the program speaks.
bool take_language(std::string_view text, command_line& command) {
  if (!is_language_option(text)) command.error = say(phrase::unknown_language, {text});
  return command.error.empty();
}

// Options and cases, then the checks that need all of them.
command_line parse_arguments(const std::vector<std::string_view>& arguments) {
  command_line command;
  command.action = command_action::run_cases;
  bool options_ended = false;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    std::string_view argument = arguments[at];
    bool option = !options_ended && argument.size() > 1 && argument[0] == '-';
    if (!option) {
      command.cases.emplace_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "--json") {
      command.json = true;
    } else if (argument == "--enforce-limits") {
      command.enforce_limits = true;
    } else if (argument == "--pd" && at + 1 < arguments.size()) {
      if (!take_demand(arguments[++at], command)) return command;
    } else if (argument.starts_with("--pd=")) {
      if (!take_demand(argument.substr(5), command)) return command;
    } else if (argument == "--lang" && at + 1 < arguments.size()) {
      if (!take_language(arguments[++at], command)) return command;
    } else if (argument.starts_with("--lang=")) {
      if (!take_language(argument.substr(7), command)) return command;
    } else if (argument == "--pd-file" && at + 1 < arguments.size()) {
      command.load_curve_file = std::string(arguments[++at]);
    } else if (argument.starts_with("--pd-file=")) {
      command.load_curve_file = std::string(argument.substr(10));
    } else {
      bool needs_value = argument == "--pd" || argument == "--pd-file" || argument == "--lang";
      command.error = say(needs_value ? phrase::needs_a_value : phrase::unknown_option, {argument});
      return command;
    }
  }
  int demand_options =
      (command.demand ? 1 : 0) + (command.sweep ? 1 : 0) + (command.load_curve_file ? 1 : 0);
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
  command_line command;
  if (arguments.empty()) return command;
  for (std::string_view argument : arguments) {
    if (argument == "--") break;
    if (argument == "--help") command.action = command_action::show_help;
    if (argument == "--version" && command.action != command_action::show_help) {
      command.action = command_action::show_version;
    }
  }
  if (command.action != command_action::dialogue) return command;
  command = parse_arguments(arguments);
  if (!command.error.empty()) command.action = command_action::usage_error;
  return command;
}

std::string_view language_option(const std::vector<std::string_view>& arguments) {
  std::string_view option;
  for (std::size_t at = 0; at < arguments.size() && arguments[at] != "--"; ++at) {
    if (arguments[at] == "--lang" && at + 1 < arguments.size()) {
      option = arguments[++at];
    } else if (arguments[at].starts_with("--lang=")) {
      option = arguments[at].substr(7);
    }
  }
  return option;
}

std::string usage_text() { return say(phrase::usage); }

std::string help_text(std::string_view version) {
  return say(phrase::help, {version, usage_text()});
}

}  // namespace zav
