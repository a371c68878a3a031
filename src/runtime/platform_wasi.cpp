// The platform layer on WASI, the system interface of WebAssembly: the
// POSIX calls its C library keeps. The host (node, a browser page) decides
// what the sandbox holds; there is no descriptor duplication and no lock.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/platform.h"
#include "runtime/platform_failure.h"

namespace zav::platform {

namespace {

// The host keeps descriptors 0, 1 and 2 for the standard streams, so an
// opened file lands above them; WASI cannot move one that did not, so such
// a file is refused rather than let a unit take over a standard stream.
int above_standard_descriptors(int descriptor, system_failure& failure) {
  if (descriptor > STDERR_FILENO) return descriptor;
  ::close(descriptor);
  errno = EMFILE;
  fail(failure);
  return -1;
}

// A host that keeps no storage of its own (a page's memory) or refuses the
// request on this kind of file has nothing to commit.
bool host_cannot_commit(int error) {
  return error == EINVAL || error == EROFS || error == ENOTSUP || error == ENOSYS ||
         error == ENOTCAPABLE;
}

file_identity identity_of(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

int open_file(const std::string& name, file_access access, bool create, system_failure& failure) {
  int flags = access == file_access::read_write ? O_RDWR
              : access == file_access::read     ? O_RDONLY
                                                : O_WRONLY;
  flags |= create ? O_CREAT : 0;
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
  if (fdatasync(descriptor) == 0 || host_cannot_commit(errno)) return true;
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
  facts.identity = identity_of(status);
  facts.storage = S_ISREG(status.st_mode) || S_ISBLK(status.st_mode);
  off_t position = S_ISREG(status.st_mode) ? lseek(descriptor, 0, SEEK_CUR) : -1;
  facts.seekable = position >= 0;
  facts.remaining = facts.seekable ? status.st_size - position : 0;
  return facts;
}

bool identify(const std::string& name, file_identity& identity) {
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0) return false;
  identity = identity_of(status);
  return true;
}

// A character device without a position, as the host describes it.
bool is_terminal(int descriptor) { return isatty(descriptor) != 0; }

// Reachable only where the host gives the sandbox the system's /dev.
std::string_view discarding_device() { return "/dev/null"; }

// WASI passes bytes unchanged.
void set_binary_mode(int) {}

// WASI has no locks: the run goes on as on a file system that keeps none.
claim_result claim_exclusively(int) { return claim_result::unsupported; }

}  // namespace zav::platform
