/*
 * Tests the engine that fits a drawing onto a grid of printer sheets: it tries rising scale
 * numbers, lists those that need fewer sheets, tiles the drawing at the chosen scale and prints
 * one sheet per tile. Many tests add shapes to the fixture's drawing, build an engine and check
 * numbers worked out from sheet size and margins; others count the pages of the PDF or read pixels
 * of a painted tile. Profile, printers and unit mode must be set before the engine is built, since
 * its constructor makes the list.
 */
#include "measure/printing/kPrintToScaleEngine.h"

#include "core/seams/desktop/BusyIndicator.h"
#include "core/settings/CachedSettingQueries.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/output/PrintToScaleServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "measure/printing/PrintToScaleInstall.h"
#include "measure/printing/tests/PrintToScaleEngineFixture.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterHelpers.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/PdfFileFacts.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {
// GrowToTiles adds half of (columns x tile width - extent width) on each side, and the same for
// the height. In the first case 3 x 100 - 250 = 50, so 25 each way. In the odd case 49 / 2 is cut
// to 24, which leaves the result one unit short of the grid.
TEST(kPrintToScaleEngine, TheTileAreaGrowsEvenlyToWholeTiles)
{
  struct Case {
    const char* name;
    SRect extent;
    int columns, rows;
    std::int32_t tileWidth, tileHeight;
    SRect grown;
  };
  // In the third case the room is 100 - 103 = -3; half of it, cut towards zero, is -1, and the
  // extent shrinks by one on each side. In the last the grid is 50,000,000,000 wide, so both edges
  // stop at the 32-bit limits instead of wrapping.
  const Case cases[] = {
      {"even room", SRect(0, 100, 250, 0), 3, 2, 100, 80, SRect(-25, 130, 275, -30)},
      {"odd room truncates", SRect(0, 101, 251, 0), 3, 2, 100, 80, SRect(-24, 130, 275, -29)},
      {"extent wider than the grid", SRect(0, 10, 103, 0), 1, 1, 100, 10, SRect(1, 10, 102, 0)},
      {"a grid beyond 32 bits saturates", SRect(0, 0, 0, 0), 25, 1, 2000000000, 0,
       SRect(-2147483647 - 1, 0, 2147483647, 0)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kPrintToScaleEngine::GrowToTiles(c.extent, c.columns, c.rows, c.tileWidth, c.tileHeight), c.grown)
        << c.name;
}

TEST(kPrintToScaleEngine, MarginTextsReadInInches)
{
  struct Case {
    const char* text;
    double inches;
  };
  // A number without a unit and a unit without a number both read as 1 inch, a minus sign is
  // dropped, upper case units count, and zero is kept.
  const Case cases[] = {
      {"0.5 in", 0.5}, {"2.54 cm", 1.0},   {"1.27 CM", 0.5}, {"0.75", 1.0},
      {"in", 1.0},     {"-0.25 in", 0.25}, {"0 in", 0.0},
  };
  for (const Case& c : cases) {
    // All four start at -1, which no case expects, so an output that ParseMargins leaves untouched
    // fails the check.
    double left = -1, top = -1, right = -1, bottom = -1;
    kPrintToScaleEngine::ParseMargins(c.text, "1 in", "2 in", "3 in", left, top, right, bottom);
    EXPECT_NEAR(left, c.inches, 1e-9) << c.text;
    EXPECT_EQ(top, 1.0);
    EXPECT_EQ(right, 2.0);
    EXPECT_EQ(bottom, 3.0);
  }
}

// The number is divided by 12 for feet per inch and by 100 for metres per centimetre: 120 gives
// 10, 250 gives 2.5. The resolution is converted to the new world unit along with it, so that
// coordinates keep their real size up to rounding.
TEST(kPrintToScaleEngine, AScaleNumberIsInchToFeetOrCentimetreToMetresWithTheResolutionConverted)
{
  EXPECT_EQ(kPrintToScaleEngine::ScaleFor(120, false, kTenFeet),
            kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100));
  EXPECT_EQ(kPrintToScaleEngine::ScaleFor(250, true, kTenFeet),
            kDgmScale(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 2.5, 328))
      << "100 per foot is 328.08 per metre";
  // 100 units per inch become 1200 per foot. 1000 per centimetre would become 100,000 per metre,
  // more than a signed 16-bit number holds, so that one stops at 32767.
  const kDgmScale inches(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);
  EXPECT_EQ(kPrintToScaleEngine::ScaleFor(60, false, inches).Qry_Resolution(), 1200);
  const kDgmScale fineCentimetres(kDgmScale::kPageCentimetre, kDgmScale::kCentimetre, 1.0, 1000);
  EXPECT_EQ(kPrintToScaleEngine::ScaleFor(100, true, fineCentimetres).Qry_Resolution(), 32767) << "held to 16 bits";
}

