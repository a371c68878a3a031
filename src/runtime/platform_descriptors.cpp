// The descriptor calls that POSIX systems and WASI share: opening a
// descriptor, and reading, writing, cutting, closing and describing an open
// file. Where an opened descriptor may land, committing and locking differ
// between them and stay in platform_posix.cpp and platform_wasi.cpp.
#include "runtime/platform_descriptors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/platform.h"
#include "runtime/platform_failure.h"
#include "runtime/platform_read_watch.h"

namespace zav::platform {

namespace {

file_identity identity_of(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

int open_descriptor(const std::string& name, file_access access, bool create, int extra_flags,
                    system_failure& failure) {
  int flags = access == file_access::read_write ? O_RDWR
              : access == file_access::read     ? O_RDONLY
                                                : O_WRONLY;
  flags |= extra_flags | (create ? O_CREAT : 0);
  // A new file: read and write for everyone, less the user's mask.
  constexpr mode_t new_file_mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
  int descriptor;
  do {
    descriptor = ::open(name.c_str(), flags, new_file_mode);
  } while (descriptor < 0 && errno == EINTR);
  // A directory opens for reading alone; refused, as it is for writing.
  struct stat status {};
  if (descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(descriptor);
    descriptor = -1;
    errno = EISDIR;
  }
  if (descriptor < 0) fail(failure);
  return descriptor;
}

std::ptrdiff_t read_bytes(int descriptor, char* into, std::size_t most, system_failure& failure) {
  if (watch_ended(descriptor)) return 0;
  for (;;) {
    ssize_t got = ::read(descriptor, into, most);
    if (got >= 0) return watched_read(descriptor, into, got);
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

bool truncate_at_position(int descriptor, system_failure& failure) {
  off_t here = lseek(descriptor, 0, SEEK_CUR);
  if (here < 0 || ftruncate(descriptor, here) != 0) return fail(failure);
  return true;
}

bool close_file(int descriptor, system_failure& failure) {
  stop_watching(descriptor);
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

bool size_of_file(const std::string& name, std::int64_t& size) {
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  size = status.st_size;
  return true;
}

// A character device without a position, as the system or the host
// describes it.
bool is_terminal(int descriptor) { return isatty(descriptor) != 0; }

}  // namespace zav::platform
