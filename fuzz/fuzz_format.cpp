// Fuzz target: a format text walked against a list of items through the
// statement seam (start_transfer, transfer_item, finish_transfer), writing
// to a file or to the console, and reading records from a file or from the
// console input. Every statement has an error branch, so an error comes
// back as an outcome; an end of file, which no branch catches, ends the run
// through the exit hook, and the next input starts a fresh engine.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine_session.h"
#include "format_work_bound.h"
#include "io/engine.h"
#include "io/internal/format/format_parser.h"
#include "statement_script.h"

namespace zav::fuzzing {

namespace {

constexpr int file_unit = 10;
constexpr int console_input_unit = 5;
constexpr int console_output_unit = 6;
constexpr std::string_view records_file = "records";

// Limits of one input's work, all statements together (see format_work_bound.h).
constexpr std::uint64_t max_characters = 1 << 20;
constexpr std::uint64_t max_visits = 1 << 20;

const statement_location here{__FILE__, __LINE__};

// Whether the script's statements are cheap enough to run. A format that
// does not parse costs nothing: its statements stop at the parse error.
bool within_limits(const statement_script& script) {
  if (script.list_directed()) return true;
  parsed_format parsed;
  format_error error;
  if (!parse_format_into(script.format, parsed, error)) return true;
  format_work work = statement_work_bound(parsed, script.items.size(), script.longest_text());
  auto statements = static_cast<std::uint64_t>(script.statement_count());
  return work.characters <= max_characters / statements && work.visits <= max_visits / statements;
}

void run_statement(statement_script& script, int statement) {
  bool reads = script.reads(statement);
  int unit = file_unit;
  if (script.on_console()) unit = reads ? console_input_unit : console_output_unit;
  std::optional<std::string_view> format;
  if (!script.list_directed()) format = script.format;
  transfer_statement transfer = start_transfer(
      unit, reads ? transfer_direction::read : transfer_direction::write, format, true, here);
  for (script_item& item : script.items) transfer_item(transfer, item.engine_item());
  // An end of file has no branch here: it ends the run and never comes back.
  require(finish_transfer(transfer) != transfer_outcome::end,
          "a statement without an end-of-file branch returned END");
}

// Runs the script's statements and gives the run's exit status.
int run_statements(statement_script& script, int console_input) {
  engine_startup({console_input, null_output(), null_output()});
  options().negative_zero_sign = script.negative_zero_sign();
  if (!script.on_console()) {
    transfer_outcome opened = new_unit(file_unit, scratch().file(records_file), open_status::old,
                                       open_claim::shared, true, here);
    require(opened == transfer_outcome::ok, "the records file could not be opened");
  }
  for (int statement = 0; statement < script.statement_count(); ++statement) {
    run_statement(script, statement);
  }
  return engine_shutdown();
}

}  // namespace

}  // namespace zav::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zav::fuzzing;
  statement_script script = read_script({reinterpret_cast<const char*>(data), size});
  if (!within_limits(script)) return 0;

  const descriptor_check descriptors;
  scratch().write_file(records_file, script.records);
  const int console_input = memory_file(script.records);
  int status = run_statements(script, console_input);
  require(status == 0 || status == 2, "the engine ended a run with a status other than 0 or 2");
  close(console_input);
  scratch().empty();
  require_all_units_closed();
  descriptors.verify();
  return 0;
}
