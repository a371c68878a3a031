#pragma once
// Copies and fills of a few bytes, the usual size of a literal, a field or
// its padding, done as two stores that may overlap instead of a call.
// Longer runs go to the library.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zav {

namespace short_copy {

template <std::size_t word>
inline void copy_ends(char* to, const char* from, std::size_t count) {
  char first[word];
  char last[word];
  std::memcpy(first, from, word);
  std::memcpy(last, from + count - word, word);
  std::memcpy(to, first, word);
  std::memcpy(to + count - word, last, word);
}

template <class Word>
inline void fill_ends(char* to, char c, std::size_t count) {
  const Word pattern = static_cast<Word>(0x0101010101010101ULL) * static_cast<unsigned char>(c);
  std::memcpy(to, &pattern, sizeof pattern);
  std::memcpy(to + count - sizeof pattern, &pattern, sizeof pattern);
}

}  // namespace short_copy

inline void copy_bytes(char* to, const char* from, std::size_t count) {
  if (count > 16) {
    std::memcpy(to, from, count);
  } else if (count >= 8) {
    short_copy::copy_ends<8>(to, from, count);
  } else if (count >= 4) {
    short_copy::copy_ends<4>(to, from, count);
  } else if (count > 0) {
    to[0] = from[0];
    to[count / 2] = from[count / 2];
    to[count - 1] = from[count - 1];
  }
}

inline void fill_bytes(char* to, char c, std::size_t count) {
  if (count > 16) {
    std::memset(to, c, count);
  } else if (count >= 8) {
    short_copy::fill_ends<std::uint64_t>(to, c, count);
  } else if (count >= 4) {
    short_copy::fill_ends<std::uint32_t>(to, c, count);
  } else if (count > 0) {
    to[0] = c;
    to[count / 2] = c;
    to[count - 1] = c;
  }
}

}  // namespace zav
