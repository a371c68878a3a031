#pragma once
// Failures of a data transfer statement.
#include <string_view>

#include "io/internal/statement/data_transfer.h"
#include "io/internal/statement/statement_fault.h"

namespace zav {

// Raises a failure of the statement: the first failure stands. An error
// goes back to a statement with an error branch, an end of file to a
// statement on a unit that reports it; any other failure ends the run.
void raise_failure(data_transfer& transfer, failure_family family, std::string_view message);
// A failure the engine found: an end of file, or an error.
void raise_failure(data_transfer& transfer, statement_fault fault);
// A format error, reported with the text and a caret under `position`.
void raise_format_error(data_transfer& transfer, std::string_view message, int position);
// A failure the operating system reported on the unit's stream.
void raise_stream_failure(data_transfer& transfer);

}  // namespace zav
