/*
 * Gives the fuzz targets their files and descriptors, and aborts when a check or a needed system
 * call fails. The scratch directory, the starting directory and the /dev/null descriptor are made
 * at first use and last for the process. A descriptor_check made before the run creates them
 * early; enter and leave_scratch then bracket the run, and emptying the directory and the two
 * checks follow it.
 */
#include "engine_session.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "io/internal/units/unit_table.h"

namespace zav::fuzzing {

namespace {

[[noreturn]] void system_failure(const char* what) {
  std::fprintf(stderr, "fuzz harness: %s: %s\n", what, std::strerror(errno));
  std::abort();
}

// Gathers every name before returning, so that empty() deletes only after the listing is closed.
std::vector<std::string> entries_of(const std::string& directory) {
  std::vector<std::string> names;
  DIR* listing = opendir(directory.c_str());
  if (listing == nullptr) system_failure("cannot list the scratch directory");
  while (const dirent* entry = readdir(listing)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  closedir(listing);
  return names;
}

const std::string& starting_directory() {
  static const std::string directory = [] {
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer) == nullptr) system_failure("getcwd");
    return std::string(buffer);
  }();
  return directory;
}

void write_all(int descriptor, std::string_view bytes) {
  // A write may take only part of the bytes; the rest go round again, and a call cut short by a
  // signal is repeated.
  while (!bytes.empty()) {
    ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) system_failure("write");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

void report_fault(std::string_view what) {
  std::fprintf(stderr, "fuzz harness: FAULT: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

void require_all_units_closed() {
  int connected = 0;
  units().for_each([&](const io_unit&) { ++connected; });
  require(connected == 0, "a run left a unit connected");
}

scratch_directory::scratch_directory() {
  // The first call fixes the directory that leave_scratch returns to, so it must come before any
  // chdir.
  starting_directory();
  // mkdtemp overwrites the six X's in place, hence a writable array and not a pointer to a
  // literal.
  char pattern[] = "/dev/shm/zav-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr) system_failure("mkdtemp");
  path_ = pattern;
}

scratch_directory::~scratch_directory() {
  empty();
  rmdir(path_.c_str());
}

std::string scratch_directory::file(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

void scratch_directory::write_file(std::string_view name, std::string_view contents) const {
  int descriptor = ::open(file(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (descriptor < 0) system_failure("cannot create a scratch file");
  write_all(descriptor, contents);
  ::close(descriptor);
}

void scratch_directory::empty() const {
  for (const std::string& name : entries_of(path_)) {
    if (unlink(file(name).c_str()) != 0) rmdir(file(name).c_str());  // a directory a test made
  }
}

void scratch_directory::enter() const {
  if (chdir(path_.c_str()) != 0) system_failure("chdir to the scratch directory");
}

const scratch_directory& scratch() {
  static const scratch_directory directory;
  return directory;
}

void leave_scratch() {
  if (chdir(starting_directory().c_str()) != 0) system_failure("chdir back");
}

int memory_file(std::string_view bytes) {
  int descriptor = memfd_create("zav-fuzz-input", MFD_CLOEXEC);
  if (descriptor < 0) system_failure("memfd_create");
  write_all(descriptor, bytes);
  // Writing left the offset at the end, where a reader would find nothing.
  if (lseek(descriptor, 0, SEEK_SET) != 0) system_failure("lseek");
  return descriptor;
}

int null_output() {
  static const int descriptor = [] {
    int opened = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (opened < 0) system_failure("open /dev/null");
    return opened;
  }();
  return descriptor;
}

namespace {

int lowest_free_descriptor() {
  // open gives the lowest unused number, so opening and closing a probe tells which it is.
  int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (probe < 0) system_failure("open /dev/null");
  ::close(probe);
  return probe;
}

}  // namespace

descriptor_check::descriptor_check() {
  // A lasting descriptor first opened during the run would look like a leak: with 3 free,
  // null_output would take it and verify would then get 4.
  null_output();
  scratch();
  lowest_free_ = lowest_free_descriptor();
}

void descriptor_check::verify() const {
  require(lowest_free_descriptor() == lowest_free_, "a run left a descriptor open");
}

}  // namespace zav::fuzzing
