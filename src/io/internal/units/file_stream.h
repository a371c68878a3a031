#pragma once
// The operating-system side of a unit: one descriptor, its output buffer,
// its read-ahead and the first failure the system reported.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/platform.h"

namespace zav {

// Kinds of stream: console, pipe and character devices are unbuffered so
// that every record is seen at once; regular files and block devices keep
// their output in a buffer of this size.
constexpr std::size_t file_buffer_size = 8192;
// A single hand-over larger than this goes straight to the system.
constexpr std::size_t buffer_bypass_size = 4096;
// Input is read ahead in requests of at most this many bytes.
constexpr std::size_t read_ahead_size = 80;

// Result of taking a byte of input.
constexpr int end_of_data = -1;
constexpr int read_failure = -2;

class file_stream {
 public:
  // `owns_descriptor` is false for the standard descriptors, which are
  // never closed.
  file_stream(int descriptor, bool owns_descriptor);
  ~file_stream();
  file_stream(const file_stream&) = delete;
  file_stream& operator=(const file_stream&) = delete;

  bool buffered() const { return buffers_output_; }
  bool seekable() const { return facts_.seekable; }
  // Length of the file when it was connected, for a seekable stream.
  std::int64_t initial_length() const { return facts_.remaining; }
  bool has_identity() const { return facts_.identified; }
  const platform::file_identity& identity() const { return facts_.identity; }

  // Output. Each returns false when the system refused the data; the
  // reason is then in failure_text().
  bool put(std::string_view bytes);
  bool write_out();  // writes the buffer out and commits it to the device
  bool cut_at_current_position();

  // Input, byte by byte from the read-ahead.
  int next_byte();
  int peek_byte();

  // Writes out what is left and closes the descriptor if owned.
  bool close();

  // Claims the file for this process alone until the stream is closed or
  // the process ends.
  platform::claim_result claim_exclusively() { return platform::claim_exclusively(descriptor_); }

  const std::string& failure_text() const { return failure_text_; }

 private:
  bool write_all(std::string_view bytes);
  bool commit();
  bool fill_read_ahead();
  bool keep_first_failure(const platform::system_failure& failure);

  int descriptor_;
  bool owns_descriptor_;
  platform::file_facts facts_;
  bool buffers_output_ = false;
  // Made at the first output, so that a stream only read from holds none.
  std::unique_ptr<char[]> output_buffer_;
  std::size_t output_fill_ = 0;
  char read_ahead_[read_ahead_size];
  std::size_t read_position_ = 0;
  std::size_t read_fill_ = 0;
  bool read_failed_ = false;
  std::string failure_text_;
};

}  // namespace zav
