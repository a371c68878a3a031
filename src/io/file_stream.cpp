/*
 * Writes and reads bytes on one file descriptor. Output gathers in a buffer when the descriptor is
 * a regular file or block device, and otherwise goes straight out; cutting and closing empty that
 * buffer first. Input passes through a separate read-ahead, refilled once it is used up.
 */
#include "io/file_stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zav {

namespace {

bool wants_buffer(const struct stat& status, int descriptor) {
  bool storage = S_ISREG(status.st_mode) || S_ISBLK(status.st_mode);
  return storage && isatty(descriptor) == 0;
}

}  // namespace

file_stream::file_stream(int descriptor, bool owns_descriptor)
    : descriptor_(descriptor), owns_descriptor_(owns_descriptor) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0) return;
  has_identity_ = true;
  device_ = status.st_dev;
  inode_ = status.st_ino;
  if (wants_buffer(status, descriptor)) output_buffer_ = std::make_unique<char[]>(file_buffer_size);
  off_t start = lseek(descriptor, 0, SEEK_CUR);
  seekable_ = start >= 0 && S_ISREG(status.st_mode);
  // The descriptor may arrive already positioned, so only what follows counts: a 100-byte file at
  // offset 40 gives 60.
  if (seekable_) initial_length_ = status.st_size - start;
}

file_stream::~file_stream() {
  if (owns_descriptor_) ::close(descriptor_);
}

bool file_stream::fail_with_errno() {
  // The first failure's text stays, so a later error does not hide it.
  if (failure_text_.empty()) failure_text_ = std::strerror(errno);
  return false;
}

bool file_stream::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return fail_with_errno();
    }
    // A write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool file_stream::commit() {
  // EINVAL and EROFS mean the descriptor does not support synchronisation, which is no loss of
  // data here.
  if (fdatasync(descriptor_) == 0 || errno == EINVAL || errno == EROFS) return true;
  return fail_with_errno();
}

bool file_stream::put(std::string_view bytes) {
  if (!buffered()) return write_all(bytes);
  // What the buffer holds goes first, also in front of a hand-over that
  // bypasses it.
  bool bypass = bytes.size() > buffer_bypass_size;
  if ((bypass || output_fill_ + bytes.size() > file_buffer_size) && !write_out()) return false;
  if (bypass) return write_all(bytes) && commit();
  std::memcpy(output_buffer_.get() + output_fill_, bytes.data(), bytes.size());
  output_fill_ += bytes.size();
  return true;
}

bool file_stream::write_out() {
  if (!buffered() || output_fill_ == 0) return true;
  std::string_view pending(output_buffer_.get(), output_fill_);
  // Emptied before the write, so after a failure close does not send the same bytes again.
  output_fill_ = 0;
  return write_all(pending) && commit();
}

bool file_stream::cut_at_current_position() {
  if (!write_out()) return false;
  if (!seekable_) return true;
  off_t here = lseek(descriptor_, 0, SEEK_CUR);
  if (here < 0 || ftruncate(descriptor_, here) != 0) return fail_with_errno();
  return true;
}

bool file_stream::fill_read_ahead() {
  read_position_ = 0;
  read_fill_ = 0;
  // A failed read is final, whereas after an end of file the next call reads again.
  if (read_failed_) return false;
  for (;;) {
    ssize_t got = ::read(descriptor_, read_ahead_, read_ahead_size);
    if (got > 0) {
      read_fill_ = static_cast<std::size_t>(got);
      return true;
    }
    if (got == 0) return false;
    if (errno == EINTR) continue;
    read_failed_ = true;
    return fail_with_errno();
  }
}

int file_stream::peek_byte() {
  if (read_position_ == read_fill_ && !fill_read_ahead()) {
    return read_failed_ ? read_failure : end_of_data;
  }
  // Unsigned, so that byte 0xFF gives 255 and not a negative value, which next_byte takes for no
  // byte.
  return static_cast<unsigned char>(read_ahead_[read_position_]);
}

int file_stream::next_byte() {
  int byte = peek_byte();
  if (byte >= 0) ++read_position_;
  return byte;
}

bool file_stream::close() {
  bool written = write_out();
  if (owns_descriptor_) {
    // Given up before the call, so that the destructor does not close the same number twice.
    owns_descriptor_ = false;
    if (::close(descriptor_) != 0 && written) return fail_with_errno();
  }
  return written;
}

}  // namespace zav
