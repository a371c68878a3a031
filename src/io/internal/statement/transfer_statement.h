#pragma once
// One data transfer statement as its caller holds it, from start_transfer
// through one transfer_item per item to finish_transfer. What the
// statement carries from one item to the next is the engine's own: the
// caller can only hand the statement back to the engine.
#include "io/internal/statement/data_transfer.h"

namespace zav {

class transfer_statement {
 private:
  friend struct transfer_access;
  data_transfer state_;
};

}  // namespace zav
