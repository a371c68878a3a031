#pragma once
// Reading the case data file (unit 1) into a dispatch_case; the program's
// run echoes it to the report as it goes, a checker reads it without echo.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dispatch/case_data.h"
#include "io/statement.h"

namespace zav {

// The formats of the three kinds of data line. A checker of case files
// lays out the fields of each line from these same texts.
inline constexpr compiled_text general_data_format = "(3I8, 2F8.4)"_format;
inline constexpr compiled_text plant_line_format = "(I4,2F6.2,3F8.4)"_format;
inline constexpr compiled_text loss_line_format = "(8F10.6)"_format;

// `end_of_file`: the file ended before a line the case needs, on a unit
// that reports the end of its file (the program's own unit ends the run
// instead).
enum class reading_result {
  complete,
  general_data_error,
  plant_data_error,
  loss_data_error,
  end_of_file
};

// What each plant line and loss-coefficient line gave, in reading order, for
// a caller that looks at the case file line by line. A line that could not
// be converted is recorded too, with `converted` false.
struct plant_line_values {
  bool converted = false;
  std::int32_t K = 0;  // the plant number as typed
  double PGMIN = 0.0, PGMAX = 0.0, A = 0.0, B = 0.0, C = 0.0;
};
struct loss_line_values {
  bool converted = false;
  std::array<double, max_plants> values{};  // all eight, as typed
};
struct case_reading_trace {
  std::array<std::string, 2> titles;  // the two free-text lines, without trailing blanks
  // The general data line was taken: a reading with echo has begun the
  // report.
  bool general_data_read = false;
  std::vector<plant_line_values> plant_lines;
  std::vector<loss_line_values> loss_lines;
};

// What a reading does besides filling the case.
struct reading_options {
  // Given: the titles and every plant and coefficient line, as read.
  case_reading_trace* trace = nullptr;
  // Given: the PD taken in place of the one on the general data line.
  std::optional<double> demand = std::nullopt;
  // Given: the case is echoed to the report (unit 2) as it is read, with
  // this name (ARCDAT) in the legend. A line refused or a run ended by the
  // engine leaves the echo written up to there.
  std::optional<file_name_text> echo = std::nullopt;
};

reading_result read_case(dispatch_case& data, const reading_options& options);

}  // namespace zav
