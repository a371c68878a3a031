// What the operating system decides by its nature, and the program passes
// on as it finds it: whether names are case-sensitive, the reason the
// system gives for refusing to open a directory as a file, and whether a
// link may lead out of the run's directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program_run.h"

namespace zav::testing {
namespace {

namespace fs = std::filesystem;

const fs::path losses_400 = fs::path(ZAV_TEST_DATA) / "conformance" / "ex-losses-400";

// The name typed in lower case reaches EJEMPLO.ZAV only where names are
// not case-sensitive; the report then takes the name as typed.
TEST(PlatformDifferences, LowerCaseNameFindsTheUpperCaseFileOnlyOnWindows) {
  scratch_dir work;
  write_file(work / "EJEMPLO.ZAV", read_file(losses_400 / "input" / "EJEMPLO.ZAV"));

  run_result run = run_program(work.path(), "ejemplo\n\n");

  EXPECT_EQ(run.status, 0);
  if (program_runs_on_windows()) {
    EXPECT_NE(run.console.find("VEA RESULTADOS DEL CALCULO EN ARCHIVO...: ejemplo.SAL"),
              std::string::npos);
    // The report is the example's, its legend naming the data file as typed.
    std::string expected = read_file(losses_400 / "expected" / "files" / "EJEMPLO.SAL");
    expected.replace(expected.find("EJEMPLO.ZAV"), 11, "ejemplo.ZAV");
    EXPECT_EQ(read_file(work / "ejemplo.SAL"), expected);
  } else {
    EXPECT_NE(run.console.find("*** EL ARCHIVO DE DATOS NO EXISTE ***"), std::string::npos);
    EXPECT_FALSE(fs::exists(work / "ejemplo.SAL"));
  }
}

// A directory where the report should be: POSIX systems say what it is,
// Windows refuses the access.
TEST(PlatformDifferences, DirectoryInPlaceOfTheReportIsRefusedWithTheSystemsReason) {
  scratch_dir work;
  write_file(work / "EJEMPLO.ZAV", read_file(losses_400 / "input" / "EJEMPLO.ZAV"));
  fs::create_directory(work / "EJEMPLO.SAL");

  run_result run = run_program(work.path(), "EJEMPLO\n\n");

  EXPECT_EQ(run.status, 2);
  std::string expected = program_runs_on_windows()
                             ? "Permission denied trying to open file 'EJEMPLO.SAL'"
                             : "'EJEMPLO.SAL' is a directory";
  EXPECT_TRUE(last_line(run.errors).ends_with(expected)) << run.errors;
}

// A report that is a link to a file in another directory: the system
// follows it, a sandbox whose file system is the run's directory cannot,
// and the report counts as missing.
TEST(PlatformDifferences, ReportLinkLeadingOutOfTheDirectoryIsFollowedOutsideASandbox) {
  scratch_dir work, elsewhere;
  write_file(work / "EJEMPLO.ZAV", read_file(losses_400 / "input" / "EJEMPLO.ZAV"));
  fs::create_symlink(elsewhere / "REPORTE.SAL", work / "EJEMPLO.SAL");

  run_result run = run_program(work.path(), "EJEMPLO\n\n");

  if (program_runs_in_sandbox()) {
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(last_line(run.errors).ends_with("File 'EJEMPLO.SAL' does not exist")) << run.errors;
    EXPECT_FALSE(fs::exists(elsewhere / "REPORTE.SAL"));
  } else {
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(read_file(elsewhere / "REPORTE.SAL"),
              read_file(losses_400 / "expected" / "files" / "EJEMPLO.SAL"));
  }
}

}  // namespace
}  // namespace zav::testing
