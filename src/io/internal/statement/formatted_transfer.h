#pragma once
// The walk: takes the nodes of the statement's parsed format one after the
// other and matches them against the statement's items.
#include "io/internal/statement/data_transfer.h"
#include "io/internal/statement/transfer_items.h"

namespace zav {

// Carries out the format up to the next data descriptor that needs an item
// (item == nullptr), or through the descriptor that edits `item` and on to
// the next one.
void formatted_transfer(data_transfer& transfer, const statement_item* item);

}  // namespace zav