TEST_F(PrintToScaleEngineTest, TheScaleListStartsWhereTheGridFitsAndFallsToOnePage)
{
  AddField();
  const auto engine = Engine();
  // 6.5 by 9 in of drawing area: 100 ft over 10 sheets of 6.5 in needs 1:18.5, so 19.
  EXPECT_NEAR(engine->Qry_PageWidth(), 6.5, 1e-9);
  EXPECT_NEAR(engine->Qry_PageHeight(), 9.0, 1e-9);
  const std::vector<kScaleFactor>& list = engine->Qry_ScaleList();
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(list.front().scale, 19);
  // At 1:19 the field is 1200 / 19 = 63.2 in wide and 31.6 in high, which takes 9.7 sheets of 6.5
  // in and 3.5 of 9 in, rounded up to 10 by 4.
  EXPECT_EQ(list.front().columns, 10);
  EXPECT_EQ(list.front().rows, 4);
  EXPECT_EQ(list.front().description, "Fit to 40 pages");
  EXPECT_EQ(engine->Qry_MinScale(), 19);
  // A scale enters the list only when it needs fewer sheets than the entry before it, so the
  // scales rise strictly while the sheet counts fall strictly.
  for (std::size_t i = 1; i < list.size(); ++i) {
    EXPECT_GT(list[i].scale, list[i - 1].scale);
    EXPECT_LT(list[i].columns * list[i].rows, list[i - 1].columns * list[i - 1].rows) << list[i].scale;
  }
  // One sheet needs 100 ft in 6.5 in: 1:184.6 at least.
  const kScaleFactor& last = list.back();
  EXPECT_EQ(last.columns * last.rows, 1);
  EXPECT_EQ(last.description, "Fit to 1 page");
  EXPECT_GE(last.scale, 185);
  EXPECT_LT(list[list.size() - 2].scale, 185);
  EXPECT_EQ(engine->Qry_DefaultScale(), last.scale);
  EXPECT_EQ(engine->Qry_DefaultDescription(), "Fit to 1 page");
  EXPECT_EQ(engine->Qry_MaxScale(), 2 * last.scale);
  // Building the list must leave no trial scale behind on the caller's drawing; SetScale is what
  // changes it.
  EXPECT_EQ(m_drawing.Qry_Scale(), kTenFeet) << "the drawing keeps its scale";
  const std::vector<PrintScaleChoice> choices = engine->Qry_ScaleChoices();
  ASSERT_EQ(choices.size(), list.size());
  EXPECT_EQ(choices.front().scale, 19);
  EXPECT_EQ(choices.front().columns, 10);
  EXPECT_EQ(choices.front().rows, 4);
}

TEST_F(PrintToScaleEngineTest, GridMaxIsHeldTo25)
{
  AddField();
  m_profile.reset();
  m_profile = std::make_unique<TempProfile>("[PrintToScale]\nGridMax=40\n");
  // GridMax takes effect when the engine is built, so the profile has to be replaced before this
  // line.
  const auto engine = Engine();
  // 100 ft over 25 sheets of 6.5 in: 1:7.4, so 8.
  EXPECT_EQ(engine->Qry_MinScale(), 8);
  for (const kScaleFactor& factor : engine->Qry_ScaleList()) {
    EXPECT_LE(factor.columns, 25);
    EXPECT_LE(factor.rows, 25);
  }
}

