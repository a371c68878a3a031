/*
 * Turns a failure into the statement's outcome and decides whether the program gets it back or the
 * run ends. The other entry points build a message and pass it to the first function, which alone
 * sets the outcome. Later failures of the same statement are ignored.
 */
#include "io/internal/statement/transfer_failure.h"

#include "io/internal/format/format_parser.h"
#include "io/internal/units/io_unit.h"

namespace zav {

void raise_failure(data_transfer& transfer, failure_family family, std::string_view message) {
  if (transfer.outcome != transfer_outcome::ok) return;
  bool end_of_file = family == failure_family::end_of_file;
  transfer.outcome = end_of_file ? transfer_outcome::end : transfer_outcome::error;
  // An end of file depends on the unit's flag alone, whatever the error branch. A record that is
  // too long belongs to neither family handed back, so it ends the run even with an error branch.
  bool handed_back = end_of_file ? transfer.unit->end_of_file_reported
                                 : family == failure_family::error && transfer.has_error_branch;
  if (handed_back) return;
  std::string_view file_name = transfer.unit ? transfer.unit->trimmed_file_name() : "";
  fatal_failure(transfer.where, {transfer.unit_number, file_name}, message);
  transfer.outcome = transfer_outcome::fatal;
}

void raise_failure(data_transfer& transfer, statement_fault fault) {
  failure_family family = fault == statement_fault::end_of_file       ? failure_family::end_of_file
                          : fault == statement_fault::record_too_long ? failure_family::too_long
                                                                      : failure_family::error;
  // Counts the record being read: after two passed records, the message names record 3. Without a
  // unit it is 0.
  int record = transfer.unit ? transfer.unit->records_passed + 1 : 0;
  raise_failure(transfer, family, statement_fault_message(fault, transfer.unit_number, {}, record));
}

void raise_format_error(data_transfer& transfer, std::string_view message, int position) {
  std::string_view text = transfer.format ? transfer.format->text : std::string_view();
  raise_failure(transfer, failure_family::error, format_error_report(text, message, position));
}

void raise_stream_failure(data_transfer& transfer) {
  raise_failure(transfer, failure_family::error, transfer.unit->stream->failure_text());
}

}  // namespace zav
