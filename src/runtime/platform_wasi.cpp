// The platform layer on WASI, the system interface of WebAssembly: the
// POSIX calls its C library keeps. The host (node, a browser page) decides
// what the sandbox holds; there is no descriptor duplication and no lock.
#include <unistd.h>

#include <cerrno>

#include "runtime/platform.h"
#include "runtime/platform_descriptors.h"
#include "runtime/platform_failure.h"
#include "runtime/platform_read_watch.h"

// The host's function that is told of a loop's progress (the page's
// worker, the node runner).
extern "C" __attribute__((import_module("zav"), import_name("progress"))) void zav_host_progress(
    std::int32_t phase, std::int32_t count);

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

}  // namespace

int open_file(const std::string& name, file_access access, bool create, system_failure& failure) {
  int descriptor = open_descriptor(name, access, create, 0, failure);
  if (descriptor < 0) return -1;
  descriptor = above_standard_descriptors(descriptor, failure);
  start_watching(descriptor);
  return descriptor;
}

bool commit(int descriptor, system_failure& failure) {
  if (fdatasync(descriptor) == 0 || host_cannot_commit(errno)) return true;
  return fail(failure);
}

// WASI passes bytes unchanged.
void set_binary_mode(int) {}

// WASI has no locks: the run goes on as on a file system that keeps none.
claim_result claim_exclusively(int) { return claim_result::unsupported; }

void tell_host_progress(progress_phase phase, std::int32_t count) {
  zav_host_progress(static_cast<std::int32_t>(phase), count);
}

}  // namespace zav::platform