TEST_F(PrintToScaleEngineTest, SetScaleHoldsTheNumberToTheRangeAndTilesTheDrawing)
{
  AddField();
  const auto engine = Engine();
  struct Case {
    const char* name;
    std::int32_t asked;
    std::int32_t set;
  };
  // The limits come from the engine itself, so the cases do not depend on the exact list. A
  // negative number ends at the maximum, where a plain signed comparison would have put it at the
  // minimum.
  const Case cases[] = {
      {"in range", 120, 120},
      {"below the minimum", 5, engine->Qry_MinScale()},
      {"above the maximum", 100000, engine->Qry_MaxScale()},
      {"negative counts as above", -5, engine->Qry_MaxScale()},
  };
  for (const Case& c : cases) {
    engine->SetScale(c.asked);
    EXPECT_EQ(engine->Qry_Scale(), c.set) << c.name;
    EXPECT_DOUBLE_EQ(m_drawing.Qry_Scale().Qry_Ratio(), c.set / 12.0) << c.name;
  }
  engine->SetScale(120);
  EXPECT_EQ(m_drawing.Qry_Scale(), kTenFeet);
  // 100 ft is 10 in at 1 in = 10 ft: two sheets of 6.5 in across, one of 9 in down.
  EXPECT_EQ(engine->Qry_Columns(), 2);
  EXPECT_EQ(engine->Qry_Rows(), 1);
  // 6.5 in of paper is 65 ft, 9 in is 90 ft.
  EXPECT_EQ(engine->Qry_TileWidth(), 6500);
  EXPECT_EQ(engine->Qry_TileHeight(), 9000);
  // The tiles cover 13000 by 9000 units around a field of 10000 by 5000, so about 1500 are added
  // left and right and 2000 above and below, and the field's centre stays in the middle.
  const SRect& area = engine->Qry_TileArea();
  // Grown by whole halves on each side: one unit short when the room to add is odd.
  EXPECT_NEAR(std::int64_t{area.right} - area.left, 13000, 1);
  EXPECT_NEAR(std::int64_t{area.top} - area.bottom, 9000, 1);
  EXPECT_NEAR(area.Qry_Center().x, 5000, 2);
  EXPECT_NEAR(area.Qry_Center().y, 2500, 2);
}

TEST_F(PrintToScaleEngineTest, TheBorderTakesAFifthOfAnInchOnEachSideAndTheScaleFollowsTheNewRange)
{
  AddField();
  const auto engine = Engine();
  // The scale starts at the top of the range, where a change of range shows: the border raises the
  // maximum and leaves the scale alone, and its removal lowers the maximum and pulls a larger
  // scale down with it.
  engine->SetScale(engine->Qry_MaxScale());
  const std::int32_t largest = engine->Qry_MaxScale();
  const RECT printable = engine->Qry_PrintableArea();
  engine->SetBorder(true);
  const RECT area = engine->Qry_DrawingArea();
  // 0.2 in at 600 dpi.
  EXPECT_EQ(area.left - printable.left, 120);
  EXPECT_EQ(printable.bottom - area.bottom, 120);
  // 8.5 in less two margins of 1 in and two borders of 0.2 in.
  EXPECT_NEAR(engine->Qry_PageWidth(), 6.1, 1e-9);
  // One sheet now needs 100 ft in 6.1 in: 1:196.7 at least.
  EXPECT_GT(engine->Qry_MaxScale(), largest);
  EXPECT_GE(engine->Qry_DefaultScale(), 197);
  EXPECT_EQ(engine->Qry_Scale(), largest) << "still in range";
  engine->SetBorder(false);
  EXPECT_EQ(engine->Qry_Scale(), largest);
  EXPECT_EQ(engine->Qry_MaxScale(), largest);
  engine->SetBorder(true);
  engine->SetScale(engine->Qry_MaxScale());
  engine->SetBorder(false);
  EXPECT_EQ(engine->Qry_Scale(), largest) << "held to the smaller range";
  EXPECT_DOUBLE_EQ(m_drawing.Qry_Scale().Qry_Ratio(), largest / 12.0);
}

TEST_F(PrintToScaleEngineTest, WithoutADefaultPrinterThereIsOneTileNoListAndNothingPrints)
{
  AddField();
  InstallPrinters("", 600);
  const auto engine = Engine();
  EXPECT_EQ(engine->Qry_Columns(), 1);
  EXPECT_EQ(engine->Qry_Rows(), 1);
  EXPECT_TRUE(engine->Qry_ScaleList().empty());
  // With no list to take limits from, the range is fixed: 36 is 1 inch = 3 feet and 720 is 1 inch
  // = 60 feet.
  EXPECT_EQ(engine->Qry_MinScale(), 36);
  EXPECT_EQ(engine->Qry_MaxScale(), 720);
  EXPECT_EQ(engine->Qry_DefaultScale(), 36);
  engine->SetScale(1000);
  EXPECT_EQ(engine->Qry_Scale(), 720);
  EXPECT_EQ(engine->Print(), 0);
  EXPECT_TRUE(FilesIn(m_jobs.Path()).empty());
}

