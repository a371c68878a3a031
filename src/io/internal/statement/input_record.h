#pragma once
// Taking fields from the current input record.
#include "io/internal/statement/data_transfer.h"

namespace zav {

// Takes a field of at most `width` characters into the unit's field. Returns
// false when the statement met the end of the file (an END condition) or a
// record longer than the engine reads.
bool take_field(data_transfer& transfer, int width);

// Leaves the current record: the statement's next field starts on the
// next record.
void skip_to_record_end(data_transfer& transfer);

// Passes over up to `count` characters, never beyond the record's end.
void skip_positions(data_transfer& transfer, int count);

}  // namespace zav
