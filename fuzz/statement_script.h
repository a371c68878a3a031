#pragma once
// The input of the format target, read as a short script of statements:
//
//   byte 0        control bits (below)
//   up to LF      the format text
//   up to LF      the items: each a type letter, its value, and ";"
//                   i<integer>  4-byte integer (wraps around)
//                   d<real>     8-byte real, as the standard strtod reads it
//                   f<real>     4-byte real
//                   a<text>     character item holding exactly <text>
//                   b<count>    character item of <count> blanks
//   the rest      the input records that read statements take
//
// Control bits: 0 the first statement reads (else it writes); 1 later
// statements change direction; 2-3 the number of statements less one;
// 4 the console units instead of a file unit; 5 the list-directed form
// instead of the format; 6 the option negative_zero_sign.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/internal/statement/transfer_items.h"

namespace zav::fuzzing {

// Items are capped so that the work bound stays meaningful.
constexpr std::size_t max_items = 32;
constexpr std::size_t max_text_length = 256;

struct script_item {
  item_type type = item_type::integer4;
  std::int32_t integer = 0;
  double real8 = 0.0;
  float real4 = 0.0f;
  std::string text;

  // The engine's view of this item; it refers into the item itself.
  input_item engine_item();
};

struct statement_script {
  std::uint8_t control = 0;
  std::string format;
  std::vector<script_item> items;
  std::string records;

  int statement_count() const { return ((control >> 2) & 3) + 1; }
  bool reads(int statement) const {
    bool first_reads = (control & 1) != 0;
    bool alternate = (control & 2) != 0;
    return alternate && statement % 2 == 1 ? !first_reads : first_reads;
  }
  bool on_console() const { return (control & 16) != 0; }
  bool list_directed() const { return (control & 32) != 0; }
  bool negative_zero_sign() const { return (control & 64) != 0; }
  std::size_t longest_text() const;
};

statement_script read_script(std::string_view input);

}  // namespace zav::fuzzing