TEST_F(PrintToScaleEngineTest, AnEmptyDrawingHasNoListAndPrintsOneSheet)
{
  const auto engine = Engine();
  EXPECT_TRUE(engine->Qry_ScaleList().empty());
  EXPECT_EQ(engine->Qry_MaxScale(), 720);
  engine->SetScale(engine->Qry_DefaultScale());
  // An empty drawing still has one tile and so gives one sheet, unlike the case without a printer,
  // which prints none.
  EXPECT_EQ(engine->Print(), 1);
  const PdfFileFacts job = ReadPdfFileFacts(m_jobs / "Letter-1.pdf");
  EXPECT_EQ(job.pages, 1);
}

TEST_F(PrintToScaleEngineTest, EveryTileIsASheetOfTheJob)
{
  AddField();
  const auto engine = Engine(kQuiet | kPrintToScaleEngine::kBorder | kPrintToScaleEngine::kTrimMarks |
                             kPrintToScaleEngine::kScaleDescription);
  engine->SetScale(60);
  // 100 ft at 1 in = 5 ft is 20 in over 6.1 in (the border takes 0.2 in a side): 4 across; 10 in
  // over 8.6 in: 2 down.
  EXPECT_EQ(engine->Qry_Columns(), 4);
  EXPECT_EQ(engine->Qry_Rows(), 2);
  // Print returns the number of sheets, columns x rows, and the PDF must hold as many pages.
  EXPECT_EQ(engine->Print(), 8);
  const PdfFileFacts job = ReadPdfFileFacts(m_jobs / "Letter-1.pdf");
  EXPECT_EQ(job.pages, 8);
  // A point is 1/72 in: 8.5 x 72 = 612 and 11 x 72 = 792.
  EXPECT_NEAR(job.widthPoints, 612, 0.01);
  EXPECT_NEAR(job.heightPoints, 792, 0.01);
}

TEST_F(PrintToScaleEngineTest, EachSheetShowsItsOwnTile)
{
  // The left half red, the right half blue.
  Add(SRect(0, 5000, 5000, 0), kRed);
  Add(SRect(5000, 5000, 10000, 0), kBlue);
  // At 72 dpi a Letter sheet is 612 by 792 pixels, the size of the bitmap below, so the engine's
  // page rectangles can be used on it directly.
  InstallPrinters("Letter", 72);
  const auto engine = Engine();
  engine->SetScale(120);
  ASSERT_EQ(engine->Qry_Columns(), 2);
  const RECT area = engine->Qry_DrawingArea();
  const int x = (area.left + area.right) / 2;
  const int y = (area.top + area.bottom) / 2;
  for (int sheet = 0; sheet < 2; ++sheet) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(612, 792, 24));
    CDC dc = CDC::ForBitmap(bitmap, 72);
    dc.FillSolidRect(RECT{0, 0, 612, 792}, 0xFFFFFF);
    engine->PrintTile(dc, 1.0, engine->Qry_PrintableArea(), area, sheet);
    // The grid reaches 1.5 in beyond each side: sheet 0 is centred 1.75 in into the drawing, sheet
    // 1 8.25 in into it.
    EXPECT_EQ(bitmap.GetPixel(x, y), sheet == 0 ? kRed : kBlue) << sheet;
    // Sheet 1 begins 6.5 - 1.5 = 5 in into the drawing, where red meets blue, so without clipping
    // the red half would show in its left margin.
    EXPECT_EQ(bitmap.GetPixel(area.left - 3, y), COLORREF{0xFFFFFF}) << "clipped to the drawing area";
  }
}

