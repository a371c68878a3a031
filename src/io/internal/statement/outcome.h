#pragma once
// What a data transfer statement or an OPEN reports back to the program.

namespace zav {

// `fatal`: the run has ended with the engine's diagnostic, in this
// statement or an earlier one; the statement did nothing.
enum class transfer_outcome { ok, error, end, fatal };

// The families of failure a statement of the program can meet. A
// statement's error branch catches the error family only; an input record
// longer than the engine reads (`too_long`) ends the run whatever branch
// the statement has.
enum class failure_family { end_of_file, error, too_long };

}  // namespace zav
