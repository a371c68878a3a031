#include "support/program_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zav::testing {

scratch_dir::scratch_dir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zav-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch dir");
  path_ = pattern;
}

scratch_dir::~scratch_dir() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string last_line(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::size_t start = text.rfind('\n');
  return std::string(start == std::string_view::npos ? text : text.substr(start + 1));
}

run_result run_program(const std::filesystem::path& dir, std::string_view input, int as_user) {
  scratch_dir streams;
  write_file(streams / "stdin", input);
  std::string in = (streams / "stdin").string();
  std::string out = (streams / "stdout").string();
  std::string err = (streams / "stderr").string();
  pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    int descriptors[3] = {open(in.c_str(), O_RDONLY), open(out.c_str(), O_WRONLY | O_CREAT, 0600),
                          open(err.c_str(), O_WRONLY | O_CREAT, 0600)};
    for (int d = 0; d < 3; ++d) {
      if (descriptors[d] < 0 || dup2(descriptors[d], d) < 0) _exit(127);
    }
    if (as_user >= 0 && (setgid(as_user) != 0 || setuid(as_user) != 0)) _exit(127);
    execl(ZAV_BINARY, "zav", static_cast<char*>(nullptr));
    _exit(127);
  }
  int wait_status = 0;
  struct rusage usage {};
  wait4(child, &wait_status, 0, &usage);
  run_result result;
  result.peak_memory_kb = usage.ru_maxrss;
  result.console = read_file(out);
  result.errors = read_file(err);
  if (WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
  return result;
}

}  // namespace zav::testing
