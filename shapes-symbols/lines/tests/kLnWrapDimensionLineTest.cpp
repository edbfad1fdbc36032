/*
 * Checks what Exec_MakeDimensionLine turns a plain line into: arrows at both ends, the dimension
 * flag set, and a text style with font, alignment and background. The line's look is taken from
 * the drawing and from the layer whose id is passed, with the layer winning. The same result is
 * then requested through the drawing, which reaches the line code by way of installed services,
 * and the font face is followed back to the configured profile.
 */
#include "core/testing/GlobalsFixture.h"
#include "drawing/layerservices/SymbolShapeServices.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/lines/LineShapesStartup.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes/styles/ksText.h"

#include <cstring>
#include <memory>
#include <string>

namespace lnwrap_dimension_line_test {

std::unique_ptr<kLnWrap> NewLine()
{
  return std::make_unique<kLnWrap>(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
}

// The value 0xFFFFFFFF stands for a style without a line colour. It cannot be mistaken for an RGB
// colour, whose top byte is 0.
COLORREF LineColour(const kShape& shape)
{
  viColor colour;
  return shape.Qry_Style().Qry_LineColor(colour) ? colour.Qry_RGB() : COLORREF{0xFFFFFFFF};
}

class kLnWrapDimensionLineTest : public LineEditFixture {};

TEST_F(kLnWrapDimensionLineTest, ALayersDimensionLineHasArrowsAtBothEndsAndAWhiteBackedText)
{
  // Without a text style along the layer the default font is used.
  m_drawing.Qry_Style().Exec_RemoveText();
  m_layer->Qry_Style().Exec_RemoveText();
  std::unique_ptr<kLnWrap> line = NewLine();
  // Both values start out nonzero, so the zeros expected below prove that making a dimension line
  // resets them and fixes the arrow size at the hit tolerance.
  line->Qry_Terminator().LineWidthMultiplier = 2.0;
  line->Qry_Terminator().WidthUserRequestLu = 30;
  line->Exec_MakeDimensionLine(m_drawing, m_layer->Qry_Id());

  EXPECT_TRUE(line->Qry_TerminatorAtStart());
  EXPECT_TRUE(line->Qry_TerminatorAtEnd());
  EXPECT_EQ(line->Qry_DimensionFlag(), 1);
  const lnTerm& arrows = line->Qry_Terminator();
  EXPECT_EQ(arrows.Style, lnTerm::kArrow);
  EXPECT_EQ(arrows.WidthLu, m_drawing.Qry_HitTolerance());
  EXPECT_EQ(arrows.LineWidthMultiplier, 0.0);
  EXPECT_EQ(arrows.WidthUserRequestLu, 0);
  EXPECT_FALSE(arrows.Qry_Figures().empty());

  const ksText* text = line->Qry_Style().Qry_Text();
  ASSERT_NE(text, nullptr);
  LOGFONT font;
  ASSERT_TRUE(text->Qry_Font(font));
  // A negative lfHeight is a character height, not a cell height, as Windows fonts define it.
  EXPECT_EQ(font.lfHeight, -240);
  EXPECT_EQ(font.lfCharSet, 1);
  EXPECT_STREQ(font.lfFaceName, "Arial");
  BYTE align = 0;
  ASSERT_TRUE(text->Qry_HorzAlign(align));
  EXPECT_EQ(align, 1);
  ASSERT_TRUE(text->Qry_VertAlign(align));
  EXPECT_EQ(align, 1);
  viColor background;
  ASSERT_TRUE(text->Qry_BkColor(background));
  EXPECT_EQ(background, viColor(0xFFFFFF, 0));
}

TEST_F(kLnWrapDimensionLineTest, TheLayersStyleAndTextStyleWinOverTheDrawings)
{
  // Drawing and layer get different colours, so the result shows which one was used. A COLORREF
  // keeps red in its low byte: 0x0000FF is red, 0x00FF00 green.
  m_drawing.Qry_Style().SetLineColor(0x0000FF, 0);
  m_layer->Qry_Style().SetLineColor(0x00FF00, 0);
  LOGFONT layerFont{};
  layerFont.lfHeight = -360;
  // Seven letters are copied without a terminator; the zero-initialised LOGFONT supplies it.
  std::memcpy(layerFont.lfFaceName, "Courier", 7);
  m_layer->Qry_Style().SetTextStyle(layerFont, 2, 0, viColor(0, 0), viColor(0xFFFFFF, 0), 0);

  std::unique_ptr<kLnWrap> inLayer = NewLine();
  inLayer->Exec_MakeDimensionLine(m_drawing, m_layer->Qry_Id());
  EXPECT_EQ(LineColour(*inLayer), COLORREF{0x00FF00});
  LOGFONT font;
  ASSERT_TRUE(inLayer->Qry_Style().Qry_Text()->Qry_Font(font));
  EXPECT_EQ(font.lfHeight, -360);
  EXPECT_STREQ(font.lfFaceName, "Courier");
  BYTE align = 0;
  ASSERT_TRUE(inLayer->Qry_Style().Qry_Text()->Qry_HorzAlign(align));
  EXPECT_EQ(align, 2);

  // A layer the drawing does not have leaves the drawing's style.
  std::unique_ptr<kLnWrap> elsewhere = NewLine();
  elsewhere->Exec_MakeDimensionLine(m_drawing, 999);
  EXPECT_EQ(LineColour(*elsewhere), COLORREF{0x0000FF});
}

TEST_F(kLnWrapDimensionLineTest, TheDrawingMakesItsDimensionLinesThroughTheInstalledService)
{
  // The services are shared by the whole process. They are put back before the first ASSERT,
  // because a failing ASSERT leaves the test at once and would skip the restore.
  const SymbolShapeServices before = GetSymbolShapeServices();
  InstallLineShapes();
  const std::unique_ptr<kShape> made = m_drawing.Qry_NewDimensionLine(m_layer->Qry_Id());
  SetSymbolShapeServices(before);
  ASSERT_NE(made, nullptr);
  const kLnWrap* line = made->Qry_AsLnWrap();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Qry_DimensionFlag(), 1);
  EXPECT_TRUE(line->Qry_TerminatorAtStart() && line->Qry_TerminatorAtEnd());
}

class kLnWrapDimensionLineFace : public GlobalsFixture {};

TEST_F(kLnWrapDimensionLineFace, TheConfiguredFaceComesWhole)
{
  bool current = false;
  // The second face contains a space, so a value cut at the first blank would show up as "Segoe".
  for (const char* face : {"Arial", "Segoe UI"}) {
    SCOPED_TRACE(face);
    m_install.WriteProfile(std::string("[Fonts]\r\nTypeFaceShapes=") + face + "\r\n");
    // The first pass makes the globals current; the second reloads the same ones from the
    // rewritten profile.
    if (current) {
      ASSERT_EQ(m_globals->LoadGlobals(), 1);
    } else {
      LoadAsCurrent();
      current = true;
    }
    kDrawing drawing("Scene", kDgmScale());
    std::unique_ptr<kLnWrap> line = NewLine();
    line->Exec_MakeDimensionLine(drawing, 1);
    LOGFONT font;
    ASSERT_TRUE(line->Qry_Style().Qry_Text()->Qry_Font(font));
    EXPECT_STREQ(font.lfFaceName, face);
  }
}

}  // namespace lnwrap_dimension_line_test
