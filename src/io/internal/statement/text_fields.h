#pragma once
// A editing on output and input, and list-directed output of items.
#include "io/internal/statement/data_transfer.h"
#include "io/internal/statement/transfer_items.h"

namespace zav {

void write_text_field(data_transfer& transfer, const format_node& node, const statement_item& item);
void read_text_field(data_transfer& transfer, const format_node& node, const statement_item& item);
void list_formatted_write(data_transfer& transfer, const statement_item& item);

}  // namespace zav
