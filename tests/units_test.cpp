// Units connected to real files: OPEN with its statuses and failures,
// creation and permissions, the cut after the first write statement,
// buffering until the units are closed, and the diagnostics that name a
// unit and its file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "io/engine.h"
#include "support/engine_fixture.h"
#include "support/program_run.h"

namespace zav::testing {
namespace {

namespace fs = std::filesystem;

// Opens units on files in a scratch directory and builds the exact diagnostics expected. Many
// tests run a failing statement through run_end_status, which is expected to give 2, then compare
// diagnostics() with a unit line followed by a message line.
class Units : public engine_fixture {
 protected:
  std::string path(std::string_view name) const { return (scratch_ / name).string(); }

  // With error_branch true a failed OPEN is expected to come back as transfer_outcome::error; with
  // false it is expected to end the run.
  transfer_outcome open_unit(int unit, std::string_view name, open_status status,
                             bool error_branch) {
    return new_unit(unit, name, status, open_claim::shared, error_branch, probe_location);
  }

  // The form expected when the OPEN itself fails: no file is connected to the unit yet, so only
  // its number appears. Later statements on a connected unit use the overload with the file.
  static std::string unit_line(int unit) {
    return std::string(probe_line) + " (unit = " + std::to_string(unit) + ")\n";
  }
  static std::string unit_line(int unit, std::string_view file) {
    return std::string(probe_line) + " (unit = " + std::to_string(unit) + ", file = '" +
           std::string(file) + "')\n";
  }
  static std::string message_line(std::string_view message) {
    return std::string(error_mark) + std::string(message) + "\n";
  }

