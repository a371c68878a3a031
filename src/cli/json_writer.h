#pragma once
// A JSON text written piece by piece, on one line. Numbers are written in
// the shortest form that reads back to the same double (a float is widened
// to double, so its exact value is written); a value that is not finite is
// written as null. Text is taken as UTF-8; a
// byte that does not belong to a valid UTF-8 sequence is taken as Latin-1,
// as a case file typed on an older system may hold.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zav {

class json_writer {
 public:
  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  // The name of the next member of the current object.
  void key(std::string_view name);

  void value(std::string_view text);
  void value(const char* text) { value(std::string_view(text)); }
  void value(double number);
  void value(std::int64_t number);
  void value(std::int32_t number) { value(static_cast<std::int64_t>(number)); }
  void value(bool truth);
  void null();

  // A value or null.
  template <class Value>
  void value(const std::optional<Value>& maybe) {
    if (maybe) {
      value(*maybe);
    } else {
      null();
    }
  }

  // A member of the current object: its name, then its value.
  template <class Value>
  void member(std::string_view name, const Value& member_value) {
    key(name);
    value(member_value);
  }

  // An array of the values.
  template <class Value>
  void array(const std::vector<Value>& values) {
    begin_array();
    for (const Value& each : values) value(each);
    end_array();
  }

  const std::string& text() const { return text_; }

 private:
  void before_value();
  void write_escaped(std::string_view text);

  std::string text_;
  std::vector<bool> level_has_member_;
  bool after_key_ = false;
};

}  // namespace zav
