#include "check/program_reading.h"

#include <algorithm>

#include "dispatch/unit_numbers.h"
#include "io/engine.h"
#include "io/statement/statement.h"
#include "runtime/fatal.h"
#include "runtime/platform.h"

namespace zav::check {

namespace {

// Keeps what the engine reads of the case file, up to most_bytes_read.
class case_bytes : public platform::read_watch {
 public:
  explicit case_bytes(program_reading& reading) : reading_(reading) {}

  void on_open(const platform::file_facts& facts) override {
    regular_file_ = facts.storage && facts.seekable;
  }
  std::size_t on_read(std::string_view bytes) override {
    std::size_t room = most_bytes_read - reading_.bytes.size();
    std::size_t given = std::min(room, bytes.size());
    reading_.bytes.append(bytes.substr(0, given));
    cut_ = cut_ || given < bytes.size();
    return given;
  }
  // The file went on beyond what is kept.
  bool cut() const { return cut_; }
  // A regular file can be read on past what the program reads without
  // taking anything from another reader, and it ends.
  bool regular_file() const { return regular_file_; }

 private:
  program_reading& reading_;
  bool regular_file_ = false;
  bool cut_ = false;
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
