// The platform layer on POSIX systems: plain system calls on descriptors.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/platform.h"
#include "runtime/platform_failure.h"

namespace zav::platform {

namespace {

// Moves a descriptor that landed on 0, 1 or 2 above them.
int above_standard_descriptors(int descriptor, system_failure& failure) {
  if (descriptor > STDERR_FILENO) return descriptor;
  int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  if (moved < 0) fail(failure);
  ::close(descriptor);
  return moved;
}

int sync_data(int descriptor) {
#if defined(__APPLE__)
  return fsync(descriptor);
#else
  return fdatasync(descriptor);
#endif
}

}  // namespace

int open_file(const std::string& name, file_access access, bool create, system_failure& failure) {
  int flags = access == file_access::read_write ? O_RDWR
              : access == file_access::read     ? O_RDONLY
                                                : O_WRONLY;
  flags |= O_CLOEXEC | (create ? O_CREAT : 0);
  int descriptor;
  do {
    descriptor = ::open(name.c_str(), flags, S_IRUSR | S_IWUSR);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) {
    fail(failure);
    return -1;
  }
  return above_standard_descriptors(descriptor, failure);
}

std::ptrdiff_t read_bytes(int descriptor, char* into, std::size_t most, system_failure& failure) {
  for (;;) {
    ssize_t got = ::read(descriptor, into, most);
    if (got >= 0) return got;
    if (errno != EINTR) {
      fail(failure);
      return -1;
    }
  }
}

bool write_bytes(int descriptor, std::string_view bytes, system_failure& failure) {
  while (!bytes.empty()) {
    ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return fail(failure);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool commit(int descriptor, system_failure& failure) {
  if (sync_data(descriptor) == 0 || errno == EINVAL || errno == EROFS) return true;
  return fail(failure);
}

bool truncate_at_position(int descriptor, system_failure& failure) {
  off_t here = lseek(descriptor, 0, SEEK_CUR);
  if (here < 0 || ftruncate(descriptor, here) != 0) return fail(failure);
  return true;
}

bool close_file(int descriptor, system_failure& failure) {
  return ::close(descriptor) == 0 || fail(failure);
}

file_facts describe(int descriptor) {
  file_facts facts;
  struct stat status {};
  if (fstat(descriptor, &status) != 0) return facts;
  facts.identified = true;
  facts.identity = {static_cast<std::uint64_t>(status.st_dev),
                    static_cast<std::uint64_t>(status.st_ino)};
  facts.storage = S_ISREG(status.st_mode) || S_ISBLK(status.st_mode);
  off_t position = S_ISREG(status.st_mode) ? lseek(descriptor, 0, SEEK_CUR) : -1;
  facts.seekable = position >= 0;
  facts.remaining = facts.seekable ? status.st_size - position : 0;
  return facts;
}

bool identify(const std::string& name, file_identity& identity) {
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0) return false;
  identity = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
  return true;
}

bool is_terminal(int descriptor) { return isatty(descriptor) != 0; }

std::string_view discarding_device() { return "/dev/null"; }

// POSIX systems pass bytes unchanged already.
void set_binary_mode(int) {}

// One kind of lock throughout: flock, which belongs to the open file (not
// to the process, as fcntl locks do), so a second descriptor on the same
// file, even in the same process, cannot take it, and closing some other
// descriptor of the file never drops it.
claim_result claim_exclusively(int descriptor) {
  int result;
  do {
    result = flock(descriptor, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return claim_result::held;
  return errno == EWOULDBLOCK ? claim_result::in_use : claim_result::unsupported;
}

}  // namespace zav::platform
