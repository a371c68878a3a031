/*
 * Connects unit numbers to files and writes out connected units on request. An OPEN drops the
 * number's former connection, vets the name, looks for a clash with other units, opens a
 * descriptor, wraps it in a stream, takes an exclusive claim if asked, and only then enters the
 * finished unit in the table. Failures past the first check go through one helper, which picks
 * between handing back an error and ending the run.
 */
#include "io/internal/statement/open_file.h"

#include <memory>
#include <string>

#include "io/internal/statement/statement_fault.h"
#include "io/internal/units/engine_startup.h"
#include "io/internal/units/unit_table.h"
#include "io/text_scan.h"
#include "runtime/platform.h"

namespace zav {

namespace {

std::string open_failure_message(const platform::system_failure& failure, const std::string& name) {
  switch (failure.kind) {
    case platform::failure_kind::no_such_file:
      return statement_fault_message(statement_fault::file_does_not_exist, 0, name);
    case platform::failure_kind::permission_denied:
      return statement_fault_message(statement_fault::permission_denied, 0, name);
    case platform::failure_kind::already_exists:
      return statement_fault_message(statement_fault::file_exists, 0, name);
    case platform::failure_kind::is_directory:
      return statement_fault_message(statement_fault::is_directory, 0, name);
    default:
      // Other kinds have no text of their own, so the system's wording is passed on.
      return failure.text;
  }
}

// Whether a unit other than the console units already holds this file:
// by the file's identity when the system can tell it, else by name.
bool connected_elsewhere(int unit_number, const std::string& name) {
  platform::file_identity identity;
  bool identified = platform::identify(name, identity);
  bool clash = false;
  units().for_each([&](const io_unit& unit) {
    if (unit.preconnected || unit.number == unit_number) return;
    // Identities are compared only if both sides have one; a mixed pair falls back to names,
    // trimmed on both sides.
    if (identified && unit.stream->has_identity()) {
      clash = clash || unit.stream->identity() == identity;
    } else {
      clash = clash || unit.trimmed_file_name() == name;
    }
  });
  return clash;
}

struct opened_file {
  int descriptor = -1;
  unit_action action = unit_action::read_write;
  platform::system_failure failure;
};

// Opens read-write, falling back to read-only when refused for lack of
// permission or a read-only medium, then to write-only when refused for
// lack of permission; a file only read is opened for reading alone.
opened_file regular_file(const std::string& name, open_status status, open_claim claim) {
  using platform::failure_kind;
  opened_file file;
  bool create = status == open_status::unknown;
  // Each attempt replaces descriptor and action, so the caller sees the last one tried. Example:
  // read_write refused for a read-only medium, then read succeeds, gives action read.
  auto attempt = [&](platform::file_access access, unit_action action) {
    file.descriptor = platform::open_file(name, access, create, file.failure);
    file.action = action;
    return file.descriptor >= 0;
  };
  if (claim == open_claim::read_only) {
    attempt(platform::file_access::read, unit_action::read);
    return file;
  }
  if (attempt(platform::file_access::read_write, unit_action::read_write)) return file;
  // Other refusals, such as a missing file, return at once with the first failure intact.
  failure_kind refusal = file.failure.kind;
  if (refusal != failure_kind::permission_denied && refusal != failure_kind::read_only_medium) {
    return file;
  }
  if (attempt(platform::file_access::read, unit_action::read)) return file;
  if (file.failure.kind == failure_kind::permission_denied) {
    attempt(platform::file_access::write, unit_action::write);
  }
  return file;
}

// With an error branch the message is dropped and only the outcome reports the failure.
transfer_outcome open_failed(int unit_number, const std::string& message, bool has_error_branch,
                             const statement_location& where) {
  if (has_error_branch) return transfer_outcome::error;
  fatal_failure(where, {unit_number, {}}, message);
  return transfer_outcome::fatal;
}

}  // namespace

transfer_outcome new_unit(int unit_number, std::string_view file_name, open_status status,
                          open_claim claim, bool has_error_branch,
                          const statement_location& where) {
  if (engine_run_ended()) return transfer_outcome::fatal;
  // Comes before the checks below, so an OPEN that fails still costs the number its former
  // connection.
  units().disconnect(unit_number);
  std::string name(without_trailing_spaces(file_name));
  // A NUL would cut the name short at the system's interface and open
  // another file than the one named.
  if (name.size() >= max_file_name_length || name.find('\0') != std::string::npos) {
    // A name of 259 characters passes; one of 260 is reported like a missing file.
    platform::system_failure missing{platform::failure_kind::no_such_file, {}};
    return open_failed(unit_number, open_failure_message(missing, name), has_error_branch, where);
  }
  // Must precede the opening, which may create the file: a clash then leaves nothing new behind.
  if (connected_elsewhere(unit_number, name)) {
    return open_failed(unit_number,
                       statement_fault_message(statement_fault::file_in_another_unit, unit_number),
                       has_error_branch, where);
  }
  opened_file file = regular_file(name, status, claim);
  if (file.descriptor < 0) {
    return open_failed(unit_number, open_failure_message(file.failure, name), has_error_branch,
                       where);
  }
  auto stream = std::make_unique<file_stream>(file.descriptor, true);
  // Only in_use refuses the OPEN; with any other result of the claim it goes on.
  if (claim == open_claim::exclusive &&
      stream->claim_exclusively() == platform::claim_result::in_use) {
    stream.reset();
    return open_failed(unit_number,
                       statement_fault_message(statement_fault::file_in_use, unit_number, name),
                       has_error_branch, where);
  }
  // Read before the stream is moved into the unit, after which this pointer is null.
  bool empty = stream->initial_length() == 0;
  auto unit = std::make_unique<io_unit>(unit_number, std::move(stream), file.action,
                                        std::string(file_name), false);
  // A file of length zero starts at its end.
  unit->end = empty ? end_state::at_end : end_state::not_at_end;
  units().connect(std::move(unit));
  return transfer_outcome::ok;
}

void write_out_unit(int unit_number, const statement_location& where) {
  io_unit* unit = units().find(unit_number);
  // The null test must stand before the use of the stream. An unconnected number is passed over
  // silently, as is any call after the run has ended.
  if (engine_run_ended() || unit == nullptr || unit->stream->write_out()) return;
  fatal_failure(where, {unit_number, unit->trimmed_file_name()}, unit->stream->failure_text());
}

}  // namespace zav
