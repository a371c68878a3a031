#pragma once
// Where the fields of each data line lay, as the engine took them: each
// field takes its width in characters, unless a comma or the record's end
// cuts it short. Recorded from the engine's account of the reads of the
// case-data unit, so that the checker never models the field rules itself.
#include <map>
#include <string>
#include <vector>

#include "io/field_account.h"

namespace zav::check {

struct placed_field {
  int first_column = 0;    // where the field starts, counted from 1
  std::string text;        // the characters taken, without a terminating comma
  bool cut_short = false;  // ended by a comma or by the record's end
};

struct placed_line {
  // The fields the program took, in order; after a field it cannot convert
  // it takes no more.
  std::vector<placed_field> fields;
  // The first column after everything the fields took, commas included;
  // the rest of the record is not read.
  int first_unread_column = 1;
  bool record_ended = false;  // the fields reached the end of the record
};

// Collects the engine's account of every field taken, by record number.
class placed_fields_log : public input_observer {
 public:
  void on_field(const field_account& field) override;
  // The fields taken from line `number`; none for a line not read by a
  // numeric read.
  const placed_line& line(int number) const;

 private:
  std::map<int, placed_line> lines_;
};

}  // namespace zav::check
