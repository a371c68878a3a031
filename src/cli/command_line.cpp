#include "cli/command_line.h"

#include <utility>

#include "cli/demand_values.h"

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
    } else if (argument == "--pd-file" && at + 1 < arguments.size()) {
      command.load_curve_file = std::string(arguments[++at]);
    } else if (argument.starts_with("--pd-file=")) {
      command.load_curve_file = std::string(argument.substr(10));
    } else {
      bool needs_value = argument == "--pd" || argument == "--pd-file";
      command.error = needs_value ? std::string(argument) + " needs a value"
                                  : "unknown option: " + std::string(argument);
      return command;
    }
  }
  int demand_options =
      (command.demand ? 1 : 0) + (command.sweep ? 1 : 0) + (command.load_curve_file ? 1 : 0);
  if (command.cases.empty()) command.error = "no case given";
  if (demand_options > 1) command.error = "--pd and --pd-file: one demand option at most";
  if ((command.sweep || command.load_curve_file) && command.cases.size() > 1) {
    command.error = command.sweep ? "a sweep takes one case" : "a load curve takes one case";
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

std::string_view usage_text() {
  return "usage: zav\n"
         "       zav [--json] [--enforce-limits] [--pd VALUE|FROM:TO:STEP | --pd-file FILE] CASE...\n"
         "       zav --help | --version\n";
}

std::string help_text(std::string_view version) {
  return "zav " + std::string(version) +
         ": economic dispatch of generating plants, without and with network losses\n\n" +
         std::string(usage_text()) +
         "\n"
         "Without arguments zav asks for the base name of a case and runs it.\n"
         "With cases it runs each without asking: CASE is a path (.ZAV is appended\n"
         "when it has no extension); the report is written beside it, with the\n"
         "extension .SAL, and one line per case tells how the case ended; a case\n"
         "that cannot be run (its report is a directory, in use by another run, or\n"
         "cannot be created) or whose report cannot be written whole gets its line\n"
         "too, and the next cases run.\n\n"
         "  --json              one JSON object per case on standard output instead\n"
         "  --pd VALUE          run as if the case's demand PD were VALUE, read as a\n"
         "                      case field is read (1.5+2 is 150; no implied decimals)\n"
         "  --pd FROM:TO:STEP   a sweep of the demand: one CSV row per demand on\n"
         "                      standard output, no report (one case only)\n"
         "  --pd-file FILE      a load curve: the case run once per demand in FILE\n"
         "                      (one number per line, blank lines and lines starting\n"
         "                      with # skipped, or a CSV table with a column PD,\n"
         "                      separated by ';' when its numbers have a decimal comma);\n"
         "                      one CSV row per period, no report (one case only)\n"
         "  --enforce-limits    apply the generation limits PGMIN and PGMAX soundly\n"
         "                      in both dispatches: a plant is held at a limit\n"
         "                      while the optimum keeps it there and released when\n"
         "                      it does not (without losses too); a run that ends\n"
         "                      at the optimum within the limits without it is\n"
         "                      the same with it\n"
         "  --help, --version   this text, or the version\n\n"
         "Exit status: 0 every case ended normally; 1 some case ended on a data\n"
         "error or without convergence; 2 some case could not be run or ended on a\n"
         "failure, standard output could not be written (said on standard error;\n"
         "the run stops there), or the command line is wrong.\n";
}

}  // namespace zav
