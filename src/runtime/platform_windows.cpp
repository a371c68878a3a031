// The platform layer on Windows, through the C runtime's descriptor calls
// and, where the runtime has none, the system's own: file identity and the
// exclusive claim.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <climits>

#include "runtime/platform.h"
#include "runtime/platform_failure.h"
#include "runtime/platform_read_watch.h"

namespace zav::platform {

namespace {

constexpr int standard_descriptors = 3;

HANDLE system_handle(int descriptor) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

file_identity identity_of(const BY_HANDLE_FILE_INFORMATION& information) {
  // The system gives the index as two 32-bit halves; widening the high one before the shift keeps
  // its bits. High 1 and low 2 give 0x100000002.
  std::uint64_t index =
      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
  return {information.dwVolumeSerialNumber, index};
}

// Moves a descriptor that landed on 0, 1 or 2 above them: the runtime
// hands out the lowest free descriptor, so the low ones are held open
// until a duplicate lands higher.
int above_standard_descriptors(int descriptor, system_failure& failure) {
  int held[standard_descriptors];
  int count = 0;
  // If 0 lands here while 1 and 2 are free, the duplicates are 1, 2 and then 3, and 3 is returned.
  // Each held number stays open, so none comes twice and three slots suffice. A failed _dup gives
  // -1, which ends the loop, and the held ones are still closed.
  while (descriptor >= 0 && descriptor < standard_descriptors) {
    held[count++] = descriptor;
    descriptor = _dup(descriptor);
    if (descriptor < 0) fail(failure);
  }
  while (count > 0) _close(held[--count]);
  return descriptor;
}

// The claim is a lock on one byte far beyond any report: Windows locks
// bar other handles from the bytes they cover, so covering the contents
// would also bar readers of the report.
constexpr DWORD claimed_offset_high = 0x40000000;

}  // namespace

int open_file(const std::string& name, file_access access, bool create, system_failure& failure) {
  int flags = access == file_access::read_write ? _O_RDWR
              : access == file_access::read     ? _O_RDONLY
                                                : _O_WRONLY;
  // Without _O_BINARY the runtime would translate line ends and take Ctrl-Z as the end of a text
  // file.
  flags |= _O_BINARY | _O_NOINHERIT | (create ? _O_CREAT : 0);
  int descriptor = _open(name.c_str(), flags, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) {
    fail(failure);
    return -1;
  }
  descriptor = above_standard_descriptors(descriptor, failure);
  // The descriptor may be -1 here when duplicating failed; start_watching then leaves the waiting
  // watch alone.
  start_watching(descriptor);
  return descriptor;
}

std::ptrdiff_t read_bytes(int descriptor, char* into, std::size_t most, system_failure& failure) {
  if (watch_ended(descriptor)) return 0;
  // _read reports its count as an int, so a request is capped at INT_MAX; a larger one simply
  // comes back short.
  int got = _read(descriptor, into, static_cast<unsigned>(most < INT_MAX ? most : INT_MAX));
  if (got < 0) fail(failure);
  // A failure's -1 passes through watched_read unchanged.
  return watched_read(descriptor, into, got);
}

bool write_bytes(int descriptor, std::string_view bytes, system_failure& failure) {
  while (!bytes.empty()) {
    // _write also counts in an int, so long texts go in pieces: 3221225472 bytes are offered as
    // 2147483647 and then 1073741825 if each piece is written whole.
    unsigned chunk = static_cast<unsigned>(bytes.size() < INT_MAX ? bytes.size() : INT_MAX);
    int written = _write(descriptor, bytes.data(), chunk);
    if (written < 0) return fail(failure);
    if (written == 0) {  // the runtime's sign of a full device
      // A return of 0 is not an error to the runtime, so errno is set by hand for fail to read.
      errno = ENOSPC;
      return fail(failure);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool commit(int descriptor, system_failure& failure) {
  if (_commit(descriptor) == 0 || errno == EINVAL || errno == EROFS) return true;
  return fail(failure);
}

bool truncate_at_position(int descriptor, system_failure& failure) {
  __int64 here = _lseeki64(descriptor, 0, SEEK_CUR);
  if (here < 0) return fail(failure);
  errno_t error = _chsize_s(descriptor, here);
  if (error == 0) return true;
  // _chsize_s returns its error code, while fail reads errno, so the code is handed over there.
  errno = error;
  return fail(failure);
}

bool close_file(int descriptor, system_failure& failure) {
  // Done while the number still belongs to this file; after _close another open could receive it.
  stop_watching(descriptor);
  return _close(descriptor) == 0 || fail(failure);
}

file_facts describe(int descriptor) {
  file_facts facts;
  struct _stati64 status {};
  if (_fstati64(descriptor, &status) != 0) return facts;
  bool regular = (status.st_mode & _S_IFMT) == _S_IFREG;
  BY_HANDLE_FILE_INFORMATION information;
  // A regular file whose information cannot be read still counts as storage, but stays
  // unidentified, so `identity` must not be compared without checking `identified`.
  if (regular && GetFileInformationByHandle(system_handle(descriptor), &information)) {
    facts.identified = true;
    facts.identity = identity_of(information);
  }
  facts.storage = regular;
  // Only regular files are asked for a position; for the rest -1 makes `seekable` false and
  // `remaining` 0. A file of 100 bytes at position 30 has 70 remaining.
  __int64 position = regular ? _lseeki64(descriptor, 0, SEEK_CUR) : -1;
  facts.seekable = position >= 0;
  facts.remaining = facts.seekable ? status.st_size - position : 0;
  return facts;
}

bool identify(const std::string& name, file_identity& identity) {
  // Access 0 asks for the file's attributes only, and full sharing keeps this short-lived handle
  // from getting in the way of other opens. FILE_FLAG_BACKUP_SEMANTICS lets a directory be opened
  // too.
  HANDLE file = CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information;
  bool known = GetFileInformationByHandle(file, &information) != 0;
  if (known) identity = identity_of(information);
  // The handle is closed whether or not the query succeeded; `identity` is left untouched when it
  // did not.
  CloseHandle(file);
  return known;
}

bool size_of_file(const std::string& name, std::int64_t& size) {
  struct _stati64 status {};
  if (_stati64(name.c_str(), &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) return false;
  size = status.st_size;
  return true;
}

bool is_terminal(int descriptor) { return _isatty(descriptor) != 0; }

void set_binary_mode(int descriptor) { _setmode(descriptor, _O_BINARY); }

claim_result claim_exclusively(int descriptor) {
  // LockFileEx takes the start of the range from this structure: the high half 0x40000000 with a
  // low half of 0 is byte 2^62. Failing immediately keeps a held claim from blocking the caller.
  // The lock belongs to the handle, so a second open of the file in this same process also gets
  // in_use.
  OVERLAPPED where{};
  where.OffsetHigh = claimed_offset_high;
  if (LockFileEx(system_handle(descriptor), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                 1, 0, &where)) {
    return claim_result::held;
  }
  // Read at once, before another system call can replace it. Errors other than the two conflicts
  // count as a file system without locks.
  DWORD error = GetLastError();
  bool held_elsewhere = error == ERROR_LOCK_VIOLATION || error == ERROR_SHARING_VIOLATION;
  return held_elsewhere ? claim_result::in_use : claim_result::unsupported;
}

}  // namespace zav::platform
