#pragma once
// The results record as one JSON object on one line (docs/results.schema.json).
#include <string>

#include "dispatch/results_record.h"

namespace zav {

std::string results_json(const results_record& record);

}  // namespace zav
