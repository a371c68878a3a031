// How a failed statement ends: the outcome handed back through an error
// branch, or the fatal diagnostic and exit status 2; the first failure of a
// statement standing; the checks made when a statement starts; and output
// the operating system refuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "io/engine.h"
#include "io/internal/statement/transfer_access.h"
#include "io/internal/statement/transfer_failure.h"
#include "io/internal/units/unit_table.h"
#include "support/engine_fixture.h"
#include "support/program_run.h"

namespace zav::testing {
namespace {

using Failures = engine_fixture;

std::string message_line(std::string_view message) {
  return std::string(error_mark) + std::string(message) + "\n";
}

TEST_F(Failures, FirstErrorOfAStatementStands) {
  restart("12\n");
  transfer_statement transfer =
      start_transfer(5, transfer_direction::read, "(I2)", true, probe_location);
  data_transfer& state = transfer_access::state(transfer);
  raise_failure(state, failure_family::error, "Bad value during integer read");
  // An end of file would end the run; after the error it is ignored.
  EXPECT_FALSE(run_end_status([&] {
    raise_failure(state, failure_family::end_of_file, "End of file");
    raise_failure(state, failure_family::error, "another error");
  }));
  EXPECT_EQ(state.outcome, transfer_outcome::error);
  // The items of a failed statement do nothing.
  std::int32_t item = -7;
  transfer_item(transfer, integer_item(item));
  EXPECT_EQ(item, -7);
  EXPECT_EQ(finish_transfer(transfer), transfer_outcome::error);
  // Nothing was read: the record is still there for the next statement.
  EXPECT_EQ(read_statement(5, "(I2)", {integer_item(item)}), transfer_outcome::ok);
  EXPECT_EQ(item, 12);
}

TEST_F(Failures, StatementNotAllowedByTheUnitsAction) {
  struct action_case {
    int unit;
    transfer_direction direction;
    std::string location;
    std::string message;
  };
  const action_case cases[] = {
      {5, transfer_direction::write, " (unit = 5, file = 'stdin')",
       "Cannot write to file opened for READ"},
      {6, transfer_direction::read, " (unit = 6, file = 'stdout')",
       "Cannot read from file opened for WRITE"},
      // Unit 0 is named by the bare form of the location.
      {0, transfer_direction::read, "", "Cannot read from file opened for WRITE"},
  };
  for (const action_case& c : cases) {
    SCOPED_TRACE(c.message + c.location);
    restart("ABC\n");
    std::string text(3, '#');
    auto statement = [&](bool error_branch) {
      transfer_statement transfer =
          start_transfer(c.unit, c.direction, "(A3)", error_branch, probe_location);
      transfer_item(transfer, character_item(text.data(), text.size()));
      return finish_transfer(transfer);
    };
    EXPECT_EQ(statement(true), transfer_outcome::error);
    EXPECT_EQ(text, "###");
    EXPECT_EQ(run_end_status([&] { statement(false); }), 2);
    EXPECT_EQ(diagnostics(), std::string(probe_line) + c.location + "\n" + message_line(c.message));
    EXPECT_EQ(console_output(), "");
  }
}

TEST_F(Failures, UnitPastItsEnd) {
  // Only an end of file met on input puts a unit past its end, and that
  // always ends the run; the state is set here directly.
  restart("ABC\n");
  units().find(5)->end = end_state::past_end;
  std::string text(3, '#');
  // An error, which an error branch catches.
  EXPECT_EQ(read_statement(5, "(A3)", {character_item(text.data(), text.size())}, true),
            transfer_outcome::error);
  EXPECT_EQ(text, "###");
  EXPECT_EQ(run_end_status(
                [&] { read_statement(5, "(A3)", {character_item(text.data(), text.size())}); }),
            2);
  EXPECT_EQ(diagnostics(), std::string(probe_line) + " (unit = 5, file = 'stdin')\n" +
                               message_line("Sequential READ or WRITE not allowed after EOF "
                                            "marker, possibly use REWIND or BACKSPACE"));
}

TEST_F(Failures, InputStatementRefusesAReadOnlyItem) {
  restart("42\n");
  const std::int32_t constant = 7;
  transfer_statement transfer =
      start_transfer(5, transfer_direction::read, "(I2)", true, probe_location);
  transfer_item(transfer, integer_item(constant));
  EXPECT_EQ(finish_transfer(transfer), transfer_outcome::error);
  EXPECT_EQ(constant, 7);
  EXPECT_EQ(run_end_status([&] {
              transfer_statement fatal =
                  start_transfer(5, transfer_direction::read, "(I2)", false, probe_location);
              transfer_item(fatal, integer_item(constant));
            }),
            2);
  EXPECT_EQ(diagnostics(), std::string(probe_line) + " (unit = 5, file = 'stdin')\n" +
                               message_line("Read-only item in input statement"));
}

TEST_F(Failures, BareLocationForUnitZeroAndNegativeUnits) {
  double real = 2.0;
  EXPECT_EQ(run_end_status([&] { write_statement(0, "(I2)", {real_item(real)}); }), 2);
  EXPECT_EQ(
      diagnostics(),
      std::string(probe_line) + "\n" +
          message_line("Expected INTEGER for item 1 in formatted transfer, got REAL\n(I2)\n ^"));
  restart("");
  EXPECT_EQ(run_end_status([&] { write_statement(-3, "('X')"); }), 2);
  std::string written = diagnostics();
  EXPECT_EQ(written.substr(0, probe_line.size() + 1), std::string(probe_line) + "\n");
}

// ---- Output refused by the operating system ----

// The run ends with the system's own text for the reason.
TEST_F(Failures, WriteToAFullDevice) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  ASSERT_EQ(new_unit(3, "/dev/full", open_status::old, open_claim::shared, false, probe_location),
            transfer_outcome::ok);
  EXPECT_EQ(run_end_status([&] { write_statement(3, "('LOST')"); }), 2);
  EXPECT_EQ(diagnostics(), std::string(probe_line) + " (unit = 3, file = '/dev/full')\n" +
                               message_line(std::strerror(ENOSPC)));
}

TEST_F(Failures, WriteToAPipeWithoutReader) {
  struct sigaction ignore {
  }, saved{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &saved);
  for (std::string_view format : {"('LOST')", "('PROMPT: '$)"}) {
    SCOPED_TRACE(std::string(format));
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    restart("", ends[1]);
    EXPECT_EQ(run_end_status([&] { write_statement(6, format); }), 2);
    EXPECT_EQ(diagnostics(), std::string(probe_line) + " (unit = 6, file = 'stdout')\n" +
                                 message_line(std::strerror(EPIPE)));
    restart("");
    close(ends[1]);
  }
  sigaction(SIGPIPE, &saved, nullptr);
}

// A regular file refuses bytes beyond the process's file size limit. The
// write-out of a file's buffer is refused at the cut after the first
// statement on an existing file, and at the close of a new file.
TEST_F(Failures, FileOutputRefusedWhenItsBufferIsWrittenOut) {
  scratch_dir scratch;
  const std::string name = (scratch / "CASO1.SAL").string();
  struct sigaction ignore {
  }, saved_action{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &saved_action);
  struct rlimit saved_limit {};
  getrlimit(RLIMIT_FSIZE, &saved_limit);
  struct rlimit small_limit = saved_limit;
  small_limit.rlim_cur = 16;

  for (bool existing : {true, false}) {
    SCOPED_TRACE(existing ? "cut of an existing file" : "close of a new file");
    std::filesystem::remove(name);
    if (existing) write_file(name, "OLD\n");
    ASSERT_EQ(new_unit(2, name, open_status::unknown, open_claim::shared, false, probe_location),
              transfer_outcome::ok);
    setrlimit(RLIMIT_FSIZE, &small_limit);
    std::optional<int> status = run_end_status([&] {
      write_statement(2, "('0123456789'/'0123456789')");
      engine_shutdown();
    });
    setrlimit(RLIMIT_FSIZE, &saved_limit);
    EXPECT_EQ(status, 2);
    // The close belongs to no statement: no location line.
    std::string location =
        existing ? std::string(probe_line) + " (unit = 2, file = '" + name + "')\n" : "";
    EXPECT_EQ(diagnostics(), location + message_line(std::strerror(EFBIG)));
    restart("");
  }
  sigaction(SIGXFSZ, &saved_action, nullptr);
}

// The texts of the engine's own failures, with the unit's number and the
// file's name put in where they stand: the messages the statements give.
TEST(StatementFaultMessages, NameTheUnitAndTheFile) {
  struct message_case {
    statement_fault fault;
    const char* expected;
  };
  const message_case cases[] = {
      {statement_fault::unit_not_connected, "Unit 7 is not connected"},
      {statement_fault::after_end_of_file,
       "Sequential READ or WRITE not allowed after EOF marker, possibly use REWIND or BACKSPACE"},
      {statement_fault::bad_integer, "Bad value during integer read"},
      {statement_fault::integer_overflow, "Value overflowed during integer read"},
      {statement_fault::bad_real, "Bad value during floating point read"},
      {statement_fault::end_of_file, "End of file"},
      {statement_fault::file_does_not_exist, "File 'CASO 1.DAT' does not exist"},
      {statement_fault::permission_denied, "Permission denied trying to open file 'CASO 1.DAT'"},
      {statement_fault::file_exists, "File 'CASO 1.DAT' already exists"},
      {statement_fault::is_directory, "'CASO 1.DAT' is a directory"},
      {statement_fault::file_in_use, "File 'CASO 1.DAT' is in use by another run"},
  };
  for (const message_case& c : cases) {
    EXPECT_EQ(statement_fault_message(c.fault, 7, "CASO 1.DAT"), c.expected);
  }
}

}  // namespace
}  // namespace zav::testing
