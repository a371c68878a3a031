#pragma once
// What a data transfer statement or an OPEN reports back to the program.

namespace zav {

enum class transfer_outcome { ok, error, end };

// The families of failure a statement of the program can meet. A
// statement's error branch catches the error family only.
enum class failure_family { end_of_file, error };

}  // namespace zav
