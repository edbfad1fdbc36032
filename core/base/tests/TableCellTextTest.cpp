/*
 * Runs a table of inputs through the cell writers for tab-separated text, RTF and SYLK and
 * compares the exact output, so that no value can bring in a separator or control word that breaks
 * its row.
 */
#include "core/base/TableCellText.h"

#include <gtest/gtest.h>
#include <string>

namespace table_cell_text_test {
namespace {

TEST(TableCellText, NoValueEndsItsCellOrRow)
{
  const struct {
    const char* name;
    std::string (*rule)(std::string_view);
    // Input is UTF-8: in the RTF case C3 A9 decodes to 233 and E2 82 AC to 8364.
    const char* text;
    const char* cell;
  } cases[] = {
      {"tabbed: plain", &TabbedCellText, "Blood; \"red\" {x}", "Blood; \"red\" {x}"},
      {"tabbed: TAB, CR and LF as blanks", &TabbedCellText, "a\tb\r\nc", "a b  c"},
      {"tabbed: UTF-8 kept", &TabbedCellText, "caf\xC3\xA9", "caf\xC3\xA9"},
      {"rtf: plain", &RtfCellText, "Glass 2", "Glass 2"},
      {"rtf: braces and backslash escaped", &RtfCellText, "{a\\b}", "\\{a\\\\b\\}"},
      {"rtf: beyond ASCII as Unicode escapes", &RtfCellText, "\xC3\xA9\xE2\x82\xAC", "\\u233?\\u8364?"},
      {"rtf: a line break is a blank, not a paragraph", &RtfCellText, "a\r\nb\nc", "a  b c"},
      {"rtf: a control word stays text", &RtfCellText, "\\field{\\*\\fldinst x}", "\\\\field\\{\\\\*\\\\fldinst x\\}"},
      {"sylk record: quotes kept, semicolons doubled", nullptr, "a;\"b", "C;Y3;X2;K\"a;;\"b\"\r\n"},
  };
  for (const auto& c : cases) {
    // A null rule selects SylkCellRecord, whose signature differs; 3 must land in Y and 2 in X.
    const std::string cell = c.rule != nullptr ? c.rule(c.text) : SylkCellRecord(3, 2, c.text);
    EXPECT_EQ(cell, c.cell) << c.name;
  }
}
}  // namespace
}  // namespace table_cell_text_test
