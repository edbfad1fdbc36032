/*
 * Checks how paragraphs break into lines, first with fixed character widths and then with Pango.
 * The fixed cases list each expected line as start, length and height, so a wrong break shows as
 * an exact mismatch. The Pango cases have no such table: one lays the same text out directly with
 * Pango and compares line by line, and the others check an empty paragraph and malformed UTF-8.
 * Starts and lengths count characters, while Pango reports bytes, so the comparison converts
 * between them.
 */
#include "gdi/text/FixedParagraphLayout.h"
#include "gdi/text/PangoFont.h"
#include "gdi/text/PangoParagraphLayout.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <string>

namespace {

FontSpec Font(double em, const char* family = "DejaVu Sans")
{
  FontSpec font;
  font.family = family;
  font.emPixels = em;
  return font;
}

// The label becomes part of the test's name, so it has to be unique and hold only letters, digits
// and underscores.
struct FixedCase {
  const char* label;
  std::string text;
  double width;
  // Each line is start, length and height. At width 45 "abcd efghi" would need 50 pixels, so the
  // first line is {0, 5}: four letters plus the space, which stays with the line it ends.
  std::vector<LayoutLine> lines;
};

class FixedLayout : public ::testing::TestWithParam<FixedCase> {};

// 10-pixel characters are 5 wide and their lines 11.5 tall.
TEST_P(FixedLayout, BreaksAfterSpacesInsideWordsOnlyWhenAWordIsTooLong)
{
  ParagraphShape shape;
  shape.width = GetParam().width;
  shape.emptyFont = Font(10);
  EXPECT_EQ(FixedParagraphLayout().Lines({{GetParam().text, Font(10)}}, shape), GetParam().lines);
}

// A newline belongs to the line it ends, and one at the very end opens an empty line, hence {6,
// 0}. Width 0 turns wrapping off. The accented case would give other numbers if bytes were
// counted, as each é takes two.
INSTANTIATE_TEST_SUITE_P(
    ParagraphLayout, FixedLayout,
    ::testing::Values(FixedCase{"Empty", "", 50, {{0, 0, 11.5}}}, FixedCase{"Fits", "ab cd", 50, {{0, 5, 11.5}}},
                      FixedCase{"SpacesHang", "abcd efghi jklm", 45, {{0, 5, 11.5}, {5, 6, 11.5}, {11, 4, 11.5}}},
                      FixedCase{"LongWord", "abcdefghijkl", 25, {{0, 5, 11.5}, {5, 5, 11.5}, {10, 2, 11.5}}},
                      FixedCase{"Unwrapped", "abcd efghi jk", 0, {{0, 13, 11.5}}},
                      FixedCase{"LineBreak", "ab\ncd\n", 50, {{0, 3, 11.5}, {3, 3, 11.5}, {6, 0, 11.5}}},
                      FixedCase{"Accented", "\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9", 20, {{0, 4, 11.5}, {4, 1, 11.5}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FixedLayout, ALineIsAsTallAsItsTallestRunTimesTheSpacing)
{
  ParagraphShape shape;
  shape.width = 1000;
  shape.lineSpacing = 1.5;
  const auto lines = FixedParagraphLayout().Lines({{"a", Font(10)}, {"b", Font(20)}}, shape);
  ASSERT_EQ(lines.size(), 1u);
  // The taller run decides: 20 * 1.15 is 23, and the spacing of 1.5 makes it 34.5.
  EXPECT_DOUBLE_EQ(lines[0].height, 20 * 1.15 * 1.5);
}

// Pango's own layout of the text, for comparison.
std::vector<std::pair<int, double>> PangoLines(const std::string& text, const FontSpec& font, double width)
{
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  ApplyFontOptions(context);
  PangoLayout* layout = pango_layout_new(context);
  SetLayoutFont(layout, font);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  // Pango takes whole units of 1/1024 pixel, so 285.6 pixels becomes 292454 after truncation.
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  std::vector<std::pair<int, double>> lines;
  // The list and its lines belong to the layout, so their values are copied out before the layout
  // is released.
  for (GSList* item = pango_layout_get_lines_readonly(layout); item; item = item->next) {
    PangoRectangle logical;
    pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(item->data), nullptr, &logical);
    lines.emplace_back(static_cast<PangoLayoutLine*>(item->data)->start_index,
                       static_cast<double>(logical.height) / PANGO_SCALE);
  }
  g_object_unref(layout);
  g_object_unref(context);
  return lines;
}

TEST(PangoLayout, WrapsAsPangoDoesAndCountsCharacters)
{
  // Every fourth word is "été", five bytes but three characters, so byte and character positions
  // drift apart along the text.
  std::string text;
  for (int word = 0; word < 60; ++word)
    text += std::string(word ? " " : "") + (word % 4 ? "wrapping" : "\xC3\xA9t\xC3\xA9");
  const auto font = Font(18);
  ParagraphShape shape;
  shape.width = 285.6;
  const auto lines = PangoParagraphLayout().Lines({{text, font}}, shape);
  const auto expected = PangoLines(text, font, 285.6);
  ASSERT_EQ(lines.size(), expected.size());
  // Guards against a comparison that passes without any real wrapping.
  ASSERT_GT(lines.size(), 5u);
  std::size_t characters = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k].start, Utf8Length(std::string_view(text).substr(0, expected[k].first)));
    EXPECT_NEAR(lines[k].height, expected[k].second, 0.01);
    characters += lines[k].length;
  }
  // The lengths add up to the whole text, so the spaces at the breaks are counted too.
  EXPECT_EQ(characters, Utf8Length(text));
}

TEST(PangoLayout, AnEmptyParagraphHasOneLineOfItsFont)
{
  ParagraphShape shape;
  shape.width = 100;
  shape.emptyFont = Font(20);
  const auto empty = PangoParagraphLayout().Lines({}, shape);
  const auto filled = PangoParagraphLayout().Lines({{"x", Font(20)}}, shape);
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].length, 0u);
  EXPECT_NEAR(empty[0].height, filled[0].height, 0.01);
  EXPECT_GT(empty[0].height, 20);
}

TEST(PangoLayout, InvalidBytesCountAsOneCharacterEach)
{
  ParagraphShape shape;
  // The literal is split before "b" because b is a hex digit and would otherwise be read as part
  // of the \xFE escape.
  const auto lines = PangoParagraphLayout().Lines({{"a\xFF\xFE"
                                                    "b",
                                                    Font(12)}},
                                                  shape);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].length, 4u);
}

}  // namespace