  // GoogleTest builds a new fixture for each test, so tests can reuse a name such as CASO1.SAL
  // without meeting each other's files.
  scratch_dir scratch_;
};

const std::string crlf = "\r\n";

// ---- OPEN ----

TEST_F(Units, OpenOldOfAMissingFile) {
  const std::string name = path("CASO1.ZAV");
  // The same OPEN fails twice, once returning to its caller and once ending the run; neither may
  // leave a new file behind.
  EXPECT_EQ(open_unit(1, name, open_status::old, true), transfer_outcome::error);
  EXPECT_FALSE(fs::exists(name));
  EXPECT_EQ(run_end_status([&] { open_unit(1, name, open_status::old, false); }), 2);
  EXPECT_EQ(diagnostics(), unit_line(1) + message_line("File '" + name + "' does not exist"));
  EXPECT_FALSE(fs::exists(name));
}

// A new file is readable and writable by everyone the user's file mode
// creation mask allows, as editors and compilers create files.
TEST_F(Units, OpenWithoutStatusCreatesAFileAsTheMaskAllows) {
  struct mask_case {
    mode_t mask;
    std::string name;
    mode_t mode;
  };
  // The expected mode is 0666 without the mask's bits: mask 022 leaves 0644, and 077 leaves 0600.
  const mask_case cases[] = {{022, path("MASK022.SAL"), 0644},
                             {0, path("MASK000.SAL"), 0666},
                             {077, path("MASK077.SAL"), 0600}};
  for (const mask_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mask belongs to the whole process, so it is put back right after the OPEN, before an
    // assertion can leave the test.
    mode_t saved = umask(c.mask);
    transfer_outcome outcome = open_unit(2, c.name, open_status::unknown, false);
    umask(saved);
    EXPECT_EQ(outcome, transfer_outcome::ok);
    struct stat status {};
    ASSERT_EQ(stat(c.name.c_str(), &status), 0);
    // Masking with 0777 drops the file type bits that st_mode also holds.
    EXPECT_EQ(status.st_mode & 0777, c.mode);
    // Never written: left behind empty.
    engine_shutdown();
    EXPECT_EQ(fs::file_size(c.name), 0u);
    restart("");
  }
}

TEST_F(Units, TrailingBlanksAreNotPartOfTheName) {
  const std::string name = path("CASO1.SAL");
  EXPECT_EQ(open_unit(2, name + "      ", open_status::unknown, false), transfer_outcome::ok);
  EXPECT_TRUE(fs::exists(name));
  // The diagnostic names the file without them.
  std::int32_t item = 1;
  // An INTEGER item under F8.2 is a deliberate mismatch: it makes a connected unit fail, so that
  // the diagnostic includes the file name.
  EXPECT_EQ(run_end_status([&] { write_statement(2, "(F8.2)", {integer_item(item)}); }), 2);
  EXPECT_EQ(
      diagnostics(),
      unit_line(2, name) +
          message_line("Expected REAL for item 1 in formatted transfer, got INTEGER\n(F8.2)\n ^"));
}

TEST_F(Units, OpenFailures) {
  fs::create_directory(path("DIR"));
  write_file(path("TAKEN"), "OLD\n");
  // The link has a different path but leads to the same file, so comparing names alone would not
  // find the clash.
  fs::create_symlink(path("TAKEN"), path("ALIAS"));
  // Unit 1 holds TAKEN throughout, so that opening it on unit 2 has something to collide with.
  ASSERT_EQ(open_unit(1, path("TAKEN"), open_status::old, true), transfer_outcome::ok);

  struct open_case {
    std::string name;
    open_status status;
    std::string message;
  };
  const std::string directory_message =
      std::string("'").append(path("DIR")).append("' is a directory");
  const open_case cases[] = {
      {path("DIR"), open_status::old, directory_message},
      {path("DIR"), open_status::unknown, directory_message},
      {path("TAKEN"), open_status::unknown, "File already opened in another unit"},
      // Another name for the same file.
      {path("ALIAS"), open_status::old, "File already opened in another unit"},
  };
  for (const open_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(open_unit(2, c.name, c.status, true), transfer_outcome::error);
    EXPECT_EQ(run_end_status([&] { open_unit(2, c.name, c.status, false); }), 2);
    EXPECT_EQ(diagnostics(), unit_line(2) + message_line(c.message));
    // The fatal OPEN has ended the run, so the engine is started again and unit 1 reconnected;
    // otherwise the next TAKEN or ALIAS case would find the file free.
    restart("");
    ASSERT_EQ(open_unit(1, path("TAKEN"), open_status::old, true), transfer_outcome::ok);
  }
  // None of the refused OPENs may have changed the file that unit 1 holds.
  EXPECT_EQ(read_file(path("TAKEN")), "OLD\n");
}

TEST_F(Units, MayShareAFileWithAConsoleUnit) {
  // As when the console output is redirected to the report's own file.
  const std::string name = path("CASO1.SAL");
  // This descriptor stands for the redirected console. Two numbered units may not share a file, as
  // OpenFailures checks, but a numbered unit and the console may.
  int console = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(console, 0);
  restart("", console);
  EXPECT_EQ(open_unit(2, name, open_status::unknown, true), transfer_outcome::ok);
  // The engine shuts down while the console descriptor is still open; closing it first would leave
  // the engine with a dead descriptor.
  engine_shutdown();
  ::close(console);
}

TEST_F(Units, NamesOf260CharactersDoNotExist) {
  // A directory with a long name, so that the whole name reaches 259 and
  // 260 characters with a last component the system accepts.
  const std::string directory = path(std::string(200, 'D'));
  fs::create_directory(directory);
  // Length of the directory and the slash after it. If the directory has 230 characters, base is
  // 231 and the last components get 28 and 29 F's, for totals of 259 and 260.
  const std::size_t base = directory.size() + 1;
  // The subtractions below are unsigned and would wrap around if base exceeded 259. This bound
  // leaves at least 10 characters for the last component.
  ASSERT_LT(base, 250u);
  const std::string name259 = directory + "/" + std::string(259 - base, 'F');
  const std::string name260 = directory + "/" + std::string(260 - base, 'F');

  // The unknown status creates absent files in other tests, so here the length alone must cause
  // the refusal, and nothing may be created.
  EXPECT_EQ(open_unit(2, name260, open_status::unknown, true), transfer_outcome::error);
  EXPECT_FALSE(fs::exists(name260));
  EXPECT_EQ(run_end_status([&] { open_unit(2, name260, open_status::unknown, false); }), 2);
  EXPECT_EQ(diagnostics(), unit_line(2) + message_line("File '" + name260 + "' does not exist"));

  restart("");
  EXPECT_EQ(open_unit(2, name259, open_status::unknown, false), transfer_outcome::ok);
  EXPECT_TRUE(fs::exists(name259));
}

TEST_F(Units, PermissionsChooseTheUnitsAction) {
  // The superuser could open the file whatever its bits say, and the expected failures would not
  // come.
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not bind the superuser";
  const std::string name = path("CASO1.SAL");
  const std::string old = "OLD REPORT\r\n";
  // A marker for the read case: a refused read must leave the three characters as they are.
  std::string text(3, '#');
  struct permission_case {
    fs::perms permissions;
    std::function<void()> statement;
    std::string diagnostic;
  };
  const permission_case cases[] = {
      // Opened for reading only: the first write fails.
      {fs::perms::owner_read, [&] { write_statement(2, "('NEW')"); },
       unit_line(2, name) + message_line("Cannot write to file opened for READ")},
      // Opened for writing only: a read fails.
      {fs::perms::owner_write,
       [&] { read_statement(2, "(A3)", {character_item(text.data(), text.size())}); },
       unit_line(2, name) + message_line("Cannot read from file opened for WRITE")},
      // Neither: the OPEN fails.
      {fs::perms::none, [&] { open_unit(2, name, open_status::unknown, false); },
       unit_line(2) + message_line("Permission denied trying to open file '" + name + "'")},
  };
  for (const permission_case& c : cases) {
    SCOPED_TRACE(c.diagnostic);
    // Written before the permissions are narrowed; on later rounds this works because the previous
    // round gave the owner's rights back.
    write_file(name, old);
    fs::permissions(name, c.permissions);
    // With no permissions at all, the OPEN is itself the statement under test, so it is not done
    // here.
    if (c.permissions != fs::perms::none) {
      ASSERT_EQ(open_unit(2, name, open_status::unknown, false), transfer_outcome::ok);
    }
    EXPECT_EQ(run_end_status(c.statement), 2);
    EXPECT_EQ(diagnostics(), c.diagnostic);
    EXPECT_EQ(text, "###");
    // Without read permission read_file would return an empty string and the comparison below
    // would fail.
    fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write);
    // Even the refused write must not have cut the file: the old report stays whole.
    EXPECT_EQ(read_file(name), old);
    restart("");
  }
}

// ---- Writing to files ----

TEST_F(Units, FirstWriteStatementCutsAnExistingFile) {
  struct cut_case {
    std::string_view first;   // format of the first write statement
    std::string after_first;  // the file once that statement has ended
    std::string at_close;     // after a second statement and the close
  };
  // In the second format, the two leading slashes end two empty records, the last slash ends NEW,
  // and the end of the format ends one more empty record. I2 writes 7 as " 7", which gives "MORE
  // 7".
  const cut_case cases[] = {
      {"('NEW')", "NEW" + crlf, "NEW" + crlf + "MORE 7" + crlf},
      {"(//'NEW'/)", crlf + crlf + "NEW" + crlf + crlf,
       crlf + crlf + "NEW" + crlf + crlf + "MORE 7" + crlf},
      // Held open by "$": the cut comes right after the text.
      {"('NEW'$)", "NEW", "NEWMORE 7" + crlf},
  };
  for (const cut_case& c : cases) {
    SCOPED_TRACE(std::string(c.first));
    const std::string name = path("CASO1.SAL");
    // 604 bytes, far more than any case writes, so a file that was not cut would show its old
    // tail.
    write_file(name, std::string(300, 'o') + "\r\n" + std::string(300, 'p') + "\r\n");
    ASSERT_EQ(open_unit(2, name, open_status::unknown, false), transfer_outcome::ok);
    EXPECT_EQ(write_statement(2, c.first), transfer_outcome::ok);
    // Read while the unit is still open: the first statement on an existing file is expected to be
    // there already, without waiting for the close.
    EXPECT_EQ(read_file(name), c.after_first);
    std::int32_t seven = 7;
    EXPECT_EQ(write_statement(2, "('MORE',I2)", {integer_item(seven)}), transfer_outcome::ok);
    engine_shutdown();
    EXPECT_EQ(read_file(name), c.at_close);
    restart("");
  }
}

TEST_F(Units, OutputStaysBufferedUntilTheUnitIsClosed) {
  const std::string name = path("NEW.SAL");
  ASSERT_EQ(open_unit(2, name, open_status::unknown, false), transfer_outcome::ok);
  std::string expected;
  for (std::int32_t line = 1; line <= 20; ++line) {
    write_statement(2, "('LINE',I3)", {integer_item(line)});
    // I3 right-justifies the number in three columns, so one digit has two blanks before it and
    // two digits have one. With LINE and CR LF that makes 9 bytes a record, 180 in all.
    expected += "LINE" + std::string(line < 10 ? "  " : " ") + std::to_string(line) + crlf;
  }
  // 20 records of 9 bytes fit the file's buffer.
  EXPECT_EQ(read_file(name), "");
  // The shutdown closes the unit, and only then are the 20 lines expected in the file.
  engine_shutdown();
  EXPECT_EQ(read_file(name), expected);
}

TEST_F(Units, RecordsReachTheFileInTheirOrder) {
  // Records short enough for the file's buffer around records that are
  // handed over in one piece too large for it.
  const std::string name = path("NEW.SAL");
  ASSERT_EQ(open_unit(2, name, open_status::unknown, false), transfer_outcome::ok);
  const std::string long_text(5000, 'L');
  const std::string longer_text(9000, 'M');
  // Short and long records alternate. If a long one went straight to the file while FIRST still
  // waited in the buffer, the L's would come out ahead of it.
  write_statement(2, "('FIRST')");
  write_statement(2, "(A)", {character_item(long_text)});
  write_statement(2, "('SECOND')");
  write_statement(2, "(A)", {character_item(longer_text)});
  write_statement(2, "('THIRD')");
  engine_shutdown();
  EXPECT_EQ(read_file(name), "FIRST" + crlf + long_text + crlf + "SECOND" + crlf + longer_text +
                                 crlf + "THIRD" + crlf);
}

TEST_F(Units, NeverTakesOverAStandardDescriptor) {
  // With descriptor 0 free, the system would hand it to the next file.
  int saved = dup(STDIN_FILENO);
  ASSERT_GE(saved, 0);
  // Frees descriptor 0, which makes it the lowest number and so the one the system gives to the
  // next file opened.
  close(STDIN_FILENO);
  // The outcome is only stored here and asserted after standard input is restored, since a failed
  // ASSERT leaves the test at once.
  transfer_outcome outcome = open_unit(2, path("NEW.SAL"), open_status::unknown, false);
  // open returns the lowest free descriptor, so getting 0 here proves that the unit's file did not
  // keep it.
  int lowest_free = open("/dev/null", O_RDONLY);
  dup2(saved, STDIN_FILENO);
  close(saved);
  // If the probe got 0, dup2 has already replaced it, and closing it now would close the restored
  // standard input.
  if (lowest_free > STDIN_FILENO) close(lowest_free);
  ASSERT_EQ(outcome, transfer_outcome::ok);
  EXPECT_EQ(lowest_free, STDIN_FILENO);
  // The unit must still work after dup2 has overwritten descriptor 0; a file kept there would have
  // been lost.
  write_statement(2, "('X')");
  engine_shutdown();
  EXPECT_EQ(read_file(path("NEW.SAL")), "X" + crlf);
}

TEST_F(Units, FileNeverWrittenIsLeftAsItWas) {
  const std::string name = path("CASO1.SAL");
  const std::string old = "OLD REPORT\r\nSECOND LINE\r\n";
  write_file(name, old);
  ASSERT_EQ(open_unit(2, name, open_status::unknown, false), transfer_outcome::ok);
  std::string text(3, '#');
  // The unit is read but never written. The cut belongs to the first write statement, so neither
  // the OPEN, this read nor the close may change the file.
  EXPECT_EQ(read_statement(2, "(A3)", {character_item(text.data(), text.size())}),
            transfer_outcome::ok);
  EXPECT_EQ(text, "OLD");
  engine_shutdown();
  EXPECT_EQ(read_file(name), old);
}

TEST_F(Units, AFatalFailureStillWritesOutEarlierStatements) {
  const std::string name = path("NEW.SAL");
  ASSERT_EQ(open_unit(2, name, open_status::unknown, false), transfer_outcome::ok);
  write_statement(2, "('ONE')");
  write_statement(2, "('TWO')");
  double real = 1.0;
  // A REAL item under I2 fails on unit 6, not on the file's unit, and ends the run.
  EXPECT_EQ(run_end_status([&] { write_statement(6, "(I2)", {real_item(real)}); }), 2);
  diagnostics();
  // There is no engine_shutdown before this: the fatal end itself must have written out both
  // records held for unit 2.
  EXPECT_EQ(read_file(name), "ONE" + crlf + "TWO" + crlf);
}

TEST_F(Units, EndOfFileOnAFileUnitNamesTheFile) {
  const std::string name = path("CASO1.ZAV");
  write_file(name, "TITLE\n");
  // The three blanks after the name must not show up in the diagnostic below.
  ASSERT_EQ(open_unit(1, name + "   ", open_status::old, true), transfer_outcome::ok);
  std::string line(80, '#');
  // Takes the only record, and takes it successfully although TITLE is far shorter than the 80
  // characters asked for. The second read then meets the end of the file.
  EXPECT_EQ(read_statement(1, "(A80)", {character_item(line.data(), line.size())}),
            transfer_outcome::ok);
  EXPECT_EQ(run_end_status(
                [&] { read_statement(1, "(A80)", {character_item(line.data(), line.size())}); }),
            2);
  EXPECT_EQ(diagnostics(), unit_line(1, name) + message_line("End of file"));
}

}  // namespace
}  // namespace zav::testing
