// zav-check: reads case files as the program does and warns about what is
// most likely a mistake, in the FILE:LINE:COLUMN form of compilers.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/case_check.h"
#include "check/case_name.h"

namespace {

constexpr int status_clean = 0;
constexpr int status_warnings = 1;
constexpr int status_unreadable = 2;

constexpr std::string_view usage_text =
    "Usage: zav-check CASE...\n"
    "Reads each case file exactly as zav reads it and warns, as FILE:LINE:COLUMN,\n"
    "about what is most likely a mistake: numbers typed without their decimal\n"
    "point, fields out of their columns, tabs, text the program does not read,\n"
    "plant numbers, limits, costs, demand, loss coefficients, TOLE and MAXITE,\n"
    "and the data errors and early end of file that stop the program. A decimal\n"
    "comma, a shifted line, values separated by blanks and an N that does not\n"
    "match the plant lines are named as such. The program's own dispatch of the\n"
    "case is run (nothing written) to warn where its result breaks a plant's\n"
    "limits, which the program applies only without losses.\n"
    "A CASE without an extension is a base name, as zav takes it: CASE.ZAV.\n"
    "\n"
    "Exit status: 0 nothing found (and no output), 1 warnings, 2 a file cannot\n"
    "be read.\n"
    "\n"
    "Options:\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

void print(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

int check_one(const std::string& case_name) {
  std::string name = zav::check::case_file_name(case_name);
  std::string failure;
  std::optional<zav::check::warning_list> warnings = zav::check::check_case_file(name, failure);
  if (!warnings) {
    print(stderr, "zav-check: " + name + ": cannot read: " + failure + "\n");
    return status_unreadable;
  }
  for (const zav::check::warning& found : *warnings) {
    print(stdout, name + ":" + std::to_string(found.line) + ":" + std::to_string(found.column) +
                      ": warning: " + found.text + "\n");
  }
  return warnings->empty() ? status_clean : status_warnings;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  bool options_ended = false;
  for (int index = 1; index < argc; ++index) {
    std::string_view argument = argv[index];
    if (!options_ended && argument == "--help") {
      print(stdout, usage_text);
      return status_clean;
    }
    if (!options_ended && argument == "--version") {
      print(stdout, "zav-check " ZAV_VERSION "\n");
      return status_clean;
    }
    if (!options_ended && argument == "--") {
      options_ended = true;
    } else if (!options_ended && argument.size() > 1 && argument[0] == '-') {
      print(stderr, "zav-check: unknown option " + std::string(argument) + "\n");
      print(stderr, usage_text);
      return status_unreadable;
    } else {
      files.emplace_back(argument);
    }
  }
  if (files.empty()) {
    print(stderr, usage_text);
    return status_unreadable;
  }
  int status = status_clean;
  for (const std::string& file : files) status = std::max(status, check_one(file));
  return status;
}
