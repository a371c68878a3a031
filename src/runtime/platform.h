#pragma once
// Everything the project asks of the operating system (the engine's
// units and its fatal diagnostic, the command line's own outputs, the
// checker's reading of a case) in one small interface. Files are C library
// descriptors on every system; one implementation serves POSIX systems,
// one WASI (the system interface of WebAssembly), one Windows, and the
// POSIX and WASI ones share their descriptor calls (platform_descriptors.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zav::platform {

// Why the system refused a request, as far as the engine tells reasons
// apart; `text` is the system's own wording.
enum class failure_kind {
  no_such_file,
  permission_denied,
  read_only_medium,
  already_exists,
  is_directory,
  other,
};

struct system_failure {
  failure_kind kind = failure_kind::other;
  std::string text;
};

enum class file_access { read_write, read, write };

// Opens `name` in binary mode, not inherited by child processes. With
// `create` a missing file is made, readable and writable by everyone the
// user's file mode creation mask allows; an existing file is never
// truncated. The descriptor returned is never one
// of the standard descriptors 0, 1 and 2. Gives -1 on failure.
int open_file(const std::string& name, file_access access, bool create, system_failure& failure);

// Gives the number of bytes read, 0 at the end of the data, -1 on failure.
std::ptrdiff_t read_bytes(int descriptor, char* into, std::size_t most, system_failure& failure);
// Writes every byte, resuming after partial writes and interruptions.
bool write_bytes(int descriptor, std::string_view bytes, system_failure& failure);
// Commits what was written to the storage device. A descriptor on which
// committing has no meaning (a pipe, a read-only medium) succeeds.
bool commit(int descriptor, system_failure& failure);
// Cuts the file at the descriptor's current position.
bool truncate_at_position(int descriptor, system_failure& failure);
bool close_file(int descriptor, system_failure& failure);

// Who a file is: the same file reached by two names or descriptors has the
// same identity.
struct file_identity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  friend bool operator==(const file_identity&, const file_identity&) = default;
};

struct file_facts {
  bool identified = false;  // whether `identity` holds
  file_identity identity;
  bool storage = false;        // a regular file or a block device
  bool seekable = false;       // a regular file with a position
  std::int64_t remaining = 0;  // seekable: bytes from the position to the end
};

file_facts describe(int descriptor);
// The identity of the file a name reaches, if it exists.
bool identify(const std::string& name, file_identity& identity);

// The size in bytes of the regular file a name reaches; false when the name
// reaches none.
bool size_of_file(const std::string& name, std::int64_t& size);

bool is_terminal(int descriptor);
// Bytes pass both ways unchanged: no line-end translation.
void set_binary_mode(int descriptor);

// An exclusive claim on an open file, held until the descriptor is closed
// or the process ends, however it ends.
enum class claim_result {
  held,         // the claim is ours
  in_use,       // another process holds it
  unsupported,  // the file system keeps no such claims
};
claim_result claim_exclusively(int descriptor);

// Watches the bytes read from one file, for a reader that must see exactly
// what another part of the process reads of it, and no more than it
// allows.
class read_watch {
 public:
  // The watched file was just opened; `facts` describe it.
  virtual void on_open(const file_facts& facts) = 0;
  // `bytes` were just read from the watched file. Gives how many of them
  // the reader gets; when that is fewer, the rest are dropped and every
  // later read of the file gives the end of the data.
  virtual std::size_t on_read(std::string_view bytes) = 0;

 protected:
  ~read_watch() = default;
};

// The next file that open_file opens is watched by `watch` until it is
// closed; nullptr: none.
void watch_next_opened_file(read_watch* watch);

// The value of an environment variable, or nothing when it is not set.
const char* environment_value(const char* name);

// The loops whose progress the host may be told of, by the numbers the host
// sees: the passes of the dispatch without losses, and the iterations with
// losses.
enum class progress_phase : std::int32_t { lossless_passes = 1, loss_iterations = 2 };

// Pass or iteration `count` (from 1) of `phase` is under way. A host that
// runs the program where nothing else can look into it (a page's worker)
// is told, so that it can show how far a long run has gone; it is told of
// the counts that are powers of two and multiples of 4096 only, so that a
// loop of millions of passes makes a few thousand calls. Elsewhere this
// does nothing and costs nothing.
#if defined(__wasi__)
void tell_host_progress(progress_phase phase, std::int32_t count);
inline void tell_progress(progress_phase phase, std::int32_t count) {
  const auto n = static_cast<std::uint32_t>(count);
  if ((n & (n - 1)) == 0 || (n & 4095) == 0) tell_host_progress(phase, count);
}
#else
inline void tell_progress(progress_phase, std::int32_t) {}
#endif

}  // namespace zav::platform
