/*
 * Draws a kStructDimLine into a bitmap and checks single pixels and counts of coloured pixels. On
 * screen the line builds a picture once and puts it down by exclusive-or, so a second drawing at
 * the same place takes it away. The export and a recording device get the drawing without a kept
 * picture. The label has to be placed before drawing, since a line with an empty label rectangle
 * paints nothing on screen.
 */
#include "gdi/metafiles/Metafile.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "shapes-symbols/lines/kStructDimLine.h"
#include "shapes-symbols/lines/tests/StructDimLineFixture.h"
#include "shapes/styles/ksText.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace struct_dim_line_paint_test {
using namespace struct_dim_line_fixtures;

using kStructDimLinePaintTest = StructDimLineFixture;

// The line (40, 100)-(240, 100) labelled "AB": the label spans x 128 to 152 above the line.
TEST_F(kStructDimLinePaintTest, OnWhiteTheLabelShowsBlackTextABlueLineAndBlueArrowheads)
{
  kStructDimLine line = Placed(SPoint(40, 100), SPoint(240, 100), "AB");
  line.Draw(m_dc);
  EXPECT_TRUE(line.Qry_LabelDrawn());
  // The line is shortened by 2 pixels at each end.
  EXPECT_EQ(Pixel(39, 100), kWhite);
  // The line starts at 40 and loses 2 pixels, so its first pixel is 42.
  EXPECT_EQ(Pixel(41, 100), kWhite);
  EXPECT_EQ(Pixel(100, 100), kBlue);
  EXPECT_EQ(Pixel(239, 100), kWhite) << "shortened at the end too";
  // Arrowheads: 6 along from the tip, 3 to each side at the base.
  EXPECT_EQ(Pixel(46, 102), kBlue);
  EXPECT_EQ(Pixel(46, 98), kBlue);
  EXPECT_EQ(Pixel(232, 102), kBlue);
  EXPECT_EQ(Pixel(232, 98), kBlue);
  EXPECT_EQ(Pixel(100, 103), kWhite) << "the shaft itself is thin";
  // Black text in the label rectangle; outside it nothing but the blue line and arrows.
  const SRect& label = line.Qry_LabelRect();
  // The label keeps its larger y in top, while a RECT wants the smaller y there, so the two are
  // swapped.
  const RECT text{label.left, label.bottom, label.right, label.top};
  EXPECT_GT(Count(text, kBlack), 0);
  // The left side counts the coloured pixels outside the label, the right side the blue ones
  // outside it. They are equal when nothing but blue was painted there.
  EXPECT_EQ(CountNot(kWhite) - CountNotIn(text, kWhite), Count(RECT{0, 0, 400, 300}, kBlue) - Count(text, kBlue));
}

TEST_F(kStructDimLinePaintTest, ASecondPutTakesThePictureAwayAndThePictureIsBuiltOnce)
{
  kStructDimLine line = Placed(SPoint(40, 100), SPoint(240, 100), "AB");
  line.Draw(m_dc);
  ASSERT_TRUE(line.Qry_HasPicture());
  const RECT placed = line.Qry_BlitRect();
  EXPECT_GT(placed.right, placed.left);
  ASSERT_GT(CountNot(kWhite), 0);
  line.Draw(m_dc);
  EXPECT_EQ(CountNot(kWhite), 0) << "exclusive-or";
  // The taking away must hit the very place of the putting down, or remains of both pictures would
  // stay.
  EXPECT_EQ(line.Qry_BlitRect().left, placed.left);

  // Scrolling: a new viewport origin places the picture anew, 30 pixels further right.
  SDC::Mapping mapping = m_dc.Qry_Mapping();
  mapping.viewportOrg = SPoint(mapping.viewportOrg.x + 30, mapping.viewportOrg.y);
  m_dc.Exec_SetMapping(mapping);
  line.Draw(m_dc);
  EXPECT_EQ(line.Qry_BlitRect().left, placed.left + 30);
  // Before the move the line ended near x 238, so blue at 255 comes from the new place. The start
  // moves from 42 to 72, between the next two pixels checked.
  EXPECT_EQ(Pixel(255, 100), kBlue);
  EXPECT_EQ(Pixel(71, 100), kWhite);
  EXPECT_EQ(Pixel(73, 100), kBlue);
  line.Draw(m_dc);
  EXPECT_EQ(CountNot(kWhite), 0) << "the remembered place is used again";
}

