#include "cli/command_line.h"

#include <algorithm>
#include <cmath>

#include "io/read_number.h"

namespace zav {

namespace {

// A finite number, read as the engine reads a real field that implies no
// decimals: the same digits give the same double as in a case file.
std::optional<double> number_of(std::string_view text) {
  double number = 0.0;
  if (text.empty() || text.find_first_of(" \t,") != std::string_view::npos) return std::nullopt;
  if (read_real_field(text, 0, number) != read_status::ok) return std::nullopt;
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

// How many decimals `text` is written with; none for an exponent form.
int decimals_of(std::string_view text) {
  if (text.find_first_of("eE") != std::string_view::npos) return 0;
  std::size_t point = text.find('.');
  return point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// FROM:TO:STEP. Each demand is FROM + k·STEP, rounded to the decimals of
// FROM and STEP so that a step of 0.1 gives 0.3 and not 0.30000000000000004.
std::optional<demand_sweep> sweep_of(std::string_view text, std::string& error) {
  std::size_t first = text.find(':');
  std::size_t second = text.find(':', first + 1);
  if (second == std::string_view::npos || text.find(':', second + 1) != std::string_view::npos) {
    error = "--pd: a sweep is FROM:TO:STEP";
    return std::nullopt;
  }
  std::string_view from_text = text.substr(0, first);
  std::string_view step_text = text.substr(second + 1);
  auto from = number_of(from_text);
  auto to = number_of(text.substr(first + 1, second - first - 1));
  auto step = number_of(step_text);
  if (!from || !to || !step || *step == 0.0 || (*to - *from) / *step < 0.0) {
    error = "--pd: FROM:TO:STEP needs three numbers and a nonzero STEP that leads from FROM to TO";
    return std::nullopt;
  }
  double points = std::floor((*to - *from) / *step + 1e-9) + 1.0;
  if (points > static_cast<double>(max_sweep_points)) {
    error = "--pd: a sweep makes at most " + std::to_string(max_sweep_points) + " rows";
    return std::nullopt;
  }
  // 10 to the decimals typed, at most 15: every product is exact.
  double scale = 1.0;
  int decimals = std::min(15, std::max(decimals_of(from_text), decimals_of(step_text)));
  for (int place = 0; place < decimals; ++place) scale *= 10.0;
  demand_sweep sweep;
  for (double k = 0.0; k < points; ++k) {
    sweep.demands.push_back(std::round((*from + k * *step) * scale) / scale);
  }
  return sweep;
}

// The value of --pd: one demand, or a sweep.
bool take_demand(std::string_view text, command_line& command) {
  if (text.find(':') != std::string_view::npos) {
    command.sweep = sweep_of(text, command.error);
    return command.sweep.has_value();
  }
  command.demand = number_of(text);
  if (!command.demand) command.error = "--pd: not a number: " + std::string(text);
  return command.demand.has_value();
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
    } else {
      command.error =
          argument == "--pd" ? "--pd needs a value" : "unknown option: " + std::string(argument);
      return command;
    }
  }
  if (command.cases.empty()) command.error = "no case given";
  if (command.sweep && command.cases.size() > 1) command.error = "a sweep takes one case";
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
         "       zav [--json] [--pd VALUE|FROM:TO:STEP] [--enforce-limits] CASE...\n"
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
         "extension .SAL, and one line per case tells how the case ended.\n\n"
         "  --json              one JSON object per case on standard output instead\n"
         "  --pd VALUE          run as if the case's demand PD were VALUE\n"
         "  --pd FROM:TO:STEP   a sweep of the demand: one CSV row per demand on\n"
         "                      standard output, no report (one case only)\n"
         "  --enforce-limits    apply the generation limits PGMIN and PGMAX in the\n"
         "                      dispatch with losses too (a plant is held at a\n"
         "                      limit while the optimum keeps it there)\n"
         "  --help, --version   this text, or the version\n\n"
         "Exit status: 0 every case ended normally; 1 some case ended on a data\n"
         "error or without convergence; 2 a case could not be run, or the run\n"
         "ended on a failure (it stops there); 2 also for a wrong command line.\n";
}

}  // namespace zav
