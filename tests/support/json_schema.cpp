/*
 * Walks a JSON value and its schema side by side and gathers a message for each rule found broken.
 * schema_violations starts a validator at the root; check tests the keywords of one level and
 * recurses through properties, items and $ref, lengthening the path on the way down. Failures are
 * appended, not thrown, so one of them does not stop the walk.
 */
#include "support/json_schema.h"

#include <algorithm>

namespace zav::testing {

namespace {

using nlohmann::json;

// An integer also counts as a "number", but a value stored as floating point, such as 1.0, is not
// an "integer" here. An unknown type name matches nothing.
bool has_type(const json& value, const std::string& type) {
  if (type == "null") return value.is_null();
  if (type == "object") return value.is_object();
  if (type == "array") return value.is_array();
  if (type == "string") return value.is_string();
  if (type == "boolean") return value.is_boolean();
  if (type == "integer") return value.is_number_integer();
  if (type == "number") return value.is_number();
  return false;
}

class validator {
 public:
  explicit validator(const json& root) : root_(root) {}

  void check(const json& schema, const json& value, const std::string& where) {
    if (schema.contains("$ref")) {
      // Drops the 8 characters of "#/$defs/", so "#/$defs/row" gives "row". The name must exist in
      // $defs, since operator[] on a const json needs a present key. Keywords beside $ref are
      // still checked below.
      std::string name = schema["$ref"].get<std::string>().substr(std::string("#/$defs/").size());
      check(root_["$defs"][name], value, where);
    }
    if (schema.contains("type")) check_type(schema["type"], value, where);
    if (schema.contains("const") && value != schema["const"]) fail(where, "differs from const");
    if (schema.contains("enum") &&
        std::ranges::find(schema["enum"], value) == schema["enum"].end()) {
      fail(where, "not in enum");
    }
    if (schema.contains("anyOf")) check_any_of(schema["anyOf"], value, where);
    // These checks apply only to values of their own kind: a string under "minimum" passes unless
    // "type" rejects it.
    if (value.is_number()) check_bounds(schema, value.get<double>(), where);
    if (value.is_object()) check_object(schema, value, where);
    if (value.is_array()) check_array(schema, value, where);
  }

  std::vector<std::string> violations;

 private:
  void fail(const std::string& where, const std::string& why) {
    violations.push_back(where + ": " + why);
  }

  void check_type(const json& type, const json& value, const std::string& where) {
    bool matches = type.is_string() ? has_type(value, type.get<std::string>())
                                    : std::ranges::any_of(type, [&](const json& each) {
                                        return has_type(value, each.get<std::string>());
                                      });
    if (!matches) fail(where, "is not of type " + type.dump());
  }

  void check_any_of(const json& choices, const json& value, const std::string& where) {
    for (const json& choice : choices) {
      // Each choice gets its own validator, so the messages of a failed choice are dropped;
      // sharing root_ keeps $ref resolving.
      validator attempt(root_);
      attempt.check(choice, value, where);
      if (attempt.violations.empty()) return;
    }
    fail(where, "matches none of anyOf");
  }

  void check_bounds(const json& schema, double number, const std::string& where) {
    if (schema.contains("minimum") && number < schema["minimum"].get<double>()) {
      fail(where, "below minimum");
    }
    // With a bound of 0, the value 0 passes minimum but fails exclusiveMinimum.
    if (schema.contains("exclusiveMinimum") && number <= schema["exclusiveMinimum"].get<double>()) {
      fail(where, "not above exclusiveMinimum");
    }
  }

  void check_object(const json& schema, const json& value, const std::string& where) {
    for (const json& name : schema.value("required", json::array())) {
      if (!value.contains(name.get<std::string>())) fail(where, "lacks " + name.dump());
    }
    const json properties = schema.value("properties", json::object());
    for (const auto& [name, member] : value.items()) {
      if (properties.contains(name)) {
        check(properties[name], member, where + "/" + name);
      } else if (schema.value("additionalProperties", true) == false) {
        fail(where, "has the unexpected member " + name);
      }
    }
  }

  void check_array(const json& schema, const json& value, const std::string& where) {
    if (schema.contains("maxItems") && value.size() > schema["maxItems"].get<std::size_t>()) {
      fail(where, "has more than maxItems");
    }
    if (!schema.contains("items")) return;
    for (std::size_t at = 0; at < value.size(); ++at) {
      check(schema["items"], value[at], where + "/" + std::to_string(at));
    }
  }

  // A reference, not a copy: the schema must outlive the validator.
  const json& root_;
};

}  // namespace

std::vector<std::string> schema_violations(const json& schema, const json& document) {
  validator check(schema);
  check.check(schema, document, "");
  return check.violations;
}

}  // namespace zav::testing
