/*
 * Finds the iteration limit that a data file gives by reading the file through the engine, and
 * overwrites that field in the file's text. Each reading starts and shuts down the engine within
 * the one call. The rewrite touches only the string, so the caller must write it back to the file
 * before reading the limit again.
 */
#include "iteration_limit.h"

#include <string_view>

#include "dispatch/case_data.h"
#include "engine_session.h"
#include "io/engine.h"
#include "io/fixed_text.h"
#include "io/statement.h"

namespace zav::fuzzing {

namespace {

constexpr int data_file = 1;
constexpr std::size_t field_start = 16;  // column 17
constexpr std::size_t field_width = 8;

// The program's own first statements on the data file: two text lines,
// then the general data with its error branch.
std::int32_t read_general_data(const std::string& path) {
  if (open(data_file, path, open_status::old, open_claim::shared, true) != transfer_outcome::ok) {
    return 0;
  }
  fixed_text<80> line;
  read(data_file, "(A80)", line.span());
  read(data_file, "(A80)", line.span());
  std::int32_t N = 0, IUNIT = 0, MAXITE = 0;
  double TOLE = 0.0, PD = 0.0;
  if (read_or_error(data_file, "(3I8, 2F8.4)", N, IUNIT, MAXITE, TOLE, PD) !=
      transfer_outcome::ok) {
    return 0;
  }
  // The 0 for an N out of range passes the caller's test against max_iterations, so such a file is
  // run unchanged.
  return N >= 0 && N <= max_plants ? MAXITE : 0;
}

}  // namespace

std::int32_t iteration_limit_as_read(const std::string& path) {
  engine_startup({null_output(), null_output(), null_output()});
  std::int32_t limit = read_general_data(path);
  // A run that ended fatally read no limit worth keeping.
  if (engine_shutdown() != 0) return 0;
  return limit;
}

bool rewrite_iteration_limit(std::string& data) {
  std::size_t first_end = data.find('\n');
  std::size_t second_end =
      first_end == std::string::npos ? first_end : data.find('\n', first_end + 1);
  if (second_end == std::string::npos) return false;
  std::size_t line_start = second_end + 1;
  std::size_t line_end = std::min(data.find('\n', line_start), data.size());
  if (line_end - line_start < field_start + field_width) return false;
  std::string field = std::to_string(max_iterations);
  // Padded on the left to the field's eight columns: 300 becomes five blanks and three digits. The
  // equal width keeps TOLE and PD in their own columns.
  field.insert(0, field_width - field.size(), ' ');
  data.replace(line_start + field_start, field_width, field);
  return true;
}

}  // namespace zav::fuzzing
