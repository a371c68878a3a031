#pragma once
// A validator for the part of JSON Schema (draft 2020-12) that the results
// schema uses: type, const, enum, properties, required,
// additionalProperties: false, items, maxItems, anyOf, minimum,
// exclusiveMinimum and local $ref into $defs.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zav::testing {

// Each place where `document` breaks `schema`, as a JSON pointer and why;
// empty when it conforms.
std::vector<std::string> schema_violations(const nlohmann::json& schema,
                                           const nlohmann::json& document);

}  // namespace zav::testing
