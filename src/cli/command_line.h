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
  std::vector<std::string> cases;
  std::string error;  // for a usage error: what is wrong
};

// `arguments` without the program's name.
command_line parse_command_line(const std::vector<std::string_view>& arguments);

std::string_view usage_text();
std::string help_text(std::string_view version);

}  // namespace zav
