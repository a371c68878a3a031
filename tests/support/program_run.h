#pragma once
// Running the built program as a process, in a directory of its own.
#include <filesystem>
#include <string>
#include <string_view>

namespace zav::testing {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class scratch_dir {
 public:
  scratch_dir();
  ~scratch_dir();
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

struct run_result {
  std::string console;  // standard output, byte for byte
  std::string errors;   // standard error
  int status = -1;      // exit status, or -1 when the process did not exit
  long peak_memory_kb = 0;  // largest resident set of the process
};

// Runs the program in `dir` with `input` on its standard input. With
// `as_user` set, a superuser first becomes that user id (and group id), so
// that file permissions bind the run.
run_result run_program(const std::filesystem::path& dir, std::string_view input,
                       int as_user = -1);

std::string read_file(const std::filesystem::path& file);
void write_file(const std::filesystem::path& file, std::string_view bytes);

// The last line of a text, without its line end.
std::string last_line(std::string_view text);

}  // namespace zav::testing
