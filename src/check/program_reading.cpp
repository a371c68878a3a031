#include "check/program_reading.h"

#include <cstdio>

#include "dispatch/statement.h"
#include "dispatch/unit_numbers.h"
#include "io/engine.h"
#include "runtime/platform.h"
#include "runtime/process_exit.h"

namespace zav::check {

namespace {

// Thrown by the exit hook: the engine has ended the run.
struct engine_exit {
  int status;
};

[[noreturn]] void throw_engine_exit(int status) { throw engine_exit{status}; }

// A temporary file that receives the engine's diagnostic.
class diagnostic_capture {
 public:
  diagnostic_capture() : file_(std::tmpfile()) {}
  ~diagnostic_capture() {
    if (file_ != nullptr) std::fclose(file_);
  }
  diagnostic_capture(const diagnostic_capture&) = delete;
  diagnostic_capture& operator=(const diagnostic_capture&) = delete;

  int descriptor() const { return file_ != nullptr ? fileno(file_) : 2; }
  std::string text() const {
    std::string captured;
    if (file_ == nullptr) return captured;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) captured += static_cast<char>(c);
    return captured;
  }

 private:
  std::FILE* file_;
};

// The name without its directories, as the program's echo shows it.
std::string_view last_part(std::string_view file) {
  std::size_t slash = file.find_last_of("/\\");
  return slash == std::string_view::npos ? file : file.substr(slash + 1);
}

void read_case_file(const std::string& file, program_reading& reading) {
  if (open(data_file, file, open_status::old, open_claim::shared, true) != transfer_outcome::ok) {
    reading.opened = false;
    return;
  }
  open(report, platform::discarding_device(), open_status::unknown, open_claim::shared, false);
  reading.result = read_case(reading.data, file_name_text(last_part(file)), &reading.trace);
  if (reading.result == reading_result::complete) {
    reading.dispatch = dispatch_as_the_program_does(reading.data);
  }
}

}  // namespace

program_reading read_as_the_program_does(const std::string& file) {
  program_reading reading;
  diagnostic_capture capture;
  engine_startup({0, 1, capture.descriptor()});
  set_exit_hook(throw_engine_exit);
  try {
    read_case_file(file, reading);
    engine_shutdown();
  } catch (const engine_exit&) {
    reading.ended_by_engine = true;
    reading.diagnostic = capture.text();
  }
  set_exit_hook(nullptr);
  return reading;
}

}  // namespace zav::check
