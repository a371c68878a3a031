// Rejected with "Constant string in input format"
// A literal in an input format.
#include <cstdint>

#include "io/statement.h"

namespace zav {

void rejected_statement(std::int32_t& N) { read(1, "('N=',I8)", N); }

}  // namespace zav
