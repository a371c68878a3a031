/*
 * Repeats a record's tail and enlarges its storage, at least doubling it so that adding characters
 * one by one seldom copies the record.
 */
#include "io/internal/units/record_buffer.h"

#include <algorithm>

namespace zav {

void record_buffer::repeat_tail(std::size_t start, std::size_t times) {
  std::size_t once = size_ - start;
  // Repeating nothing writes nothing, however many times it is asked for.
  if (once == 0) return;
  // Growth inside the loop would free the characters being copied, so all the room is made first:
  // size 5, start 3, times 2 reserves 9.
  reserve(size_ + once * times);
  for (std::size_t time = 0; time < times; ++time) append(data_ + start, once);
}

void record_buffer::grow(std::size_t needed) {
  std::size_t capacity = std::max(needed, 2 * capacity_);
  auto storage = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ > 0) std::memcpy(storage.get(), data_, size_);
  storage_ = std::move(storage);
  data_ = storage_.get();
  capacity_ = capacity;
}

}  // namespace zav
