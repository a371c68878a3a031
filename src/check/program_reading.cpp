#include "check/program_reading.h"

#include <algorithm>

#include "dispatch/unit_numbers.h"
#include "io/engine.h"
#include "io/statement.h"
#include "runtime/fatal.h"
#include "runtime/platform.h"

namespace zav::check {

namespace {

// Keeps what the engine reads of the case file, each line cut to
// longest_line_kept characters, up to most_lines_read lines; gives the
// engine no line longer than longest_input_record characters (and a carriage
// return before its line feed).
class case_bytes : public platform::read_watch {
 public:
  explicit case_bytes(program_reading& reading) : reading_(reading) {}

  void on_open(const platform::file_facts& facts) override {
    regular_file_ = facts.storage && facts.seekable;
  }
  std::size_t on_read(std::string_view bytes) override {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      bool kept = lines_ < most_lines_read;
      if (bytes[at] == '\n') {
        if (kept) reading_.bytes += '\n';
        ++lines_;
        line_length_ = 0;
        continue;
      }
      if (++line_length_ > longest_input_record + 1) {
        cut_ = true;
        return at;
      }
      if (kept && line_length_ <= longest_line_kept) reading_.bytes += bytes[at];
    }
    return bytes.size();
  }
  // A line went on beyond longest_input_record characters.
  bool cut() const { return cut_; }
  // A regular file can be read on past what the program reads without
  // taking anything from another reader, and it ends.
  bool regular_file() const { return regular_file_; }

 private:
  program_reading& reading_;
  bool regular_file_ = false;
  bool cut_ = false;
  int lines_ = 0;
  std::size_t line_length_ = 0;
};

// The lines after the case, which the program never reads, as far as the
// checker reads at all.
void read_on(const program_reading& reading, const case_bytes& kept) {
  for (;;) {
    long lines = std::count(reading.bytes.begin(), reading.bytes.end(), '\n');
    if (kept.cut() || lines >= most_lines_read || engine_run_ended()) return;
    fixed_text<80> line;
    if (read(data_file, "(A80)"_format, line.span()) != transfer_outcome::ok) return;
  }
}

void read_case_file(const std::string& file, program_reading& reading) {
  case_bytes kept(reading);
  platform::watch_next_opened_file(&kept);
  transfer_outcome opened = open(data_file, file, open_status::old, open_claim::read_only, true);
  platform::watch_next_opened_file(nullptr);
  if (opened != transfer_outcome::ok) {
    reading.opened = false;
    engine_shutdown();
    return;
  }
  set_input_observer(data_file, &reading.fields);
  report_end_of_file(data_file);
  // Read without echo: no report unit is open.
  reading.result = read_case(reading.data, {.trace = &reading.trace});
  set_input_observer(data_file, nullptr);
  reading.cut = kept.cut();
  if (kept.regular_file() && reading.result != reading_result::end_of_file) read_on(reading, kept);
  if (engine_run_ended()) {
    reading.ended_by_engine = true;
    reading.diagnostic = last_fatal_diagnostic();
  }
  // The unit is closed while its bytes' keeper lives.
  engine_shutdown();
}

}  // namespace

program_reading read_as_the_program_does(const std::string& file) {
  program_reading reading;
  engine_startup();
  // The engine keeps its diagnostic instead of writing it.
  set_diagnostic_descriptor(-1);
  read_case_file(file, reading);
  set_diagnostic_descriptor(2);
  if (reading.result == reading_result::complete && !reading.ended_by_engine) {
    reading.dispatch = dispatch_as_the_program_does(reading.data);
  }
  return reading;
}

}  // namespace zav::check
