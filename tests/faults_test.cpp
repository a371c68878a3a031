// Runs of the program against hostile files and failing devices.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/program_run.h"

namespace zav::testing {
namespace {

namespace fs = std::filesystem;

// Whether `user` may read `path`: asked of a child that has become that
// user, as the run will.
bool readable_by(int user, const std::string& path) {
  pid_t child = fork();
  if (child == 0) {
    bool readable = setgid(user) == 0 && setuid(user) == 0 && access(path.c_str(), R_OK) == 0;
    _exit(readable ? 0 : 1);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

const fs::path example_case = fs::path(ZAV_TEST_DATA) / ".." / "examples" / "EJEMPLO.ZAV";

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Output that the device refuses is never dropped: the run ends with the
// system's reason and status 2, and the console does not announce results.
TEST(Faults, ReportOnAFullDeviceEndsTheRun) {
  if (program_runs_in_sandbox()) GTEST_SKIP() << "a sandbox reaches no device through a link";
  scratch_dir work;
  fs::copy_file(example_case, work / "EJEMPLO.ZAV");
  fs::create_symlink("/dev/full", work / "EJEMPLO.SAL");
  run_result run = run_program(work.path(), "EJEMPLO\n\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(contains(last_line(run.errors), "No space left on device")) << run.errors;
  EXPECT_TRUE(contains(run.errors, "(unit = 2, file = 'EJEMPLO.SAL')")) << run.errors;
  EXPECT_FALSE(contains(run.console, "VEA RESULTADOS"));
}

// The report opens read-only and the first write to it ends the run. A
// superuser, whom permissions do not bind, runs the program as an ordinary
// user that owns the files.
TEST(Faults, ReadOnlyReportStopsAtTheFirstWrite) {
  constexpr int ordinary_user = 65534;
  bool superuser = geteuid() == 0;
  // The program itself is copied where anyone may run it; a runner of the
  // sandboxed program loads its module from the build tree, which a clone
  // in a private directory keeps from other users.
  if (superuser && program_runs_in_sandbox() && !readable_by(ordinary_user, program_under_test())) {
    GTEST_SKIP() << "the sandboxed program's module lies where another user cannot read it";
  }
  scratch_dir work;
  fs::copy_file(example_case, work / "EJEMPLO.ZAV");
  write_file(work / "EJEMPLO.SAL", "OLD REPORT\r\n");
  if (superuser) {
    fs::permissions(work.path(), fs::perms::all);
    for (const char* name : {"EJEMPLO.ZAV", "EJEMPLO.SAL"}) {
      ASSERT_EQ(chown((work / name).c_str(), ordinary_user, ordinary_user), 0);
    }
  }
  fs::permissions(work / "EJEMPLO.SAL", fs::perms::owner_read);
  run_result run = run_program(work.path(), "EJEMPLO\n\n", superuser ? ordinary_user : -1);
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(contains(last_line(run.errors), "Cannot write to file opened for READ"));
  EXPECT_EQ(read_file(work / "EJEMPLO.SAL"), "OLD REPORT\r\n");
}

// A case file the run cannot read is a case file that cannot be opened: the
// dialogue says so and writes no report, whatever the file's other rights
// (a write-only file once gave a fatal "Cannot read" and an empty report).
TEST(Faults, WriteOnlyDataFileCountsAsMissing) {
  constexpr int ordinary_user = 65534;
  bool superuser = geteuid() == 0;
  if (program_runs_in_sandbox()) GTEST_SKIP() << "the sandbox keeps no permission bits";
  scratch_dir work;
  fs::copy_file(example_case, work / "EJEMPLO.ZAV");
  if (superuser) {
    fs::permissions(work.path(), fs::perms::all);
    ASSERT_EQ(chown((work / "EJEMPLO.ZAV").c_str(), ordinary_user, ordinary_user), 0);
  }
  fs::permissions(work / "EJEMPLO.ZAV", fs::perms::owner_write);
  run_result run = run_program(work.path(), "EJEMPLO\n\n", superuser ? ordinary_user : -1);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(contains(run.console, "*** EL ARCHIVO DE DATOS NO EXISTE ***"));
  EXPECT_FALSE(fs::exists(work / "EJEMPLO.SAL"));
}

// A case through a FIFO is only read, so the run sees its end where the
// writer stops: a truncated case ends as a truncated file does, at once.
TEST(Faults, TruncatedCaseThroughAFifoEndsAtItsEnd) {
  if (program_runs_in_sandbox()) GTEST_SKIP() << "the sandbox has no FIFO";
  scratch_dir work;
  ASSERT_EQ(mkfifo((work / "EJEMPLO.ZAV").c_str(), 0600), 0);
  std::string whole = read_file(example_case);
  std::thread writer([&] {
    std::ofstream fifo(work / "EJEMPLO.ZAV", std::ios::binary);
    fifo << whole.substr(0, whole.find("COEFICIENTES"));
  });
  run_result run = run_program(work.path(), "", run_options{.arguments = {"EJEMPLO"}});
  writer.join();
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(last_line(run.errors), "Run-time error: End of file");
}

TEST(Faults, DataFileThatIsADirectoryCountsAsMissing) {
  scratch_dir work;
  fs::create_directory(work / "EJEMPLO.ZAV");
  run_result run = run_program(work.path(), "EJEMPLO\n\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(contains(run.console, "*** EL ARCHIVO DE DATOS NO EXISTE ***"));
  EXPECT_FALSE(fs::exists(work / "EJEMPLO.SAL"));
}

struct hostile_bytes {
  const char* what;
  std::string data;
  std::string console_message;
};

// NUL bytes and invalid UTF-8 are bytes like any other: free text takes
// them, a number field refuses them as a bad value.
TEST(Faults, NulBytesAndInvalidUtf8InTheDataFile) {
  std::string valid = read_file(example_case);
  std::string titles_garbled = valid;
  titles_garbled.replace(0, 3, std::string("\0\xff\xfe", 3));
  std::string general_garbled = valid;
  std::size_t general_line = general_garbled.find("       2       1");
  general_garbled[general_line + 3] = '\0';
  std::string plant_garbled = valid;
  plant_garbled.replace(plant_garbled.find("  0.0040"), 2, "\xc3\x28");
  const hostile_bytes cases[] = {
      {"titles", titles_garbled, "VEA RESULTADOS"},
      {"general data", general_garbled, "*** ERROR EN LOS DATOS GENERALES ***"},
      {"plant line", plant_garbled, "*** ERROR EN LOS DATOS DE MAQUINAS ***"},
  };
  for (const hostile_bytes& c : cases) {
    scratch_dir work;
    write_file(work / "EJEMPLO.ZAV", c.data);
    run_result run = run_program(work.path(), "EJEMPLO\n\n");
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_TRUE(contains(run.console, c.console_message)) << c.what;
  }
}

// Any byte but a NUL may stand in a name; a NUL would cut the name short at
// the system's interface, so a name holding one names no file.
TEST(Faults, NamesWithOddBytes) {
  scratch_dir work;
  std::string odd_name = "CASO\xff\xfe";
  fs::copy_file(example_case, work / (odd_name + ".ZAV"));
  run_result run = run_program(work.path(), odd_name + "\n\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(fs::exists(work / (odd_name + ".SAL")));

  fs::copy_file(example_case, work / "CASO");
  run = run_program(work.path(), std::string("CASO\0X", 6) + "\n\n");
  EXPECT_TRUE(contains(run.console, "*** EL ARCHIVO DE DATOS NO EXISTE ***"));
  EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace zav::testing