// The workbook's print to scale through the installed engine.
TEST_F(PrintToScaleEngineTest, AWorkbookPrintsToScaleThroughTheInstalledEngine)
{
  // The installed services are shared beyond this test, so the old ones are kept and put back at
  // the end.
  const PrintToScaleServices previous = GetPrintToScaleServices();
  InstallPrintToScaleEngine();
  EXPECT_TRUE(IsPrintToScaleEngineInstalled());
  m_strings.Set(6786, "Error %1 - ");
  m_strings.Set(5641, "%1 (%2)");
  kWrkBk workbook;
  auto plan = std::make_unique<kDrawing>("Plan", kTenFeet);
  kLayer* layer = plan->Exec_AddLayer("Layer");
  auto field = std::make_unique<kCfWrap>(SRect(0, 5000, 10000, 0));
  Fill(*field, kRed);
  layer->Exec_AddShape(std::move(field), false);
  // The workbook takes the drawing over; the raw pointer serves to check afterwards that its scale
  // is untouched.
  kDrawing* scene = workbook.Exec_AppendDrawing(std::move(plan));
  struct Case {
    const char* scaleOptions;
    std::int16_t pages;
  };
  // At 1:120, 2 by 1 sheets of 6.5 by 9 in (margins of 1 in); one sheet at the one-page scale; no
  // listed scale needs 4 sheets (3 across needs 1:61.5, where 50 ft still needs 2 down), so 3.
  const Case cases[] = {{"Scale=120", 2}, {"TilePages=1", 1}, {"TilePages=4;Scale=120", 3}};
  int job = 0;
  // The third case gives both options: Scale=120 alone would print 2 sheets, so 3 shows that
  // TilePages decides.
  for (const Case& c : cases) {
    // Starts at -1, so a call that sets no page count cannot pass.
    std::int16_t pages = -1;
    // The four numbers are a rectangle in inches: from 1, 1 to 7.5, 10 on an 8.5 by 11 in sheet
    // leaves 6.5 by 9 in to draw on.
    const kResult result =
        workbook.Exec_PrintSceneToScale(0, "", c.scaleOptions, 1.0F, 1.0F, 7.5F, 10.0F, "PrtBorder=0", pages);
    ASSERT_TRUE(result.m_ok) << result.m_msgText;
    EXPECT_EQ(pages, c.pages) << c.scaleOptions;
    const PdfFileFacts facts = ReadPdfFileFacts(m_jobs / ("Letter-" + std::to_string(++job) + ".pdf"));
    EXPECT_EQ(facts.pages, c.pages) << c.scaleOptions;
    EXPECT_NEAR(facts.widthPoints, 612, 0.01);
  }
  EXPECT_EQ(scene->Qry_Scale(), kTenFeet) << "the engine works on a copy";
  SetPrintToScaleServices(previous);
}

// GridMax=0 acts as 1, and one sheet across needs 1200 / 6.5 = 184.6, so that list starts where
// the others end.
TEST_F(PrintToScaleEngineTest, GridMaxMissingActsAsTenAndBelowOneAsOne)
{
  AddField();
  const struct {
    const char* name;
    const char* profile;
    std::int32_t first;
  } cases[] = {
      // 100 ft over 10 sheets of 6.5 in: 1:18.5, so 19.
      {"missing", "", 19},
      {"ten", "[PrintToScale]\nGridMax=10\n", 19},
      // One sheet of 6.5 in: 1:184.6, so the first accepted scale is already the one-sheet scale.
      {"zero", "[PrintToScale]\nGridMax=0\n", 185},
  };
  for (const auto& c : cases) {
    m_profile.reset();
    m_profile = std::make_unique<TempProfile>(c.profile);
    const auto engine = Engine();
    ASSERT_FALSE(engine->Qry_ScaleList().empty()) << c.name;
    EXPECT_EQ(engine->Qry_MinScale(), c.first) << c.name;
    EXPECT_EQ(engine->Qry_ScaleList().front().scale, c.first) << c.name;
  }
}

TEST_F(PrintToScaleEngineTest, InMetricModeAScaleIsCentimetreToMetres)
{
  // The unit mode has to be set before the engine exists and is restored after its last use.
  const IntSettingQuery previous = SetUnitTypeQuery([] { return 1; });
  AddField();
  const auto engine = Engine();
  engine->SetScale(250);
  const kDgmScale& scale = m_drawing.Qry_Scale();
  EXPECT_EQ(scale.Qry_PageUnit(), kDgmScale::kPageCentimetre);
  EXPECT_EQ(scale.Qry_WorldUnit(), kDgmScale::kMetre);
  // 1:250 is 250 cm, or 2.5 m, for each centimetre of paper.
  EXPECT_DOUBLE_EQ(scale.Qry_Ratio(), 2.5);
  for (const kScaleFactor& factor : engine->Qry_ScaleList())
    EXPECT_NE(factor.description.find("page"), std::string::npos) << "the list reads the same";
  SetUnitTypeQuery(previous);
}

