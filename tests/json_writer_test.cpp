// The JSON writer: text escaped so that any case file's bytes give valid
// JSON, and numbers in the shortest form that reads back to the value.
#include "cli/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace zav {
namespace {

std::string written(std::string_view text) {
  json_writer json;
  json.value(text);
  return json.text();
}

TEST(JsonWriter, EscapesTextSoThatAnyBytesGiveValidJson) {
  struct escaping {
    std::string bytes;
    std::string json;     // as written
    std::string decoded;  // the UTF-8 a JSON reader gets back
  };
  const escaping cases[] = {
      {"PLANTA \"1\" \\ B", R"("PLANTA \"1\" \\ B")", "PLANTA \"1\" \\ B"},
      {"A\tB\r\n", R"("A\u0009B\u000d\u000a")", "A\tB\r\n"},
      // UTF-8 passes unchanged: Ñ is C3 91, the euro sign E2 82 AC.
      {"A\xC3\x91O \xE2\x82\xAC", "\"A\xC3\x91O \xE2\x82\xAC\"", "A\xC3\x91O \xE2\x82\xAC"},
      // A Latin-1 Ñ (D1) alone is no UTF-8: it is U+00D1, C3 91 in UTF-8.
      {"A\xD1O", R"("A\u00d1O")", "A\xC3\x91O"},
      // An overlong form and a lone continuation byte are Latin-1 too.
      {"\xC0\xAF\x80", R"("\u00c0\u00af\u0080")", "\xC3\x80\xC2\xAF\xC2\x80"},
  };
  for (const escaping& each : cases) {
    SCOPED_TRACE(each.json);
    std::string text = written(each.bytes);
    EXPECT_EQ(text, each.json);
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded());
    EXPECT_EQ(parsed.get<std::string>(), each.decoded);
  }
}

TEST(JsonWriter, WritesNumbersShortestAndNonFiniteAsNull) {
  json_writer json;
  json.begin_array();
  json.value(580.0);
  json.value(0.00001);
  json.value(10.96f);  // the float nearest 10.96, exactly: 10.960000038146973
  json.value(10.96);
  json.value(std::numeric_limits<double>::quiet_NaN());
  json.value(-std::numeric_limits<float>::infinity());
  json.value(std::int32_t{-7});
  json.end_array();
  EXPECT_EQ(json.text(), "[580,1e-05,10.960000038146973,10.96,null,null,-7]");
}

TEST(JsonWriter, SeparatesMembersAndNestedValues) {
  json_writer json;
  json.begin_object();
  json.key("a");
  json.array(std::vector<double>{1.5, 2});
  json.key("b");
  json.begin_object();
  json.key("c");
  json.null();
  json.end_object();
  json.key("d");
  json.value(std::optional<std::int32_t>{});
  json.end_object();
  EXPECT_EQ(json.text(), R"({"a":[1.5,2],"b":{"c":null},"d":null})");
}

}  // namespace
}  // namespace zav
