/*
 * Checks the pure layout arithmetic of the button strip and the shortening of tab titles, without
 * making a window.
 */
#include "ui/sidebars/ButtonRows.h"

#include <gtest/gtest.h>

namespace button_rows_test {

using button_rows::Layout;

TEST(ButtonRows, LayOutTheStripInItsArea)
{
  // 11 dialog units are 18 pixels.
  const button_rows::DialogUnitHeight unitHeight = [](int units) { return units * 18 / 11; };
  const wxRect area(0, 0, 120, 400);
  // For five rows at spacing 2, the height is 90 for buttons, 8 between them and 4 for the ends,
  // less the 2 the strip is moved down: 100. The button width is 120 - 2 * 2 - 1 = 115; two
  // columns without spacing give 120 / 2 - 1 = 59.
  struct Case {
    const char* name;
    int rows;
    int count;
    std::optional<int> spacing;
    std::optional<Layout> expected;
  } const cases[] = {
      {"five tools, one a row", 5, 5, 2, Layout{wxRect(2, 2, 118, 5 * 18 + 4 * 2 + 2 * 2 - 2), wxSize(115, 18)}},
      {"a wide spacing falls back to 3", 5, 5, 9, Layout{wxRect(3, 3, 117, 5 * 18 + 4 * 3 + 6 - 3), wxSize(113, 18)}},
      {"a negative spacing falls back to 3", 6, 6, -1,
       Layout{wxRect(3, 3, 117, 6 * 18 + 5 * 3 + 6 - 3), wxSize(113, 18)}},
      {"one tool ignores the spacing", 1, 1, 0, Layout{wxRect(3, 3, 117, 18 + 6 - 3), wxSize(113, 18)}},
      {"two columns", 3, 6, 0, Layout{wxRect(0, 0, 120, 3 * 18), wxSize(59, 18)}},
      {"no rows", 0, 5, 2, std::nullopt},
      {"negative rows", -1, 5, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(button_rows::ResizeToRows(area, c.rows, c.count, c.spacing, unitHeight), c.expected) << c.name;
  }
  // Without a spacing 3 is used, so the corner moves from (10, 20) to (13, 23), and the height is
  // 18 + 6 - 3 = 21.
  EXPECT_EQ(button_rows::ResizeToRows(wxRect(10, 20, 120, 400), 1, 1, std::nullopt, unitHeight),
            (Layout{wxRect(13, 23, 117, 21), wxSize(113, 18)}))
      << "the area's corner moves the strip";
}

TEST(ButtonRows, TitlesShowOneAmpersandAndAtMost63Characters)
{
  EXPECT_EQ(button_rows::TabTitle("Brightness && Contrast"), "Brightness & Contrast");
  EXPECT_EQ(button_rows::TabTitle(wxString(70, 'x')), wxString(63, 'x'));
}

}  // namespace button_rows_test
