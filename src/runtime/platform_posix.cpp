// The platform layer on POSIX systems: plain system calls on descriptors.
// What WASI shares with it is in platform_descriptors.cpp.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/platform.h"
#include "runtime/platform_descriptors.h"
#include "runtime/platform_failure.h"
#include "runtime/platform_read_watch.h"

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
  int descriptor = open_descriptor(name, access, create, O_CLOEXEC, failure);
  if (descriptor < 0) return -1;
  descriptor = above_standard_descriptors(descriptor, failure);
  start_watching(descriptor);
  return descriptor;
}

bool commit(int descriptor, system_failure& failure) {
  if (sync_data(descriptor) == 0 || errno == EINVAL || errno == EROFS) return true;
  return fail(failure);
}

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
