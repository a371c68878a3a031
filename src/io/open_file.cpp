#include "io/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "io/text_scan.h"
#include "io/unit_table.h"

namespace zav {

namespace {

std::string open_failure_message(int error, const std::string& name) {
  switch (error) {
    case ENOENT:
      return "File '" + name + "' does not exist";
    case EACCES:
      return "Permission denied trying to open file '" + name + "'";
    case EEXIST:
      return "File '" + name + "' already exists";
    case EISDIR:
      return "'" + name + "' is a directory";
    default:
      return std::strerror(error);
  }
}

// Whether a unit other than the console units already holds this file:
// by the file's identity when the system can tell it, else by name.
bool connected_elsewhere(int unit_number, const std::string& name) {
  struct stat status {};
  bool identified = ::stat(name.c_str(), &status) == 0;
  bool clash = false;
  units().for_each([&](const io_unit& unit) {
    if (unit.preconnected || unit.number == unit_number) return;
    if (identified && unit.stream->has_identity()) {
      clash = clash || (unit.stream->device() == status.st_dev && unit.stream->inode() == status.st_ino);
    } else {
      clash = clash || unit.trimmed_file_name() == name;
    }
  });
  return clash;
}

struct opened_file {
  int descriptor = -1;
  unit_action action = unit_action::read_write;
};

int open_descriptor(const std::string& name, int access, open_status status) {
  int flags = access | O_CLOEXEC | (status == open_status::unknown ? O_CREAT : 0);
  int descriptor;
  do {
    descriptor = ::open(name.c_str(), flags, S_IRUSR | S_IWUSR);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

// Opens read-write, falling back to read-only when refused for lack of
// permission or a read-only medium, then to write-only when refused for
// lack of permission. A standard descriptor is never taken over.
opened_file regular_file(const std::string& name, open_status status) {
  opened_file file;
  file.descriptor = open_descriptor(name, O_RDWR, status);
  if (file.descriptor < 0 && (errno == EACCES || errno == EROFS)) {
    file.descriptor = open_descriptor(name, O_RDONLY, status);
    file.action = unit_action::read;
    if (file.descriptor < 0 && errno == EACCES) {
      file.descriptor = open_descriptor(name, O_WRONLY, status);
      file.action = unit_action::write;
    }
  }
  if (file.descriptor >= 0 && file.descriptor <= STDERR_FILENO) {
    int duplicate = fcntl(file.descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    int saved = errno;
    ::close(file.descriptor);
    errno = saved;
    file.descriptor = duplicate;
  }
  return file;
}

transfer_outcome open_failed(int unit_number, const std::string& message, bool has_error_branch,
                             const statement_location& where) {
  if (has_error_branch) return transfer_outcome::error;
  fatal_failure(where, {unit_number, {}}, message);
}

}  // namespace

transfer_outcome new_unit(int unit_number, std::string_view file_name, open_status status,
                          bool has_error_branch, const statement_location& where) {
  units().disconnect(unit_number);
  std::string name(without_trailing_spaces(file_name));
  // A NUL would cut the name short at the system's interface and open
  // another file than the one named.
  if (name.size() >= max_file_name_length || name.find('\0') != std::string::npos) {
    return open_failed(unit_number, open_failure_message(ENOENT, name), has_error_branch, where);
  }
  if (connected_elsewhere(unit_number, name)) {
    return open_failed(unit_number, "File already opened in another unit", has_error_branch,
                       where);
  }
  opened_file file = regular_file(name, status);
  if (file.descriptor < 0) {
    return open_failed(unit_number, open_failure_message(errno, name), has_error_branch, where);
  }
  auto stream = std::make_unique<file_stream>(file.descriptor, true);
  bool empty = stream->initial_length() == 0;
  auto unit = std::make_unique<io_unit>(unit_number, std::move(stream), file.action,
                                        std::string(file_name), false);
  unit->end = empty ? end_state::at_end : end_state::not_at_end;
  units().connect(std::move(unit));
  return transfer_outcome::ok;
}

}  // namespace zav