// A shape that paints 20 inches of paper wide and high whatever the scale, so that no scale fits
// it on one sheet of the printer.
class PaperSizedShape : public kCfWrap {
public:
  PaperSizedShape() : kCfWrap(SRect(0, 100, 100, 0)) {}
  // Works from the dc it is measured with: at 600 dpi 10 in are 6000 pixels, times the world units
  // per pixel at the current scale. The bounds grow with the scale number, so on paper the shape
  // stays 20 in wide.
  SRect Qry_InvalidBounds(SDC& dc, int) const override
  {
    // 10 inches of device pixels each way from the centre, in world units, within 32 bits.
    const double half = 10.0 * dc.Qry_OutputDC()->GetDeviceCaps(LOGPIXELSX) * dc.Qry_WorldUnitsPerPixel();
    // The cap comes before the cast, because converting a double too large for 64 bits is
    // undefined. 4.0e9 still lies past the 32-bit range, so saturation, not the cap, sets the
    // final edge.
    const std::int64_t reach = static_cast<std::int64_t>(std::min(half, 4.0e9));
    return SRect(SaturateCoordinate(-reach), SaturateCoordinate(reach), SaturateCoordinate(reach),
                 SaturateCoordinate(-reach));
  }
};

TEST_F(PrintToScaleEngineTest, ADrawingThatNeverFitsOneSheetEndsTheTrialsAtTheLargestScale)
{
  // One logical unit per foot: even the largest painted extent is a foot of paper at the largest
  // scale number, so every trial needs two sheets or more.
  kDrawing coarse("Coarse", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1));
  coarse.Exec_AddLayer("Layer")->Exec_AddShape(std::make_unique<PaperSizedShape>(), false);
  const kPrintToScaleEngine engine(coarse, "Case 7", "1 in", "1 in", "1 in", "1 in", kQuiet);
  const std::vector<kScaleFactor>& list = engine.Qry_ScaleList();
  ASSERT_FALSE(list.empty());
  // 20 in on sheets of 6.5 by 9 in never come down to one sheet, so no entry can be the one-page
  // scale.
  for (const kScaleFactor& factor : list)
    EXPECT_GT(factor.columns * factor.rows, 1) << factor.scale;
  // The trials ran up to the 32-bit limit, where the maximum's doubling saturates.
  EXPECT_GT(list.back().scale, std::numeric_limits<std::int32_t>::max() / 2);
  EXPECT_EQ(engine.Qry_MaxScale(), std::numeric_limits<std::int32_t>::max());
  // With no one-sheet entry there is no default to take from the list; it is the same 36 as
  // without a printer, with an empty description.
  EXPECT_EQ(engine.Qry_DefaultScale(), 36);
  EXPECT_EQ(engine.Qry_DefaultDescription(), "");
  EXPECT_EQ(coarse.Qry_Scale(), kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1));
}

// Progress dialogs made through the drawing dialogs, with what was asked of them.
struct ProgressRecord {
  int made = 0;
  UINT caption = 0;
  // step is the size given to SetStep, steps the number of StepIt calls.
  int low = 0, high = 0, step = 0, steps = 0;
  bool cancelHidden = false;
};

class RecordingProgress : public IProgressDialog {
public:
  // Holds only a reference, so the record has to outlive the dialog; the test reads it after the
  // engine is done with the dialog.
  explicit RecordingProgress(ProgressRecord& record) : m_record(record) {}
  void SetRange(int low, int high) override
  {
    m_record.low = low;
    m_record.high = high;
  }
  void SetStep(int step) override { m_record.step = step; }
  void SetPos(int) override {}
  void StepIt() override { ++m_record.steps; }
  void HideCancel() override { m_record.cancelHidden = true; }
  // Never reports a cancel, so the engine runs all its trials.
  bool CheckCancelButton() override { return false; }

private:
  ProgressRecord& m_record;
};

