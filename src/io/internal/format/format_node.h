#pragma once
// A parsed format text: its nodes in one flat sequence, in the order of the
// text. A group is followed by its elements and records where they end, so
// a walk goes through the sequence front to back and jumps only to repeat a
// group. The parsed form never changes once built; the state of a walk
// lives in a format_cursor.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

namespace zav {

enum class node_kind : std::uint8_t {
  group,        // ( list ) or n( list )
  literal_run,  // n( 'text' ... ): a group of literals only, written at once
  literal,      // 'text' or "text"
  skip,         // nX
  slash,        // /
  dollar,       // $
  int_field,    // Iw
  fixed_field,  // Fw.d
  exp_field,    // Ew.d
  text_field,   // A or Aw
  stop,         // the walk's mark of reversion: ends it when no item waits
};

constexpr int no_node = -1;

// The data descriptors are the four kinds from int_field to text_field.
constexpr bool is_data_descriptor(node_kind kind) {
  return kind >= node_kind::int_field && kind <= node_kind::text_field;
}

struct format_node {
  node_kind kind = node_kind::group;
  bool doubled_delimiter = false;  // literal: holds a doubled delimiter
  int repeat = 1;
  int source_position = 0;
  int end = 0;      // index of the first node after this one and its elements
  int text = 0;     // literal: offset of its first character
  int length = 0;   // literal: characters, a doubled delimiter counted once
  int count = 0;    // skip: positions; literal run: times its literals are written
  int width = -1;   // I, F, E, A (-1: A without a width)
  int digits = -1;  // F, E: d; I: -1
};

// The nodes of a parsed format: an array that keeps its storage when
// cleared. The parser takes room for all the nodes a text can give at once
// and makes them in place, so that its loop has no capacity check.
class node_list {
 public:
  constexpr node_list() = default;
  constexpr node_list(const node_list& other) { copy_from(other); }
  constexpr node_list(node_list&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  constexpr node_list& operator=(const node_list& other) {
    if (this != &other) {
      copy_from(other);
    }
    return *this;
  }
  constexpr node_list& operator=(node_list&& other) noexcept {
    if (this != &other) {
      release();
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
      capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
  }
  constexpr ~node_list() { release(); }

  constexpr std::size_t size() const { return size_; }
  constexpr format_node* data() { return data_; }
  constexpr const format_node* data() const { return data_; }
  constexpr format_node& operator[](std::size_t index) { return data_[index]; }
  constexpr const format_node& operator[](std::size_t index) const { return data_[index]; }
  constexpr const format_node* begin() const { return data_; }
  constexpr const format_node* end() const { return data_ + size_; }

  constexpr void clear() { size_ = 0; }
  constexpr void reserve(std::size_t capacity) {
    if (capacity > capacity_) grow(capacity);
  }
  // Room for `count` nodes, of which those past the size are not yet
  // made; the caller makes them in place and then sets the size.
  constexpr format_node* storage_for(std::size_t count) {
    reserve(count);
    return data_;
  }
  constexpr void set_size(std::size_t size) { size_ = size; }

 private:
  constexpr void grow(std::size_t capacity) {
    format_node* larger = std::allocator<format_node>().allocate(capacity);
    for (std::size_t index = 0; index < size_; ++index) {
      std::construct_at(larger + index, data_[index]);
    }
    release();
    data_ = larger;
    capacity_ = capacity;
  }
  constexpr void copy_from(const node_list& other) {
    clear();
    format_node* into = storage_for(other.size_);
    for (std::size_t index = 0; index < other.size_; ++index) {
      std::construct_at(into + index, other.data_[index]);
    }
    size_ = other.size_;
  }
  constexpr void release() {
    if (data_ != nullptr) std::allocator<format_node>().deallocate(data_, capacity_);
    data_ = nullptr;
    capacity_ = 0;
  }

  format_node* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// What a walk reads of a format, wherever its nodes live: built into the
// program for its own texts, or parsed at run time. Node 0 is the
// outermost group; the stop node is the last.
struct format_view {
  std::string_view text;
  const format_node* nodes = nullptr;
  int stop_node = no_node;
  int reversion_group = no_node;  // last group of the outermost list
};

// A format parsed at run time: its own nodes and the view of them that a
// walk reads. Literal nodes refer into the text, which must outlive it.
struct parsed_format {
  constexpr parsed_format() = default;
  constexpr parsed_format(const parsed_format& other)
      : nodes(other.nodes), has_literal(other.has_literal), view(other.view) {
    view.nodes = nodes.data();
  }
  parsed_format& operator=(const parsed_format&) = delete;
  constexpr operator const format_view&() const { return view; }

  node_list nodes;
  bool has_literal = false;
  format_view view;
};

}  // namespace zav
