/*
 * Carries bytes between a unit and its descriptor. Output to storage collects in a buffer that is
 * written and committed when it fills, before a cut and at close; other output goes straight
 * through. Input is served byte by byte from a small read-ahead. Both sides keep the first failure
 * text, which later failures do not replace.
 */
#include "io/internal/units/file_stream.h"

#include <cstring>

namespace zav {

file_stream::file_stream(int descriptor, bool owns_descriptor)
    : descriptor_(descriptor),
      owns_descriptor_(owns_descriptor),
      facts_(platform::describe(descriptor)),
      buffers_output_(facts_.storage && !platform::is_terminal(descriptor)) {}

// Pending output is not written here; close() has to come first for that.
file_stream::~file_stream() {
  platform::system_failure ignored;
  if (owns_descriptor_) platform::close_file(descriptor_, ignored);
}

// Returns false so that callers can chain it after a failed call with ||.
bool file_stream::keep_first_failure(const platform::system_failure& failure) {
  if (failure_text_.empty()) failure_text_ = failure.text;
  return false;
}

bool file_stream::write_all(std::string_view bytes) {
  platform::system_failure failure;
  return platform::write_bytes(descriptor_, bytes, failure) || keep_first_failure(failure);
}

bool file_stream::commit() {
  platform::system_failure failure;
  return platform::commit(descriptor_, failure) || keep_first_failure(failure);
}

bool file_stream::put(std::string_view bytes) {
  if (!buffered()) return write_all(bytes);
  // What the buffer holds goes first, also in front of a hand-over that
  // bypasses it.
  bool bypass = bytes.size() > buffer_bypass_size;
  // With 8000 bytes held, 200 more would make 8200, over 8192, so the buffer is emptied first; 192
  // more would still fit. A piece of 5000 bytes exceeds 4096 and also empties it, which keeps the
  // bytes in order.
  if ((bypass || output_fill_ + bytes.size() > file_buffer_size) && !write_out()) return false;
  if (bypass) return write_all(bytes) && commit();
  if (!output_buffer_) output_buffer_ = std::make_unique_for_overwrite<char[]>(file_buffer_size);
  std::memcpy(output_buffer_.get() + output_fill_, bytes.data(), bytes.size());
  output_fill_ += bytes.size();
  return true;
}

bool file_stream::write_out() {
  if (!buffered() || output_fill_ == 0) return true;
  std::string_view pending(output_buffer_.get(), output_fill_);
  // Reset before the write, so refused bytes are not sent again by a later call.
  output_fill_ = 0;
  return write_all(pending) && commit();
}

bool file_stream::cut_at_current_position() {
  // Buffered bytes must reach the file first, or the descriptor's position would lie before them
  // and the cut would fall too early.
  if (!write_out()) return false;
  if (!seekable()) return true;
  platform::system_failure failure;
  return platform::truncate_at_position(descriptor_, failure) || keep_first_failure(failure);
}

bool file_stream::fill_read_ahead() {
  read_position_ = 0;
  read_fill_ = 0;
  // A failed read is remembered and not tried again, whereas at end of data the next call asks the
  // system anew.
  if (read_failed_) return false;
  platform::system_failure failure;
  std::ptrdiff_t got = platform::read_bytes(descriptor_, read_ahead_, read_ahead_size, failure);
  if (got > 0) {
    read_fill_ = static_cast<std::size_t>(got);
    return true;
  }
  if (got == 0) return false;
  read_failed_ = true;
  return keep_first_failure(failure);
}

int file_stream::peek_byte() {
  if (read_position_ == read_fill_ && !fill_read_ahead()) {
    return read_failed_ ? read_failure : end_of_data;
  }
  // The cast keeps byte 0xFF at 255; as a signed char it would be -1, the value of end_of_data.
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
    // Given up before closing, so neither a second close() nor the destructor closes the
    // descriptor again.
    owns_descriptor_ = false;
    platform::system_failure failure;
    if (!platform::close_file(descriptor_, failure) && written) return keep_first_failure(failure);
  }
  return written;
}

}  // namespace zav
