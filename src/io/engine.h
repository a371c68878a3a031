#pragma once
// What the program uses of the I/O engine: start-up and clean-up, OPEN and
// the write-out of a unit, the data transfer statement in three steps
// (start_transfer, one transfer_item per item, finish_transfer), and the
// check of a format text against its items while the program compiles.
#include <optional>
#include <string_view>

#include "io/format/format_compile.h"
#include "io/transfer/transfer_items.h"
#include "io/transfer/transfer_statement.h"
#include "io/units/engine_startup.h"
#include "io/units/input_account.h"
#include "io/units/open_file.h"

namespace zav {

// `format` is the format text, or nothing for the list-directed form.
transfer_statement start_transfer(int unit_number, transfer_direction direction,
                                  std::optional<std::string_view> format, bool has_error_branch,
                                  const statement_location& where);
// The same for a format compiled with the program: its nodes are walked as
// they stand, with no parse and no cache.
transfer_statement start_transfer(int unit_number, transfer_direction direction,
                                  const format_view& compiled, bool has_error_branch,
                                  const statement_location& where);
// An output statement takes either kind of item; an input statement needs
// an item it can store into.
void transfer_item(transfer_statement& statement, const output_item& item);
void transfer_item(transfer_statement& statement, const input_item& item);
transfer_outcome finish_transfer(transfer_statement& statement);

}  // namespace zav