TEST_F(PrintToScaleEngineTest, ProgressAppearsAfterASecondAndAHalfUnlessQuiet)
{
  AddField();
  ProgressRecord record;
  DrawingDialogs dialogs;
  dialogs.progress = [&record](IDrawingWindow*, UINT caption) -> std::unique_ptr<IProgressDialog> {
    ++record.made;
    record.caption = caption;
    return std::make_unique<RecordingProgress>(record);
  };
  const DrawingDialogs previousDialogs = SetDrawingDialogs(dialogs);
  std::vector<bool> busy;
  // busy collects each switch of the indicator in order, so one build that shows progress leaves
  // true, then false.
  const BusyIndicator previousBusy = SetBusyIndicator([&busy](bool on) { busy.push_back(on); });
  // Each reading of the clock is 100 ms after the one before.
  int readings = 0;
  PrintToScaleVariant variant;
  // The engine reads this clock instead of the real one, so the delay depends on the count of
  // readings and not on the speed of the machine. The first reading is 0 ms.
  variant.clock = [&readings] {
    return std::chrono::steady_clock::time_point(std::chrono::milliseconds(100 * readings++));
  };

  // alwaysProgress wins over kQuiet, as the third case shows, but it does not skip the delay: the
  // counts expected below are the same as for the second case.
  const struct {
    const char* name;
    WORD options;
    bool always;
    bool shown;
  } cases[] = {{"quiet", kQuiet, false, false}, {"not quiet", 0, false, true}, {"always", kQuiet, true, true}};
  for (const auto& c : cases) {
    record = {};
    busy.clear();
    readings = 0;
    variant.alwaysProgress = c.always;
    const kPrintToScaleEngine engine(m_drawing, "Case 7", "1 in", "1 in", "1 in", "1 in", c.options, variant);
    // A quiet build leaves the busy indicator alone as well as the dialog.
    if (!c.shown) {
      EXPECT_TRUE(busy.empty()) << c.name;
      EXPECT_EQ(record.made, 0) << c.name;
      continue;
    }
    EXPECT_EQ(busy, (std::vector<bool>{true, false})) << c.name;
    EXPECT_EQ(record.made, 1) << c.name;
    EXPECT_EQ(record.caption, 5450u);
    EXPECT_EQ(record.low, 1);
    EXPECT_EQ(record.high, 75);
    EXPECT_EQ(record.step, 1);
    EXPECT_TRUE(record.cancelHidden);
    // The start and one reading per trial until the 16th, at 1600 ms, asks for the dialog; from
    // that trial on the bar steps once per trial and the clock is no longer read.
    EXPECT_EQ(readings, 17) << c.name;
    // The trials run from the first scale in 5 % steps up to the one-sheet scale.
    int trials = 0;
    // The step is a twentieth of the number, cut to a whole one but at least 1, or numbers below
    // 20 would never advance: 19 goes to 20, 100 to 105.
    for (std::int32_t n = engine.Qry_MinScale(); n <= engine.Qry_DefaultScale(); n += std::max(n / 20, 1))
      ++trials;
    // Fifteen trials pass before the dialog exists: at the fifteenth the clock stands at 1500 ms,
    // which has to be exceeded and not just reached, so the sixteenth is the first to step the
    // bar.
    EXPECT_EQ(record.steps, trials - 15) << c.name;
  }

  // A build that ends within the delay never makes the dialog.
  record = {};
  variant.alwaysProgress = false;
  // The clock stands still, so no time passes however many trials run.
  variant.clock = [] { return std::chrono::steady_clock::time_point(); };
  const kPrintToScaleEngine fast(m_drawing, "Case 7", "1 in", "1 in", "1 in", "1 in", 0, variant);
  EXPECT_EQ(record.made, 0);

  SetBusyIndicator(previousBusy);
  SetDrawingDialogs(previousDialogs);
}

TEST_F(PrintToScaleEngineTest, AZoomAboveAMillionPaintsAtOne)
{
  Add(SRect(0, 5000, 5000, 0), kRed);
  Add(SRect(5000, 5000, 10000, 0), kBlue);
  InstallPrinters("Letter", 72);
  const auto engine = Engine();
  engine->SetScale(120);
  // Paints sheet 0 on a white page and samples every fourth pixel of row 400, 153 in all, which
  // shows where the colours change along the row.
  const auto paint = [&engine](double zoom) {
    CBitmap bitmap;
    // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile in a
    // lambda that returns a vector.
    EXPECT_TRUE(bitmap.CreateBitmap(612, 792, 24));
    CDC dc = CDC::ForBitmap(bitmap, 72);
    dc.FillSolidRect(RECT{0, 0, 612, 792}, 0xFFFFFF);
    engine->PrintTile(dc, zoom, engine->Qry_PrintableArea(), engine->Qry_DrawingArea(), 0);
    std::vector<COLORREF> row;
    for (int x = 0; x < 612; x += 4)
      row.push_back(bitmap.GetPixel(x, 400));
    return row;
  };
  const std::vector<COLORREF> atOne = paint(1.0);
  // The half zoom below shows that the row does react to the zoom, so the equality here means that
  // the huge zoom was replaced by one.
  EXPECT_EQ(paint(2.0e6), atOne);
  EXPECT_NE(paint(0.5), atOne) << "a smaller zoom shows more";
}

