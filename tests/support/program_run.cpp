/*
 * Runs a program as a child process whose standard streams are files, and collects its output,
 * exit status and resource use. start_program builds the command line, forks and returns a
 * running_program; finished() or wait() reaps the child once and stores its status and usage, from
 * which wait() builds the run_result. The output is read back from the streams directory, so that
 * directory must last until wait() returns. The remaining helpers handle scratch directories,
 * whole files, text and the environment's settings.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace zav::testing {

scratch_dir::scratch_dir() {
  // mkdtemp fills in the X's in place, so it needs a writable string, and the name is known only
  // afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "zav-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch dir");
  path_ = pattern;
}

scratch_dir::~scratch_dir() {
  std::error_code ignored;
  // If a test has taken away the owner's rights on the directory, remove_all could not empty it
  // without this. The error_code overloads keep the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string read_file(const std::filesystem::path& file) {
  // A file that cannot be opened reads as empty, so callers cannot tell it from an empty one.
  // Binary mode keeps the line ends as they are.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::map<std::string, std::string> files_in(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  if (!std::filesystem::exists(dir)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    files[entry.path().filename().string()] = read_file(entry.path());
  }
  return files;
}

std::string last_line(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::size_t start = text.rfind('\n');
  return std::string(start == std::string_view::npos ? text : text.substr(start + 1));
}

std::size_t count_of(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  // Moving on by one finds overlaps: "aa" occurs twice in "aaa".
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

namespace {

// A variable set to an empty string counts as unset.
std::string setting(const char* name, const char* built_in) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : built_in;
}

// The command line that starts the program: the emulator's words, if any,
// then the program.
std::vector<std::string> program_command(const std::string& program) {
  std::vector<std::string> words;
  std::istringstream emulator(emulator_command());
  for (std::string word; emulator >> word;) words.push_back(word);
  words.push_back(program.empty() ? program_under_test() : program);
  return words;
}

// A copy of the program in `dir`, which everyone may pass through: another
// user may not be able to reach the build tree (a private temporary
// directory, a home directory).
std::string copy_reachable_by_anyone(const std::string& program, const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  fs::path copy = dir / "program";
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
  // Mode 0755: the other user needs the execute bit on the directory to pass through it and on the
  // copy to run it.
  constexpr fs::perms read_and_run = fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec;
  fs::permissions(copy, read_and_run);
  fs::permissions(dir, read_and_run);
  return copy.string();
}

}  // namespace

std::string program_under_test() { return setting("ZAV_PROGRAM", ZAV_BINARY); }

std::string checker_program() { return setting("ZAV_CHECK_PROGRAM", ZAV_CHECK_BINARY); }

std::string emulator_command() { return setting("ZAV_EMULATOR", ZAV_BUILD_EMULATOR); }

std::string shell_command_of(const std::string& program) {
  return "LC_ALL= LC_MESSAGES= LANG= " + emulator_command() + " " + program;
}

bool program_runs_on_windows() { return setting("ZAV_PROGRAM_SYSTEM", "") == "windows"; }

bool program_runs_in_sandbox() { return setting("ZAV_PROGRAM_SYSTEM", "") == "wasi"; }

running_program::running_program(int process, std::filesystem::path streams_dir)
    : process_(process), streams_dir_(std::move(streams_dir)) {}

running_program::~running_program() {
  // Once reaped, the process id may belong to another process, so it must not be killed.
  if (reaped_) return;
  kill(process_, SIGKILL);
  wait();
}

void running_program::signal(int signal_number) { kill(process_, signal_number); }

namespace {

double seconds_of(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

}  // namespace

bool running_program::finished() {
  if (reaped_) return true;
  struct rusage usage {};
  // With WNOHANG, wait4 returns 0 while the process still runs. A child can be reaped only once,
  // so its status and usage are kept for a later wait().
  if (wait4(process_, &wait_status_, WNOHANG, &usage) != process_) return false;
  reaped_ = true;
  usage_ = {usage.ru_maxrss, seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime)};
  return true;
}

run_result running_program::wait() {
  if (!reaped_) {
    struct rusage usage {};
    wait4(process_, &wait_status_, 0, &usage);
    reaped_ = true;
    usage_ = {usage.ru_maxrss, seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime)};
  }
  run_result result;
  result.peak_memory_kb = usage_.peak_memory_kb;
  result.cpu_seconds = usage_.cpu_seconds;
  result.console = read_file(streams_dir_ / "stdout");
  result.errors = read_file(streams_dir_ / "stderr");
  // A process ended by a signal did not exit, so status keeps its -1.
  if (WIFEXITED(wait_status_)) result.status = WEXITSTATUS(wait_status_);
  return result;
}

running_program start_program(const std::filesystem::path& dir, std::string_view input,
                              const std::filesystem::path& streams, const run_options& options) {
  // With a file instead of a pipe, input of any size is in place before the child starts and the
  // parent never blocks feeding it.
  write_file(streams / "stdin", input);
  std::string in = (options.input_from.empty() ? streams / "stdin" : options.input_from).string();
  std::string out = (streams / "stdout").string();
  std::string err = (streams / "stderr").string();
  std::vector<std::string> command = program_command(options.program);
  // The last word is still the program here, as the arguments are added below; an emulator's words
  // before it stay.
  if (options.as_user >= 0) command.back() = copy_reachable_by_anyone(command.back(), streams);
  command.insert(command.end(), options.arguments.begin(), options.arguments.end());
  // These pointers lead into the strings of command, which must not change until the exec.
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  pid_t child = fork();
  if (child == 0) {
    // The stream files are opened after this, so a relative path would resolve from dir, not from
    // the caller's directory.
    if (chdir(dir.c_str()) != 0) _exit(127);
    int descriptors[3] = {open(in.c_str(), O_RDONLY), open(out.c_str(), O_WRONLY | O_CREAT, 0600),
                          open(err.c_str(), O_WRONLY | O_CREAT, 0600)};
    for (int d = 0; d < 3; ++d) {
      if (descriptors[d] < 0 || dup2(descriptors[d], d) < 0) _exit(127);
    }
    // The group goes first: after setuid the process has lost the right to change it. The streams
    // are already open, so the new user needs no access to them.
    if (options.as_user >= 0 && (setgid(options.as_user) != 0 || setuid(options.as_user) != 0)) {
      _exit(127);
    }
    if (options.file_size_limit >= 0) {
      struct rlimit limit {};
      limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(options.file_size_limit);
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
      std::signal(SIGXFSZ, SIG_IGN);  // kept across exec: the write fails instead
    }
    // LC_ALL and LC_MESSAGES take precedence over LANG and would hide the locale chosen below.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    if (options.locale.empty() ? unsetenv("LANG") != 0
                               : setenv("LANG", options.locale.c_str(), 1) != 0) {
      _exit(127);
    }
    execvp(arguments[0], arguments.data());
    // Reached only when execvp fails. _exit skips the exit handlers and unflushed buffers copied
    // from the parent; wait() then reports status 127.
    _exit(127);
  }
  if (child < 0) throw std::runtime_error("cannot start the program");
  return running_program(child, streams);
}

run_result run_program(const std::filesystem::path& dir, std::string_view input,
                       const run_options& options) {
  // Lives until the return, by which time wait() has copied the output into the result.
  scratch_dir streams;
  return start_program(dir, input, streams.path(), options).wait();
}

run_result run_program(const std::filesystem::path& dir, std::string_view input, int as_user) {
  return run_program(dir, input, run_options{as_user, -1, {}, {}});
}

}  // namespace zav::testing
