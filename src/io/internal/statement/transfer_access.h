#pragma once
// The engine's way into a statement its caller holds. Only the engine's
// own files and its tests include this header.
#include "io/internal/statement/transfer_statement.h"

namespace zav {

struct transfer_access {
  static data_transfer& state(transfer_statement& statement) { return statement.state_; }
};

}  // namespace zav
