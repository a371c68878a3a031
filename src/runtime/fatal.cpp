/*
 * Ends a run at its first fatal failure: the diagnostic is built, written and kept, and then the
 * installed clean-up runs. The queries read the kept state until reset_run_ending clears it. The
 * descriptor and the clean-up outlive a reset, and nothing here is locked.
 */
#include "runtime/fatal.h"

#include <string>
#include <utility>

#include "runtime/platform.h"

namespace zav {

namespace {

constexpr std::string_view run_time_error_prefix = "Run-time error: ";

int diagnostic_descriptor = 2;
failure_cleanup installed_cleanup = nullptr;
bool run_ended = false;
std::string ending_diagnostic;
std::optional<int> ending_unit;

std::string location_line(const statement_location& where, const unit_label& unit) {
  std::string_view file = where.file;
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name stays; "src/a.f"
  // becomes "a.f".
  file = file.substr(file.rfind('/') + 1);
  std::string line = "At line " + std::to_string(where.line) + " of file ";
  line += file;
  if (unit.number > 0) {
    line += " (unit = " + std::to_string(unit.number);
    if (!unit.file_name.empty()) {
      line += ", file = '";
      line += unit.file_name;
      line += '\'';
    }
    line += ')';
  }
  return line + '\n';
}

// A diagnostic that cannot be written has nowhere left to be reported.
void write_to_standard_error(std::string_view text) {
  if (diagnostic_descriptor < 0) return;
  platform::system_failure ignored;
  platform::write_bytes(diagnostic_descriptor, text, ignored);
}

}  // namespace

void set_diagnostic_descriptor(int descriptor) { diagnostic_descriptor = descriptor; }

void set_failure_cleanup(failure_cleanup cleanup) { installed_cleanup = cleanup; }

void fatal_failure(const statement_location& where, const unit_label& unit,
                   std::string_view message) {
  // The first failure ends the run; nothing after it is reported.
  if (run_ended) return;
  std::string text;
  if (where.file != nullptr) text = location_line(where, unit);
  text += run_time_error_prefix;
  text += message;
  text += '\n';
  write_to_standard_error(text);
  // Set before the clean-up runs, so that a fatal failure raised inside it returns at the check
  // above instead of recursing.
  run_ended = true;
  ending_diagnostic = std::move(text);
  if (unit.number > 0) ending_unit = unit.number;
  if (installed_cleanup != nullptr) installed_cleanup();
}

bool run_has_ended() { return run_ended; }

// The view points into ending_diagnostic, so it must not be used after a reset.
std::string_view last_fatal_diagnostic() { return ending_diagnostic; }

std::optional<int> last_fatal_unit() { return ending_unit; }

void reset_run_ending() {
  run_ended = false;
  ending_diagnostic.clear();
  ending_unit.reset();
}

}  // namespace zav
