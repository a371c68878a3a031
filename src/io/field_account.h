#pragma once
// The engine's account of what the read statements of a unit took, field by
// field: for a reader that must know exactly where each value came from,
// such as a checker of data files, without modelling the field rules a
// second time.
#include <string_view>

namespace zav {

// What ended a field before its full width was taken.
enum class field_cut {
  none,        // the field took its full width
  comma,       // a comma ended it (and was passed over)
  record_end,  // the record ended first
  end_of_data  // the file ended first
};

struct field_account {
  int record = 0;               // 1-based number of the record on the unit
  int first_column = 0;         // 1-based column of the field's first character
  int width = 0;                // the width the descriptor asked for
  std::string_view characters;  // the characters taken, valid during the call
  field_cut cut = field_cut::none;
};

class input_observer {
 public:
  virtual void on_field(const field_account& field) = 0;

 protected:
  ~input_observer() = default;
};

}  // namespace zav
