#pragma once
// The output record being assembled: characters are added at its end, and
// its storage is kept from record to record.
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "io/internal/edit/short_copy.h"

namespace zav {

class record_buffer {
 public:
  std::size_t size() const { return size_; }
  std::string_view view() const { return {data_, size_}; }
  char back() const { return data_[size_ - 1]; }
  void clear() { size_ = 0; }
  void reserve(std::size_t capacity) {
    if (capacity > capacity_) grow(capacity);
  }

  // Makes room for `count` more characters at the end and gives where they
  // go; the caller writes every one of them.
  char* extend(std::size_t count) {
    if (count > capacity_ - size_) grow(size_ + count);
    char* at = data_ + size_;
    size_ += count;
    return at;
  }
  void append(const char* text, std::size_t count) { copy_bytes(extend(count), text, count); }
  void append(std::size_t count, char c) { fill_bytes(extend(count), c, count); }
  void push_back(char c) { *extend(1) = c; }
  // Repeats the characters from `start` to the end `times` more times.
  void repeat_tail(std::size_t start, std::size_t times);

 private:
  void grow(std::size_t needed);

  std::unique_ptr<char[]> storage_;
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace zav
