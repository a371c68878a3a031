#pragma once
// What a reader besides the program asks of a unit's reads: the account of
// every field they take, and an end of file handed back to the statement.
#include "io/field_account.h"

namespace zav {

// Tells `observer` (nullptr: no one) about every field that the read
// statements of `unit_number` take from now on, while the unit stays
// connected. Does nothing when the unit is not connected.
void set_input_observer(int unit_number, input_observer* observer);

// From now on an end of file met by a read on `unit_number` goes back to
// the statement as the outcome `transfer_outcome::end` instead of ending
// the run.
void report_end_of_file(int unit_number);

}  // namespace zav