TEST_F(kStructDimLinePaintTest, AnEmptyLabelOrAShortLinePaintsNothingOnScreen)
{
  struct Case {
    const char* name;
    SPoint end;
    std::string text;
    // False leaves the label rectangle empty even when there is a text.
    bool place;
  };
  const std::vector<Case> cases = {
      {"an empty text", {240, 100}, "", false},
      {"an empty rectangle", {240, 100}, "AB", false},
      {"a line of 12 pixels after shortening", {56, 100}, "AB", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one bitmap, so it is made white again before each.
    Clear();
    kStructDimLine line(SPoint(40, 100), c.end);
    line.SetLabelText(c.text);
    if (c.place)
      line.PlaceLabel(m_dc);
    line.Draw(m_dc);
    EXPECT_EQ(CountNot(kWhite), 0);
    EXPECT_FALSE(line.Qry_HasPicture());
  }
}

// The structure's printing style: blue lines and fills.
DrawStyle PrintStyle()
{
  DrawStyle style;
  style.lineColour = kBlue;
  style.fillColour = kBlue;
  style.solidFill = true;
  return style;
}

TEST_F(kStructDimLinePaintTest, TheExportPaintsVectorsEvenForAShortLine)
{
  // The export takes its colours from the context's style, so the guard has to live as long as the
  // drawing below.
  const DrawStateGuard guard(m_dc, PrintStyle());
  TEXTMETRIC metrics{};
  ASSERT_TRUE(m_device.GetTextMetrics(metrics));
  // The export sizes its arrowheads by the text height of the device, not by the fixed 6 pixels of
  // the screen picture.
  const int arrow = std::abs(metrics.tmHeight / 4);
  ASSERT_GE(arrow, 3);
  // A short line: shortened by 4 at each end, 44 to 72, arrows `arrow` long.
  kStructDimLine line = Placed(SPoint(40, 100), SPoint(76, 100), "AB");
  line.Draw_Export(m_dc);
  EXPECT_EQ(Pixel(43, 100), kWhite);
  EXPECT_EQ(Pixel(58, 100), kBlue);
  EXPECT_EQ(Pixel(73, 100), kWhite);
  // The point lies one pixel in from a corner of the arrowhead's base: an arrow of 6 has its base
  // at 50 and reaches 3 to the side, which gives (49, 102).
  EXPECT_EQ(Pixel(44 + arrow - 1, 100 + arrow / 2 - 1), kBlue) << "the start's arrowhead";
  EXPECT_EQ(Pixel(72 - arrow + 1, 100 - arrow / 2 + 1), kBlue) << "the end's arrowhead";
  EXPECT_FALSE(line.Qry_HasPicture());

  // With a text component the label is laid out in its rectangle.
  Clear();
  kStructDimLine text = Placed(SPoint(40, 100), SPoint(240, 100), "AB");
  LOGFONT font{};
  text.Qry_Style().Exec_EnsureText(font, 1, 1);
  text.Draw_Export(m_dc);
  // The component was created without the label's text; the export hands it over.
  EXPECT_EQ(text.Qry_Style().Qry_Text()->Qry_String(), "AB");
  // More coloured pixels than blue ones means that the text left pixels of another colour.
  EXPECT_GT(CountNot(kWhite), Count(RECT{0, 0, 400, 300}, kBlue) + 0) << "the text shows";

  Clear();
  kStructDimLine empty(SPoint(40, 100), SPoint(240, 100));
  empty.Draw_Export(m_dc);
  EXPECT_EQ(CountNot(kWhite), 0) << "no text, no painting";
}

TEST_F(kStructDimLinePaintTest, ADeviceWithoutPixelsGetsThePictureDirectly)
{
  CDC recording = CDC::ForRecording(400, 300);
  // The recording context needs its own measurer, so that text in it has the widths the fixture
  // counts on.
  recording.SetTextMeasurer(std::make_shared<TenPerCharacter>());
  {
    // The inner block ends the life of this context before the recording it points to is closed.
    SDC dc(&recording, kDgmScale(), false);
    kStructDimLine line = Placed(SPoint(40, 100), SPoint(240, 100), "AB");
    line.Draw(dc);
    EXPECT_TRUE(line.Qry_LabelDrawn());
    EXPECT_FALSE(line.Qry_HasPicture());
  }
  const Metafile picture = recording.CloseRecording();
  m_device.PlayMetafile(picture, RECT{0, 0, 400, 300});
  EXPECT_EQ(Pixel(100, 100), kBlue);
  EXPECT_EQ(Pixel(46, 102), kBlue);
  // A background in the recorded picture would have painted over this pixel when played.
  EXPECT_EQ(Pixel(300, 200), kWhite) << "no background";
}

TEST_F(kStructDimLinePaintTest, TheDragFeedbackPutsThePictureOnTheOverlayAndTakesItAway)
{
  CBitmap overlay(400, 300, 32);
  CDC feedback = CDC::ForBitmap(overlay);
  feedback.FillSolidRect(0, 0, 400, 300, kWhite);
  kStructDimLine line = Placed(SPoint(40, 100), SPoint(240, 100), "AB");
  // The first context belongs to the drawing and stays unpainted; the picture lands on the second.
  line.Draw_Label(m_dc, feedback);
  EXPECT_EQ(feedback.GetPixel(100, 100), kBlue);
  EXPECT_EQ(CountNot(kWhite), 0) << "the drawing itself is untouched";
  line.Draw_Label(m_dc, feedback);
  EXPECT_EQ(feedback.GetPixel(100, 100), kWhite);
}
}  // namespace struct_dim_line_paint_test
