/*
 * Checks what a kDrawing does on its way to an output context: the order in which its layers'
 * members are called, the pending text size applied beforehand, and the page size and rectangle
 * worked out from its properties. FakeMember writes its calls into the CallLog it is given, so the
 * order of the passes becomes a list of strings that can be compared. The other tests set
 * properties by number, make one call and read the drawing's state back.
 */
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/LayerFakes.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace drawing_output_test {
namespace {
constexpr DWORD kSuppressPrint = 0x2000;
constexpr DWORD kTextCalcPending = 1;

class DrawingOutput : public testing::Test {
protected:
  TempProfile m_profile;
  SDC m_dc;
  CallLog m_log;
  kDrawing m_drawing{"d", kDgmScale()};
};

TEST_F(DrawingOutput, RenderingRunsThePrintOverlayThenTheExportThenTheBackgroundOfPrintableLayers)
{
  m_drawing.SetProperty(82, "1");
  m_drawing.Exec_AddLayer("Form Entry")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 1, 1, 0), &m_log), false);
  kLayer* hidden = m_drawing.Exec_AddLayer("Hidden");
  hidden->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 1, 1, 0), &m_log), false);
  // This takes the layer out of both later passes: its member shows up neither as an export nor as
  // a background.
  hidden->SetFlag(1, kSuppressPrint, true);
  kLayer* shown = m_drawing.Exec_AddLayer("Shown");
  for (int i = 0; i < 3; ++i)
    shown->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 1, 1, 0), &m_log), false);

  // Drops whatever was logged while the layers were built, so that the comparison sees the
  // rendering alone.
  m_log.clear();
  m_drawing.Exec_RenderToDC(m_dc, SDC::kGrayAlways);
  // Member numbers start again at 1 in each layer. "1" followed by "1, 2, 3" is therefore the form
  // entry member and then the three of the shown layer, and the exports of all layers come before
  // the first background.
  EXPECT_EQ(m_log, (CallLog{"overlay print 1", "export 1", "export 1", "export 2", "export 3", "background 1",
                            "background 1", "background 2", "background 3"}));
  // The mode passed in stays set on the context after the rendering.
  EXPECT_EQ(m_dc.Qry_GrayMode(), SDC::kGrayAlways);
}

TEST_F(DrawingOutput, APendingTextSizeReplacesOnlyCharacterHeightsAndIsClearedAlways)
{
  struct Case {
    const char* name;
    const char* size;
    LONG height;
    LONG expected;
  };
  // A negative lfHeight is a character height and a positive one a cell height. Only the last case
  // changes: -240 becomes 12, the number taken as it stands and not negated.
  const Case cases[] = {
      {"size 0", "0", -240, -240},
      {"no size", "", -240, -240},
      {"a cell height", "12", 300, 300},
      {"a character height", "12", -240, 12},
  };
  for (const Case& c : cases) {
    kDrawing drawing{"d", kDgmScale()};
    LOGFONT font;
    font.lfHeight = c.height;
    drawing.Qry_Style().Exec_EnsureText(font, 1, 1)->SetFont(font);
    kLayer* measurements = drawing.Exec_AddLayer("Field Measurements");
    LOGFONT layerFont;
    layerFont.lfHeight = -100;
    measurements->Qry_Style().Exec_EnsureText(layerFont, 1, 1)->SetFont(layerFont);
    drawing.SetFlag(2, kTextCalcPending, true);
    drawing.SetProperty(15, c.size);

    drawing.Exec_ApplyTextSize();
    EXPECT_EQ(drawing.Qry_Style().Qry_Text()->Qry_LogFont().lfHeight, c.expected) << c.name;
    // The layer starts from a character height in every case, yet changes only along with the
    // drawing: where the drawing keeps its cell height of 300, the layer keeps -100.
    const LONG layerExpected = c.expected == 12 ? 12 : -100;
    EXPECT_EQ(measurements->Qry_Style().Qry_Text()->Qry_LogFont().lfHeight, layerExpected) << c.name;
    EXPECT_EQ(drawing.Qry_Flag(2, kTextCalcPending), 0u) << c.name;
    EXPECT_EQ(drawing.Qry_Property(15), "") << c.name;
  }
}

TEST_F(DrawingOutput, WithoutThePendingFlagTheTextSizeStaysPending)
{
  LOGFONT font;
  font.lfHeight = -240;
  m_drawing.Qry_Style().Exec_EnsureText(font, 1, 1)->SetFont(font);
  m_drawing.SetProperty(15, "12");
  m_drawing.Exec_ApplyTextSize();
  EXPECT_EQ(m_drawing.Qry_Style().Qry_Text()->Qry_LogFont().lfHeight, -240);
  EXPECT_EQ(m_drawing.Qry_Property(15), "12");
}

TEST_F(DrawingOutput, RenderingAppliesThePendingTextSizeFirst)
{
  LOGFONT font;
  font.lfHeight = -240;
  m_drawing.Qry_Style().Exec_EnsureText(font, 1, 1)->SetFont(font);
  m_drawing.SetFlag(2, kTextCalcPending, true);
  m_drawing.SetProperty(15, "14");
  m_drawing.Exec_RenderToDC(m_dc, SDC::kGrayMonochrome);
  EXPECT_EQ(m_drawing.Qry_Style().Qry_Text()->Qry_LogFont().lfHeight, 14);
}

TEST_F(DrawingOutput, ThePageSizeIsHeldToFourToThirtySixInches)
{
  struct Case {
    const char* width;
    const char* height;
    double expectedWidth;
    double expectedHeight;
  };
  // 40 is cut to 36 and 2 is raised to 4. An empty property gives the letter size, while text that
  // is no number ends at the lower limit of 4.
  const Case cases[] = {
      {"40", "2", 36, 4},
      {"", "", 8.5, 11},
      {"wide", "12.5", 4, 12.5},
  };
  for (const Case& c : cases) {
    m_drawing.SetProperty(1010, c.width);
    m_drawing.SetProperty(1011, c.height);
    double width = 0;
    double height = 0;
    m_drawing.Qry_PageSize(width, height);
    EXPECT_DOUBLE_EQ(width, c.expectedWidth) << c.width;
    EXPECT_DOUBLE_EQ(height, c.expectedHeight) << c.height;
  }
}

TEST_F(DrawingOutput, AFormPagesRectangleIsItsPageAtTheScale)
{
  kDrawing form{"f", kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100)};
  form.SetProperty(82, "1");
  form.SetProperty(1010, "5");
  SRect page;
  form.Qry_PageRect(page);
  // 5 in at 100 units an inch give 500. The height property is not set, so 11 in apply, and they
  // run downwards from 0 to -1100.
  EXPECT_EQ(page, SRect(0, 0, 500, -1100));

  form.SetProperty(82, "3");
  form.Exec_AddLayer("L")->Exec_AddShape(std::make_unique<FakeMember>(SRect(5, 9, 7, 2)), false);
  form.Qry_PageRect(page);
  EXPECT_EQ(page, SRect(5, 9, 7, 2)) << "other drawings: their bounds";
}
}  // namespace
}  // namespace drawing_output_test
