#pragma once
// A unit: a unit number connected to the console or to a file.
#include <memory>
#include <string>
#include <string_view>

#include "io/field_account.h"
#include "io/internal/format/format_cache.h"
#include "io/internal/units/file_stream.h"
#include "io/internal/units/record_buffer.h"

namespace zav {

enum class unit_action { read, write, read_write };

enum class end_state {
  not_at_end,  // an existing file with contents, not yet written
  at_end,      // empty, new, cut, or an output console
  past_end,    // an end of file was met on input
};

struct io_unit {
  io_unit(int unit_number, std::unique_ptr<file_stream> unit_stream, unit_action unit_action_,
          std::string name, bool console);

  int number;
  std::unique_ptr<file_stream> stream;
  unit_action action;
  end_state end = end_state::not_at_end;
  bool preconnected;
  // An end of file met by a read goes back to the statement as its
  // outcome instead of ending the run. The program never asks for it; a
  // reader that must know where a file ends does.
  bool end_of_file_reported = false;
  // Told about every field that a read takes; nullptr for no one.
  input_observer* observer = nullptr;
  // Input records passed over so far, and the characters of the current
  // record passed over (commas that ended a field included): where the
  // observer's fields stand.
  int records_passed = 0;
  int record_column = 0;
  // The name as given to OPEN, trailing blanks included, or "stdin",
  // "stdout", "stderr" for the console units.
  std::string file_name;
  // The output record being assembled; reused from record to record.
  record_buffer record;
  // The characters of the input field being taken; reused likewise.
  std::string field;
  format_cache formats;
  // The parsed format of a statement whose text arrives at run time and is
  // not cached; its storage is reused from statement to statement, taken
  // at once for as many nodes as the text can give. The program's own
  // statements walk their compiled formats and never use it.
  parsed_format statement_format;

  std::string_view trimmed_file_name() const;

  // Output. Each returns false when the system refused the data; the
  // reason is then in stream->failure_text().
  bool end_record();        // appends CR LF and hands the record to the stream
  bool hand_over_record();  // hands what is written without a record end
  // At the end of the first write statement on an existing file: the file
  // is cut right after what the statement wrote.
  bool cut_if_first_write();
};

}  // namespace zav
