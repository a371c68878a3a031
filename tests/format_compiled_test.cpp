// The program's format texts are compiled with it: every statement walks
// the nodes built while the program compiled, which must be exactly the
// nodes the run-time parse gives for the same text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dispatch/run_driver.h"
#include "io/internal/format/format_compile.h"
#include "io/internal/format/format_parser.h"

namespace zav::testing {
namespace {

bool same_node(const format_node& a, const format_node& b) {
  return a.kind == b.kind && a.doubled_delimiter == b.doubled_delimiter && a.repeat == b.repeat &&
         a.source_position == b.source_position && a.end == b.end && a.text == b.text &&
         a.length == b.length && a.count == b.count && a.width == b.width && a.digits == b.digits;
}

TEST(CompiledFormats, EveryStatementHasTheNodesOfTheRunTimeParse) {
  // The run driver reaches every statement of the program, so that each of
  // their formats is linked into this test and listed.
  [[maybe_unused]] void (*volatile driver)() = &run_driver;
  std::set<std::string> texts;
  for (const format_view* compiled : compiled_formats()) {
    std::string text(compiled->text);
    SCOPED_TRACE("format «" + text + "»");
    texts.insert(text);
    parsed_format parsed;
    format_error error;
    ASSERT_TRUE(parse_format_into(compiled->text, parsed, error));
    EXPECT_EQ(compiled->stop_node, parsed.view.stop_node);
    EXPECT_EQ(compiled->reversion_group, parsed.view.reversion_group);
    ASSERT_EQ(static_cast<std::size_t>(compiled->stop_node) + 1, parsed.nodes.size());
    for (std::size_t index = 0; index < parsed.nodes.size(); ++index) {
      EXPECT_TRUE(same_node(compiled->nodes[index], parsed.nodes[index])) << "node " << index;
    }
  }
  // The formats of the banner, the dialogue, the data lines and their echo,
  // both dispatches, the iteration and the costs; each listed once.
  EXPECT_EQ(texts.size(), compiled_formats().size());
  EXPECT_GE(texts.size(), 35u);
  EXPECT_TRUE(texts.contains("(I4,2F6.2,3F8.4)"));
  EXPECT_TRUE(texts.contains("( ' PG(',I2,' ) ',16('.'),' =',F11.6)"));
}

}  // namespace
}  // namespace zav::testing
