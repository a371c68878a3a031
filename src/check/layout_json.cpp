#include "check/layout_json.h"

#include "check/field_layout.h"
#include "dispatch/case_data.h"

namespace zav::check {

namespace {

// One field; its name holds no character that JSON escapes.
std::string field_json(const field_shape& field, std::string_view name) {
  return "{\"name\":\"" + std::string(name) + "\",\"kind\":\"" +
         (field.kind == field_kind::integer ? "int" : "real") +
         "\",\"width\":" + std::to_string(field.width) +
         ",\"decimals\":" + std::to_string(field.digits) + "}";
}

std::string fields_json(const field_layout& layout) {
  std::string json = "[";
  for (const field_shape& field : layout) {
    if (json.size() > 1) json += ",";
    json += field_json(field, field.name);
  }
  return json + "]";
}

}  // namespace

std::string layout_json() {
  // The plant number is K in the page's notation, whatever the findings'
  // language calls it.
  field_layout plant = plant_line_layout();
  plant.front().name = std::string(1, 'K');
  // Every coefficient of a loss line has the same field: the first stands
  // for all of them.
  return "{\"max_plants\":" + std::to_string(max_plants) +
         ",\"general\":" + fields_json(general_data_layout()) + ",\"plant\":" + fields_json(plant) +
         ",\"loss\":" + field_json(loss_line_layout(1).front(), "B(I,J)") + "}\n";
}

}  // namespace zav::check
