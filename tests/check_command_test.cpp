// zav-check as a command: it opens the file zav opens for the same name,
// reads a case that never ends or comes through a FIFO once and promptly,
// and says so when it cannot write its findings.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/program_run.h"

namespace zav::testing {
namespace {

namespace fs = std::filesystem;

// The two-plant case with PD typed without its point: «     400» reads as
// 0.0400, «     500» as 0.0500, so that the value read tells which file was
// opened.
std::string case_with_demand(const char* demand) {
  return std::string("CASO\nTITULO\n       2       1      10  0.0001") + demand +
         "\nPLANTAS\n   1 50.00250.00  0.0040  8.0000500.0000\n"
         "   2 50.00350.00  0.0060  7.0000400.0000\nPERDIDAS\n  0.000100  0.000010\n"
         "  0.000010  0.000150\n";
}

run_result run_checker(const fs::path& dir, std::vector<std::string> arguments) {
  return run_program(dir, "",
                     run_options{.arguments = std::move(arguments), .program = checker_program()});
}

struct named_case {
  const char* name;  // as typed on the command line
};

void PrintTo(const named_case& c, std::ostream* os) { *os << "«" << c.name << "»"; }

class CheckerCaseName : public ::testing::TestWithParam<named_case> {};

// Both candidates exist: the name as typed (PD 0.0400) and the name with
// ".ZAV" after it (PD 0.0500). Whichever zav opens, zav-check must open
// and name the same.
TEST_P(CheckerCaseName, OpensTheFileZavOpens) {
  if (program_runs_on_windows()) GTEST_SKIP() << "names with backslashes are paths there";
  scratch_dir work;
  std::string name = GetParam().name;
  if (!name.empty() && !fs::is_directory(work / name)) {
    write_file(work / name, case_with_demand("     400"));
  }
  write_file(work / (name + ".ZAV"), case_with_demand("     500"));

  run_result program = run_program(work.path(), "", run_options{.arguments = {"--json", name}});
  nlohmann::json results = nlohmann::json::parse(program.console);
  std::string opened = results["case"];
  ASSERT_FALSE(results["input"].is_null()) << program.console;
  double demand = results["input"]["PD"];

  run_result checker = run_checker(work.path(), {name});
  EXPECT_EQ(checker.status, 1) << checker.errors;
  std::string expected_read = demand == 0.04 ? "reads as 0.0400" : "reads as 0.0500";
  EXPECT_EQ(checker.console.rfind(opened + ":3:", 0), 0u) << opened << "\n" << checker.console;
  EXPECT_NE(checker.console.find(expected_read), std::string::npos) << checker.console;
}

INSTANTIATE_TEST_SUITE_P(Names, CheckerCaseName,
                         ::testing::Values(named_case{"CASO"}, named_case{"CASO.ZAV"},
                                           named_case{"caso.txt"}, named_case{"..\\datos\\CASO"},
                                           named_case{".."}, named_case{"dir.d\\CASO"},
                                           named_case{"CASO "}, named_case{""},
                                           named_case{".oculto"}));

// A case whose lines never end, or end only after 100 MB: the checker reads
// a bounded part of it and says where it stopped, at once and in little
// memory.
TEST(CheckerReading, StopsPromptlyOnAFileWithoutEnd) {
  scratch_dir work;
  std::vector<const char*> names = {"GRANDE"};
  // The sandbox reaches no device.
  if (!program_runs_in_sandbox()) {
    fs::create_symlink("/dev/zero", work / "CERO.ZAV");
    names.push_back("CERO");
  }
  {
    std::ofstream big(work / "GRANDE.ZAV", std::ios::binary);
    std::string block(1 << 20, 'X');
    for (int megabyte = 0; megabyte < 100; ++megabyte) big << block;
  }
  for (const char* name : names) {
    auto start = std::chrono::steady_clock::now();
    run_result checked = run_checker(work.path(), {name});
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(checked.status, 1) << name << checked.errors;
    EXPECT_LT(seconds, 10.0) << name;
    EXPECT_LT(checked.peak_memory_kb, 64 * 1024) << name;
    // The longest line read is 2^20 = 1048576 characters.
    EXPECT_EQ(checked.console, std::string(name) +
                                   ".ZAV:1:1: warning: this line goes on beyond 1048576 "
                                   "characters, the longest line the program reads: the checker "
                                   "reads no further\n")
        << name;
  }
}

// A title of 23,000 characters, which the program reads whole and passes
// over, does not stop the checks of the lines after it: PD typed without
// its point is still found (0.0400, below the sum of PGMIN, 100), as in
// the same case with a short title.
TEST(CheckerReading, ChecksTheCaseAfterALongTitle) {
  scratch_dir work;
  std::string short_title = case_with_demand("     400");
  write_file(work / "CORTO.ZAV", short_title);
  write_file(work / "LARGO.ZAV", std::string(23'000, 'T') + short_title.substr(4));
  run_result expected = run_checker(work.path(), {"CORTO"});
  run_result checked = run_checker(work.path(), {"LARGO"});
  EXPECT_EQ(checked.status, 1) << checked.errors;
  ASSERT_NE(expected.console.find(":3:38: warning: `     400` in PD has no decimal point"),
            std::string::npos)
      << expected.console;
  std::string renamed = expected.console;
  for (std::size_t at; (at = renamed.find("CORTO.ZAV")) != std::string::npos;) {
    renamed.replace(at, 9, "LARGO.ZAV");
  }
  EXPECT_EQ(checked.console, renamed);
}

// The journey of a user who copies the README's template case with the
// indent that sets it apart as a block: every line starts with 4 blanks,
// so the general data line reads N blank (0), IUNIT «   3    » (3). The
// checker names the indent at the general data line; zav runs the case
// as one without plants and its summary line says so.
TEST(CheckerJourney, ReadmeCaseCopiedWithItsIndent) {
  std::string readme = read_file(fs::path(ZAV_TEST_DATA) / ".." / "README.md");
  std::size_t ruler = readme.find("    ----+----1");
  ASSERT_NE(ruler, std::string::npos);
  std::size_t start = readme.find('\n', ruler) + 1;
  std::string copied = readme.substr(start, readme.find("\n\n", start) + 1 - start);
  ASSERT_EQ(copied.rfind("    MI CASO", 0), 0u) << copied;
  scratch_dir work;
  write_file(work / "MICASO.ZAV", copied);

  run_result checked = run_checker(work.path(), {"MICASO"});
  EXPECT_EQ(checked.status, 1) << checked.errors;
  EXPECT_EQ(checked.console,
            "MICASO.ZAV:3:1: warning: this line is indented by 4 blanks: every value ends 4 "
            "columns after the last column of its field, so the program reads N as 0 instead of "
            "3 (a case without plants), IUNIT as 3 instead of 1 and 3 more; delete the 4 blanks "
            "at the start of the line; every line of the file starts with 4 blanks, as a block "
            "of text indented for display does (an example copied from a README or an e-mail): "
            "delete them on every line\n");

  run_result ran = run_program(work.path(), "", run_options{.arguments = {"MICASO"}});
  EXPECT_EQ(ran.status, 0) << ran.errors;
  EXPECT_EQ(ran.console,
            "MICASO.ZAV: normal end, no network (dispatch without losses only), no plants (N = "
            "0): nothing was dispatched, report MICASO.SAL\n");
}

// The bundled LIMITE.ZAV written into a FIFO: read once, it gets its two
// findings as from the file itself.
TEST(CheckerReading, ReadsAFifoOnce) {
  if (program_runs_in_sandbox()) GTEST_SKIP() << "the sandbox makes no FIFO";
  scratch_dir work;
  std::string text = read_file(fs::path(ZAV_TEST_DATA) / ".." / "examples" / "LIMITE.ZAV");
  write_file(work / "LIMITE.ZAV", text);
  run_result from_file = run_checker(work.path(), {"LIMITE"});
  ASSERT_EQ(mkfifo((work / "TUBO.ZAV").c_str(), 0600), 0);
  std::thread writer([&] { write_file(work / "TUBO.ZAV", text); });
  scratch_dir streams;
  running_program checker =
      start_program(work.path(), "", streams.path(),
                    run_options{.arguments = {"TUBO"}, .program = checker_program()});
  for (int tenth = 0; tenth < 100 && !checker.finished(); ++tenth) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  bool finished = checker.finished();
  if (!finished) {
    checker.signal(SIGKILL);
    std::ofstream unblock(work / "TUBO.ZAV");  // lets a writer still waiting go
  }
  writer.join();
  ASSERT_TRUE(finished) << "zav-check still reading the FIFO after 10 seconds";
  run_result from_fifo = checker.wait();
  EXPECT_EQ(from_fifo.status, 1);
  std::string expected = from_file.console;
  for (std::size_t at; (at = expected.find("LIMITE.ZAV")) != std::string::npos;) {
    expected.replace(at, 10, "TUBO.ZAV");
  }
  EXPECT_EQ(from_fifo.console, expected);
}

// Findings that cannot be written: a full device, a closed standard
// output. Status 2 and the reason on standard error.
TEST(CheckerOutput, FailsWhenItsFindingsCannotBeWritten) {
  scratch_dir work;
  write_file(work / "MAL.ZAV", case_with_demand("     400"));
  std::string checker = shell_command_of(checker_program());
  std::string in_dir = "cd '" + work.path().string() + "' && ";
  for (const char* redirection : {">/dev/full", ">&-"}) {
    std::string command = in_dir + checker + " MAL " + redirection + " 2>errors";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << redirection;
    std::string errors = read_file(work / "errors");
    EXPECT_EQ(errors.rfind("zav-check: cannot write the findings: ", 0), 0u)
        << redirection << ": " << errors;
  }
  // Without findings there is nothing to write, and nothing fails.
  write_file(work / "BIEN.ZAV", case_with_demand("   400.0"));
  int status = std::system((in_dir + checker + " BIEN >/dev/full").c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The fields the web page builds its form from: those of the case file's
// formats "(3I8, 2F8.4)", "(I4,2F6.2,3F8.4)" and "(8F10.6)", for at most 8
// plants.
TEST(CheckerLayout, GivesTheFieldsOfTheDataLines) {
  scratch_dir work;
  run_result run = run_checker(work.path(), {"--layout"});
  ASSERT_EQ(run.status, 0) << run.errors;
  nlohmann::json layout = nlohmann::json::parse(run.console);
  EXPECT_EQ(layout["max_plants"], 8);
  auto field = [](const char* name, const char* kind, int width, int decimals) {
    return nlohmann::json{{"name", name}, {"kind", kind}, {"width", width}, {"decimals", decimals}};
  };
  EXPECT_EQ(layout["general"],
            nlohmann::json::array({field("N", "int", 8, 0), field("IUNIT", "int", 8, 0),
                                   field("MAXITE", "int", 8, 0), field("TOLE", "real", 8, 4),
                                   field("PD", "real", 8, 4)}));
  EXPECT_EQ(layout["plant"],
            nlohmann::json::array({field("K", "int", 4, 0), field("PGMIN", "real", 6, 2),
                                   field("PGMAX", "real", 6, 2), field("A", "real", 8, 4),
                                   field("B", "real", 8, 4), field("C", "real", 8, 4)}));
  EXPECT_EQ(layout["loss"], field("B(I,J)", "real", 10, 6));
}

}  // namespace
}  // namespace zav::testing
