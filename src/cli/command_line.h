#pragma once
// The command line: no arguments for the dialogue, or options and cases
// for a run without it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zav {

// The demands of a study: a sweep FROM, FROM + STEP, ... up to TO, or the
// periods of a load curve, in order.
struct demand_sweep {
  std::vector<double> demands;
  bool periods = false;  // a load curve: its rows are numbered
};

enum class command_action { dialogue, run_cases, show_help, show_version, usage_error };

struct command_line {
  command_action action = command_action::dialogue;
  bool json = false;
  std::optional<double> demand;
  std::optional<demand_sweep> sweep;
  std::optional<std::string> load_curve_file;  // read when the command runs
  bool enforce_limits = false;  // the dispatch with losses applies the generation limits
  std::vector<std::string> cases;
  std::string error;  // for a usage error: what is wrong
};

// `arguments` without the program's name, read with the grammar both
// programs share. The language of zav's own texts is chosen first: the last
// --lang that names one, else the locale. --help, then --version, wins over
// anything else given; else the first option or value that is wrong, in the
// order given, is the usage error, then what is wrong with the options and
// cases together, said in that language.
command_line parse_command_line(const std::vector<std::string_view>& arguments);

std::string usage_text();
std::string help_text(std::string_view version);

}  // namespace zav
