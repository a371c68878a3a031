#pragma once
// I, F and E fields of a statement: the walk's side of the numeric editors.
#include "io/formatted_transfer.h"

namespace zav {

void write_numeric_field(data_transfer& transfer, const format_node& node,
                         const statement_item& item);
void read_numeric_field(data_transfer& transfer, const format_node& node,
                        const statement_item& item);

}  // namespace zav
