/*
 * Turns errno into a system_failure: a kind to branch on and the C library's wording.
 */
#include "runtime/platform_failure.h"

#include <cerrno>
#include <cstring>

namespace zav::platform {

namespace {

failure_kind kind_of(int error) {
  switch (error) {
    case ENOENT:
      return failure_kind::no_such_file;
    case EACCES:
      return failure_kind::permission_denied;
    case EROFS:
      return failure_kind::read_only_medium;
    case EEXIST:
      return failure_kind::already_exists;
    case EISDIR:
      return failure_kind::is_directory;
    default:
      return failure_kind::other;
  }
}

}  // namespace

bool fail(system_failure& failure) {
  // Copied first because strerror may itself change errno; callers must likewise not disturb errno
  // before calling.
  int error = errno;
  failure = {kind_of(error), std::strerror(error)};
  return false;
}

}  // namespace zav::platform
