/*
 * Checks texts put together from numbered strings and lists: compass letters, messages whose %1,
 * %2 placeholders are filled in, and the filter string for image export. The first two read a
 * FakeStringTable filled in each test, so the expected words depend only on the entries set there.
 */
#include "core/language/MessageTexts.h"

#include "core/display/ImageExportFormats.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageTextsTest, CompassLetters)
{
  FakeStringTable strings;
  strings.Set(8616, "Nord");
  strings.Set(8617, "Sud");
  strings.Set(8618, "Est");
  // W has no entry in the table, so it falls back to the letter itself. Lower-case n does not
  // match Nord, and a zero character gives a single blank.
  const struct {
    char letter;
    const char* expected;
  } cases[] = {{'N', "Nord"}, {'S', "Sud"}, {'E', "Est"}, {'W', "W"}, {'X', "X"}, {'n', "n"}, {0, " "}};
  for (const auto& c : cases)
    EXPECT_EQ(GetCompassLetterText(c.letter), c.expected) << int(c.letter);
}

TEST(MessageTextsTest, NumberedMessages)
{
  FakeStringTable strings;
  strings.Set(5195, "File open error: %1, %2");
  // %1 stands here twice, so replacing only its first occurrence would fail.
  strings.Set(5858, "Point %1: %2 to %3 is %4 (%5), %1 again");
  strings.Set(7000, "Row %1 of %1");
  std::string text;
  FormatFileOpenError(text, 3, 5);
  EXPECT_EQ(text, "File open error: 3, 5");
  FormatMeasurementPointError(text, "P1", "A", "B", "12.5", "0.3");
  EXPECT_EQ(text, "Point P1: A to B is 12.5 (0.3), P1 again");
  FormatMessageNumber(text, 7000, -4);
  EXPECT_EQ(text, "Row -4 of -4");
  EXPECT_EQ(IdToString(-17), "-17");
}

TEST(ImageFileFilterTest, MetafilesOnlyWhenAskedFor)
{
  const auto filters = DefaultImageExportFilters();
  const std::string raster =
      "Windows Bitmap File (*.bmp)|*.bmp|JPEG File Interchange Format (*.jpg)|*.jpg|"
      "Tag Image File Format (*.tif)|*.tif|PC Paintbrush (*.pcx)|*.pcx|"
      "Truevision Targa (*.tga)|*.tga|Portable Network Graphics (*.png)|*.png|"
      "Graphics Interchange Format (*.gif)|*.gif|";
  // Each filter ends with its own bar and one more closes the list, hence the double bar at the
  // end.
  EXPECT_EQ(BuildImageFileFilter(filters, false), raster + "|");
  EXPECT_EQ(BuildImageFileFilter(filters, true),
            raster + "Enhanced Metafile (*.emf)|*.emf|Windows Metafile (*.wmf)|*.wmf||");
}

}  // namespace
