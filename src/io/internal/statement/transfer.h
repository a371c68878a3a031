#pragma once
// The statement seam: a data transfer statement in three steps,
// start_transfer, one transfer_item per item, finish_transfer.
#include <optional>
#include <string_view>

#include "io/internal/format/format_node.h"
#include "io/internal/statement/outcome.h"
#include "io/internal/statement/transfer_items.h"
#include "io/internal/statement/transfer_statement.h"
#include "runtime/fatal.h"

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
