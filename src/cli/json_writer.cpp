/*
 * Builds the JSON text in one string, adding commas and escapes as the calls come in. The stack
 * level_has_member_ holds one flag for each open object or array, and after_key_ marks that a name
 * is waiting for its value. Values, names and opening brackets pass through before_value, which
 * settles the comma from these two. The caller keeps the nesting right: nothing here checks it.
 */
#include "cli/json_writer.h"

#include "io/number_text.h"

namespace zav {

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when
// none starts there (overlong forms, surrogates and values above U+10FFFF
// are not valid).
std::size_t utf8_sequence_length(std::string_view text) {
  auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  unsigned char lead = byte(0);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // C0 and C1 could start only overlong forms, and a lone continuation byte is below C2 too. A
  // Latin-1 E9 before a space asks for three bytes and fails in the loop below.
  if (lead < 0xC2 || lead > 0xF4 || text.size() < length) return 0;
  for (std::size_t at = 1; at < length; ++at) {
    if (!is_continuation(byte(at))) return 0;
  }
  unsigned char second = byte(1);
  // The second byte alone settles these ranges: ED A0 80 would be the surrogate U+D800, and F4 90
  // 80 80 would be U+110000.
  if (lead == 0xE0 && second < 0xA0) return 0;
  if (lead == 0xED && second > 0x9F) return 0;
  if (lead == 0xF0 && second < 0x90) return 0;
  if (lead == 0xF4 && second > 0x8F) return 0;
  return length;
}

void append_code_escape(std::string& out, unsigned code) {
  constexpr char digits[] = "0123456789abcdef";
  out += "\\u00";
  out += digits[code >> 4];
  out += digits[code & 0xF];
}

}  // namespace

void json_writer::before_value() {
  // The comma was settled when the name was written, so the value after it adds none.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (level_has_member_.empty()) return;
  if (level_has_member_.back()) text_ += ',';
  level_has_member_.back() = true;
}

void json_writer::begin_object() {
  before_value();
  text_ += '{';
  level_has_member_.push_back(false);
}

void json_writer::end_object() {
  text_ += '}';
  // Needs a level that is still open, since pop_back on an empty vector is undefined.
  level_has_member_.pop_back();
}

void json_writer::begin_array() {
  before_value();
  text_ += '[';
  level_has_member_.push_back(false);
}

void json_writer::end_array() {
  text_ += ']';
  level_has_member_.pop_back();
}

void json_writer::key(std::string_view name) {
  before_value();
  write_escaped(name);
  text_ += ':';
  after_key_ = true;
}

void json_writer::value(std::string_view text) {
  before_value();
  write_escaped(text);
}

// JSON has no infinities and no NaN.
void json_writer::value(double number) {
  before_value();
  std::string text = shortest_text(number);
  text_ += text.empty() ? "null" : text;
}

void json_writer::value(std::int64_t number) {
  before_value();
  text_ += std::to_string(number);
}

void json_writer::value(bool truth) {
  before_value();
  text_ += truth ? "true" : "false";
}

void json_writer::null() {
  before_value();
  text_ += "null";
}

void json_writer::write_escaped(std::string_view text) {
  text_ += '"';
  for (std::size_t at = 0; at < text.size();) {
    auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x80) {
      std::size_t length = utf8_sequence_length(text.substr(at));
      if (length == 0) {
        append_code_escape(text_, byte);  // Latin-1: the byte is the code point
        ++at;
      } else {
        text_.append(text.substr(at, length));
        at += length;
      }
      continue;
    }
    if (byte == '"' || byte == '\\') {
      text_ += '\\';
      text_ += static_cast<char>(byte);
    } else if (byte < 0x20) {
      append_code_escape(text_, byte);
    } else {
      text_ += static_cast<char>(byte);
    }
    ++at;
  }
  text_ += '"';
}

}  // namespace zav