TEST_F(PrintToScaleEngineTest, TheInteractiveJobPrintsOnItsOwnPrinterWithAQuarterInchInsetAndStandardScales)
{
  AddField();
  auto backend = std::make_unique<FilePrinterBackend>(m_jobs.Path(), "Letter");
  backend->AddPrinter("Letter", PrinterPage{8.5, 11.0, 600});
  backend->AddPrinter("Wide", PrinterPage{11.0, 8.5, 600});
  // Replaces the fixture's printers. m_backend does not follow this call, so the test checks the
  // job files instead of titles; the fixture's destructor still restores the first backend.
  SetPrinterBackend(std::move(backend));
  PrintToScaleVariant variant;
  variant.printer.emplace();
  ASSERT_TRUE(GetPrinterDevModeAndNames("Wide", &*variant.printer));
  // Widens the border's inset from 0.2 in to 0.25 in, which at 600 dpi is 150 pixels instead of
  // 120.
  variant.quarterInchInset = true;
  variant.standardScales = true;
  kPrintToScaleEngine engine(m_drawing, "Case 7", "1 in", "1 in", "1 in", "1 in", kQuiet | kPrintToScaleEngine::kBorder,
                             variant);
  // 11 in less two margins and two quarter-inch insets.
  EXPECT_NEAR(engine.Qry_PageWidth(), 8.5, 1e-9);
  EXPECT_EQ(engine.Qry_DrawingArea().left - engine.Qry_PrintableArea().left, 150);
  // The fitting scales, then the standard ones between the minimum and the doubled maximum.
  const std::vector<kScaleFactor>& list = engine.Qry_ScaleList();
  std::vector<std::string> standard;
  // Zero columns mark a standard scale; a fitting one has at least one.
  for (const kScaleFactor& factor : list)
    if (factor.columns == 0) {
      EXPECT_GE(factor.scale, engine.Qry_MinScale());
      EXPECT_LE(factor.scale, engine.Qry_MaxScale());
      standard.push_back(factor.description);
    }
  EXPECT_EQ(standard.front(), "1 inch = 3 feet");
  EXPECT_EQ(standard.back(), engine.Qry_MaxScale() >= 360 ? "1 inch = 30 feet" : standard.back());
  EXPECT_NE(std::find(standard.begin(), standard.end(), "1 inch = 10 feet"), standard.end());
  engine.SetScale(120);
  EXPECT_EQ(engine.Print(), engine.Qry_Columns() * engine.Qry_Rows());
  // "Wide" is not the default printer, so the job's file name shows that the variant's printer was
  // used.
  EXPECT_EQ(ReadPdfFileFacts(m_jobs / "Wide-1.pdf").pages, engine.Qry_Columns() * engine.Qry_Rows());
  EXPECT_FALSE(std::filesystem::exists(m_jobs / "Letter-1.pdf")) << "the default printer stays idle";
}

TEST_F(PrintToScaleEngineTest, StandardScalesReadInTheirUnits)
{
  // With no printer the list holds standard scales only, so it can be compared whole.
  InstallPrinters("", 600);
  const auto engineless = [](bool metric) {
    // The unit mode is put back before the lambda returns, so the imperial and the metric call do
    // not affect each other.
    const IntSettingQuery previous = SetUnitTypeQuery([metric] { return metric ? 1 : 0; });
    kDrawing empty("Empty", kTenFeet);
    PrintToScaleVariant variant;
    variant.standardScales = true;
    std::vector<std::string> texts;
    const kPrintToScaleEngine engine(empty, "", "1 in", "1 in", "1 in", "1 in", kQuiet, variant);
    for (const kScaleFactor& factor : engine.Qry_ScaleList())
      texts.push_back(factor.description);
    SetUnitTypeQuery(previous);
    return texts;
  };
  // No printer and no drawing: the range is 36 to 720.
  EXPECT_EQ(engineless(false), (std::vector<std::string>{"1 inch = 3 feet", "1 inch = 5 feet", "1 inch = 6 feet",
                                                         "1 inch = 8 feet", "1 inch = 10 feet", "1 inch = 12 feet",
                                                         "1 inch = 20 feet", "1 inch = 30 feet", "1 inch = 50 feet"}));
  // The scale numbers are the metres times 100, here 50 to 400, which lie inside the range.
  EXPECT_EQ(engineless(true), (std::vector<std::string>{"1 cm = 0.5 m", "1 cm = 1 m", "1 cm = 1.5 m", "1 cm = 2 m",
                                                        "1 cm = 2.5 m", "1 cm = 3 m", "1 cm = 3.5 m", "1 cm = 4 m"}));
}
}  // namespace
