// The engine's pages: wrapping and page breaks measured with fixed metrics on a reference context,
// and a page drawn into a recording.
#include "gdi/dc/CDC.h"
#include "gdi/metafiles/Metafile.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/text/FixedTextMeasurer.h"
#include "richtext/RichTextConverter.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using richtext::RichTextConverter;

// The reference: 1440 dots per inch, so one twip is one device unit; 12-point text (a 240-unit em)
// advances 120 units a character and its lines are 276 high (0.9 + 0.25 em).
constexpr int kDpi = 1440;
constexpr int kLineHeight = 276;
constexpr int kAdvance = 120;

CDC Reference()
{
  CDC dc = CDC::ForRecording(100, 100, kDpi);
  dc.SetTextMeasurer(std::make_shared<FixedTextMeasurer>());
  return dc;
}

TEST(RichTextLayout, WrapsAtBlanksAndBreaksPagesByHeight)
{
  CDC reference = Reference();
  RichTextConverter engine;
  // Ten characters a line fit a page 1200 wide; "aaaa bbbb cccc" needs two lines.
  engine.Load("aaaa bbbb cccc\nsecond\nthird");
  // Two lines a page.
  EXPECT_EQ(engine.Layout(reference, 10 * kAdvance, 2 * kLineHeight), 2);
  EXPECT_EQ(engine.PageStart(0), 0u);
  EXPECT_EQ(engine.PageStart(1), 15u);  // "second" starts the second page
  EXPECT_EQ(engine.PageStart(2), std::nullopt);
  // One page tall enough for all four lines.
  EXPECT_EQ(engine.Layout(reference, 10 * kAdvance, 4 * kLineHeight), 1);
}

TEST(RichTextLayout, AWordWiderThanThePageBreaksBetweenCharactersAndAPageHoldsOneLineAtLeast)
{
  CDC reference = Reference();
  RichTextConverter engine;
  engine.Load("abcdefghij");
  // Four characters a line, one line a page even though the page is lower than a line.
  EXPECT_EQ(engine.Layout(reference, 4 * kAdvance, 10), 3);
  EXPECT_EQ(engine.PageStart(1), 4u);
  EXPECT_EQ(engine.PageStart(2), 8u);
}

TEST(RichTextLayout, EmptyContentHasNoPagesAndDrawsNothing)
{
  CDC reference = Reference();
  RichTextConverter engine;
  EXPECT_EQ(engine.Layout(reference, 1440, 1440), 0);
  EXPECT_EQ(engine.DrawPage(reference, 0, 0, 0), 0);
}

TEST(RichTextLayout, APageDrawnIntoARecordingUsesTheHeightOfItsLinesAndLeavesInk)
{
  CDC reference = Reference();
  RichTextConverter engine;
  engine.Load("first\nsecond\nthird");
  ASSERT_EQ(engine.Layout(reference, 1440, 2 * kLineHeight), 2);
  CDC recording = CDC::ForRecording(1440, 2 * kLineHeight, kDpi);
  recording.SetTextMeasurer(std::make_shared<FixedTextMeasurer>());
  EXPECT_EQ(engine.DrawPage(recording, 0, 0, 0), 2 * kLineHeight);
  EXPECT_EQ(engine.DrawPage(recording, 1, 0, 0), kLineHeight);
  const Metafile picture = recording.CloseRecording();
  ASSERT_TRUE(picture.IsValid());
  // Played onto a white bitmap, the text leaves dark pixels.
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(144, 56, 32));
  CDC screen = CDC::ForBitmap(bitmap, 144);
  screen.FillSolidRect(RECT{0, 0, 144, 56}, 0xFFFFFF);
  ASSERT_TRUE(screen.PlayMetafile(picture, RECT{0, 0, 144, 56}));
  int dark = 0;
  for (int y = 0; y < 56; ++y)
    for (int x = 0; x < 144; ++x)
      dark += (screen.GetPixel(x, y) & 0xFF) < 128 ? 1 : 0;
  EXPECT_GT(dark, 20);
}

}  // namespace
