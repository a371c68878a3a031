// Fuzz target: the command line, in-process. The input's first line holds
// the arguments, separated by blanks; the rest is a whole-run plan
// (case_run_plan.h) whose case data file is added as the last argument, and
// whose answer line, with ';' read as a line end, is the file that the
// argument "@curve" names (for --pd-file); "@table" names the same line
// with '|' read as a line end instead, for tables separated by ';'. The
// argument "@blocked" names a copy of the case whose report is a directory,
// so that the case cannot run. Standard output and error go to in-memory
// files, and what the command
// wrote must hold together:
//   - every JSON line parses and is valid UTF-8;
//   - every CSV row has as many columns as its header;
//   - no row runs a demand that is not a finite number;
//   - the exit status is the worst of the rows' endings, or 2 with nothing
//     on standard output for a command that runs nothing;
//   - a run of cases gives one line per case: none stops the others.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "case_run_plan.h"
#include "cli/command_line.h"
#include "cli/command_run.h"
#include "dispatch/run_ending.h"
#include "engine_session.h"
#include "io/engine.h"
#include "iteration_limit.h"

namespace zav::fuzzing {

namespace {

// More rows than this are not worth a run here: the dispatch of each row is
// the whole-run target's.
constexpr std::size_t most_rows = 64;

std::vector<std::string> split_arguments(std::string_view line) {
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start < line.size();) {
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    if (end > start) arguments.emplace_back(line.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

std::string read_back(int descriptor) {
  std::string text;
  if (lseek(descriptor, 0, SEEK_SET) != 0) report_fault("lseek");
  char chunk[4096];
  for (ssize_t got; (got = read(descriptor, chunk, sizeof chunk)) > 0;) text.append(chunk, got);
  return text;
}

// Runs the command with standard output and error in memory files; gives
// its status and what it wrote on standard output.
int run_command(const command_line& command, std::string& output) {
  int out = memory_file("");
  int errors = memory_file("");
  int saved_out = dup(1), saved_errors = dup(2);
  dup2(out, 1);
  dup2(errors, 2);
  options().negative_zero_sign = true;
  int status = run_command_line(command, "fuzz");
  dup2(saved_out, 1);
  dup2(saved_errors, 2);
  close(saved_out);
  close(saved_errors);
  output = read_back(out);
  close(out);
  close(errors);
  return status;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    require(end != std::string::npos, "output that does not end its last line");
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

int status_of_ending(std::string_view name) {
  for (const ending_row& row : every_ending()) {
    if (row.name == name) return row.command_status;
  }
  report_fault("an ending the table does not hold");
}

// The JSON records, one per line: each parses (which checks its UTF-8),
// names an ending of the table, and ran a finite demand.
int check_json(const std::vector<std::string>& lines) {
  int worst = 0;
  for (const std::string& line : lines) {
    nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
    require(!record.is_discarded(), "a JSON line that does not parse");
    worst = std::max(worst, status_of_ending(record["ending"].get<std::string>()));
    if (record["input"].is_object()) {
      require(record["input"]["PD"].is_number(), "a record that ran a demand that is not finite");
    }
  }
  return worst;
}

// The summary lines: each begins with its case and the words of an ending.
int check_summary(const std::vector<std::string>& lines) {
  int worst = 0;
  for (const std::string& line : lines) {
    // Names hold no blank here: the first ": " ends the case's.
    std::size_t words = line.find(": ");
    require(words != std::string::npos, "a summary line that does not name its case");
    std::string_view rest = std::string_view(line).substr(words + 2);
    const ending_row* found = nullptr;
    std::string found_words;
    for (const ending_row& row : every_ending()) {
      std::string row_words = say(row.summary);
      bool longer = found == nullptr || row_words.size() > found_words.size();
      if (rest.starts_with(row_words) && longer) {
        found = &row;
        found_words = std::move(row_words);
      }
    }
    require(found != nullptr, "a summary line without the words of an ending");
    worst = std::max(worst, found->command_status);
  }
  return worst;
}

std::size_t columns_of(const std::string& row) {
  return static_cast<std::size_t>(std::count(row.begin(), row.end(), ',')) + 1;
}

// The CSV rows: each as wide as its header, a finite demand in column PD,
// and an ending of the table.
int check_csv(std::vector<std::string> lines) {
  require(!lines.empty(), "a table without its header");
  for (std::string& line : lines) {
    require(!line.empty() && line.back() == '\r', "a CSV row not ended by CR LF");
    line.pop_back();
  }
  const std::string& header = lines.front();
  bool periods = header.starts_with("period,");
  std::size_t width = columns_of(header);
  int worst = 0;
  for (std::size_t at = 1; at < lines.size(); ++at) {
    const std::string& row = lines[at];
    require(columns_of(row) == width, "a CSV row whose columns are not the header's");
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
      std::size_t comma = row.find(',', start);
      fields.push_back(row.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    const std::string& PD = fields[periods ? 1 : 0];
    require(!PD.empty() && std::isfinite(std::strtod(PD.c_str(), nullptr)),
            "a row that ran a demand that is not finite");
    worst = std::max(worst, status_of_ending(fields[width - 2]));
  }
  return worst;
}

void run_plan(std::string_view input) {
  std::size_t line_end = input.find('\n');
  if (line_end == std::string_view::npos) return;
  std::vector<std::string> arguments = split_arguments(input.substr(0, line_end));
  // Nothing outside the scratch directory is read or written.
  for (const std::string& argument : arguments) {
    if (argument.find_first_of("/\\") != std::string::npos || argument.starts_with("..")) return;
  }
  case_run_plan plan = plan_run(input.substr(line_end + 1));
  std::string curve = plan.console_input.substr(0, plan.console_input.find('\n'));
  std::string semicolon_table = curve;
  std::replace(curve.begin(), curve.end(), ';', '\n');
  std::replace(semicolon_table.begin(), semicolon_table.end(), '|', '\n');
  if (std::ranges::count(curve, '\n') >= static_cast<std::ptrdiff_t>(most_rows)) return;
  if (std::ranges::count(semicolon_table, '\n') >= static_cast<std::ptrdiff_t>(most_rows)) return;

  scratch().write_file(plan.data_file, plan.data);
  if (iteration_limit_as_read(scratch().file(plan.data_file)) > max_iterations) {
    if (!rewrite_iteration_limit(plan.data)) return;
    scratch().write_file(plan.data_file, plan.data);
  }
  scratch().write_file("curve.txt", curve);
  scratch().write_file("table.txt", semicolon_table);
  for (std::string& argument : arguments) {
    if (argument == "@curve") argument = "curve.txt";
    if (argument == "@table") argument = "table.txt";
    if (argument == "@blocked") {
      argument = "blocked";
      scratch().write_file("blocked.ZAV", plan.data);
      mkdir(scratch().file("blocked.SAL").c_str(), 0700);
    }
  }
  arguments.push_back(plan.data_file);
  std::vector<std::string_view> views(arguments.begin(), arguments.end());
  command_line command = parse_command_line(views);
  if (command.action == command_action::dialogue) return;  // the whole-run target's
  if (command.sweep && command.sweep->demands.size() > most_rows) return;

  scratch().enter();
  std::string output;
  int status = run_command(command, output);
  leave_scratch();

  std::vector<std::string> lines = lines_of(output);
  if (command.action != command_action::run_cases) {
    require(status == 0 || (status == 2 && output.empty()), "help, version or usage misreported");
    return;
  }
  bool one_run_per_case = !command.sweep && !command.load_curve_file;
  if (one_run_per_case) {
    require(lines.size() == command.cases.size(), "a run of cases without a line for each");
  }
  if (lines.empty()) {
    require(status == 2, "a command that ran nothing and did not fail");
    return;
  }
  bool table = !one_run_per_case && !command.json;
  int worst = table ? check_csv(lines) : command.json ? check_json(lines) : check_summary(lines);
  require(status == worst, "an exit status that is not the worst ending's");
}

}  // namespace

}  // namespace zav::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zav::fuzzing;
  const descriptor_check descriptors;
  run_plan({reinterpret_cast<const char*>(data), size});
  scratch().empty();
  require_all_units_closed();
  descriptors.verify();
  return 0;
}
