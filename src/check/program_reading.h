#pragma once
// The case file read by the program's own reading, in this process: the
// same engine, formats and field rules as a run, without the echo and with
// no report unit open; then, for a case read completely, the program's own
// dispatch of it. The file is read once: the bytes the engine reads are
// kept for the checks of the lines' text.
#include <cstddef>
#include <string>

#include "check/dispatch_run.h"
#include "check/placed_fields.h"
#include "dispatch/case_data.h"
#include "dispatch/case_reading.h"
#include "io/engine.h"

namespace zav::check {

// The most the checker reads of a case file: the most lines the program
// reads of any case (2·N + 5, N up to 8) and one more, to tell whether the
// file goes on, each of up to `longest_input_record` characters, the longest the
// program reads. A line that goes on beyond that (a line that never ends,
// a device that never does) is not read further. Of each line only the
// first `longest_line_kept` characters are kept for the checks of its
// text: a data line's fields end at column 80, and a title longer than
// that is read and passed over.
constexpr int most_lines_read = 2 * max_plants + 5 + 1;
constexpr std::size_t longest_line_kept = 1024;

struct program_reading {
  bool opened = true;  // false: the program's open of the file failed
  // The lines read, each cut to longest_line_kept characters: what the
  // program reads, and after it, of a regular file, the lines up to the
  // most a case has. `cut`: a line went on beyond longest_input_record
  // characters while the program read it.
  std::string bytes;
  bool cut = false;
  dispatch_case data;
  case_reading_trace trace;
  placed_fields_log fields;  // where the engine took each field
  reading_result result = reading_result::complete;
  // The engine ended the run (a read failed otherwise than by a bad value
  // or the end of the file): its diagnostic, as the program writes it to
  // standard error.
  bool ended_by_engine = false;
  std::string diagnostic;
  // For a case read completely: the program's dispatch of it.
  dispatch_result dispatch;
};

program_reading read_as_the_program_does(const std::string& file);

}  // namespace zav::check
