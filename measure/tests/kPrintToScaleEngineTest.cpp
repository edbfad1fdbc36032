/*
 * Checks how a drawing is spread over several sheets at a chosen scale and printed. The static
 * helpers are tested with plain numbers; the engine tests use a drawing 100 feet wide and a file
 * printer whose PDF jobs can be counted and measured. An engine reads the printer, profile and
 * drawing when it is built, so tests arrange these first, then set the scale, then print. The last
 * test takes the same path through a workbook and the installed services.
 */
#include "measure/kPrintToScaleEngine.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/PrintToScaleServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "gdi/CBitmap.h"
#include "gdi/CDC.h"
#include "measure/PrintToScaleInstall.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterHelpers.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/PdfFileFacts.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
// A COLORREF keeps red in the lowest byte and blue in the third, hence the values.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr WORD kQuiet = kPrintToScaleEngine::kQuiet;
// 1 in = 10 ft, 100 logical units per foot.
const kDgmScale kTenFeet(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);

// Area and outline get the same colour, so a pixel at the shape's edge cannot differ from one
// inside.
void Fill(kShape& shape, COLORREF colour)
{
  shape.Qry_Style().SetFill(colour, 1, std::int16_t{0});
  shape.Qry_Style().SetLineColor(colour, std::int16_t{0});
}

TEST(kPrintToScaleEngine, TheTileAreaGrowsEvenlyToWholeTiles)
{
  struct Case {
    const char* name;
    SRect extent;
    int columns, rows;
    std::int32_t tileWidth, tileHeight;
    SRect grown;
  };
  // Spare room is halved and the halves truncate towards zero. Even: 3 * 100 - 250 = 50 gives 25 a
  // side. Odd: 300 - 251 = 49 gives 24, one unit short in total. An extent wider than the grid has
  // negative room: 100 - 103 = -3 moves each side in by 1. In the last case 25 * 2,000,000,000
  // exceeds 32 bits, so the sides stop at the ends of the range.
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
  // A number needs its unit: "0.75" alone and "in" alone both give 1 inch. The unit's case does
  // not matter, a minus sign is dropped, and 0 is a valid margin.
  const Case cases[] = {
      {"0.5 in", 0.5}, {"2.54 cm", 1.0},   {"1.27 CM", 0.5}, {"0.75", 1.0},
      {"in", 1.0},     {"-0.25 in", 0.25}, {"0 in", 0.0},
  };
  for (const Case& c : cases) {
    // Start values that no margin can have, so an output left unwritten fails the checks.
    double left = -1, top = -1, right = -1, bottom = -1;
    kPrintToScaleEngine::ParseMargins(c.text, "1 in", "2 in", "3 in", left, top, right, bottom);
    EXPECT_NEAR(left, c.inches, 1e-9) << c.text;
    EXPECT_EQ(top, 1.0);
    EXPECT_EQ(right, 2.0);
    EXPECT_EQ(bottom, 3.0);
  }
}

// Without metric the number is divided by 12, so 120 is 10 feet to the inch; with metric it is
// divided by 100, so 250 is 2.5 metres to the centimetre.
TEST(kPrintToScaleEngine, AScaleNumberIsInchToFeetOrCentimetreToMetresWithTheResolutionConverted)
{
  EXPECT_EQ(kPrintToScaleEngine::ScaleFor(120, false, kTenFeet),
            kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100));
  EXPECT_EQ(kPrintToScaleEngine::ScaleFor(250, true, kTenFeet),
            kDgmScale(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 2.5, 328))
      << "100 per foot is 328.08 per metre";
  // The resolution moves to the new world unit: 100 per inch are 1200 per foot. In the next case
  // 1000 per centimetre would be 100000 per metre, more than the field holds.
  const kDgmScale inches(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);
  EXPECT_EQ(kPrintToScaleEngine::ScaleFor(60, false, inches).Qry_Resolution(), 1200);
  const kDgmScale fineCentimetres(kDgmScale::kPageCentimetre, kDgmScale::kCentimetre, 1.0, 1000);
  EXPECT_EQ(kPrintToScaleEngine::ScaleFor(100, true, fineCentimetres).Qry_Resolution(), 32767) << "held to 16 bits";
}

// File printers "Letter" (8.5 x 11 in at `dpi`, the default) and a drawing "Plan" in feet with one
// layer.
class PrintToScaleEngineTest : public testing::Test {
protected:
  PrintToScaleEngineTest()
  {
    m_strings.Set(5696, "Scale: ");
    m_strings.Set(5830, "Fit to 1 page");
    m_strings.Set(5831, "Fit to %1 pages");
    m_strings.Set(5832, "Page %d of %d     Row %d, Column %d");
    InstallPrinters("Letter", 600);
    m_layer = m_drawing.Exec_AddLayer("Layer");
  }
  // The application printer is cleared while the test's backend is still installed. Restoring the
  // earlier backend then destroys the test's own, before the job folder it writes to is removed
  // with the members.
  ~PrintToScaleEngineTest() override
  {
    ClearApplicationPrinter();
    SetPrinterBackend(std::move(m_previousBackend));
  }

  // May be called again within a test to change the default printer or the resolution. "Letter" is
  // added in either case, so an empty default name means that a printer exists but none is chosen.
  void InstallPrinters(const std::string& defaultPrinter, int dpi)
  {
    auto backend = std::make_unique<FilePrinterBackend>(m_jobs.Path(), defaultPrinter);
    backend->AddPrinter("Letter", PrinterPage{8.5, 11.0, dpi});
    std::unique_ptr<PrinterBackend> previous = SetPrinterBackend(std::move(backend));
    // A later call gets the test's own backend back; it must not overwrite the one kept for the
    // destructor.
    if (!m_previousBackend)
      m_previousBackend = std::move(previous);
  }

  // The layer takes ownership, so the reference is taken before the move and is valid as long as
  // the layer keeps the shape.
  kShape& Add(const SRect& rect, COLORREF colour)
  {
    auto shape = std::make_unique<kCfWrap>(rect);
    Fill(*shape, colour);
    kShape& added = *shape;
    m_layer->Exec_AddShape(std::move(shape), false);
    return added;
  }

  // 100 ft wide, 50 ft high.
  void AddField() { Add(SRect(0, 5000, 10000, 0), kRed); }

  // One margin for all four sides: 1 inch on 8.5 by 11 leaves 6.5 by 9 inches. The profile,
  // printer and drawing must be set up before this call.
  std::unique_ptr<kPrintToScaleEngine> Engine(WORD options = kQuiet, const std::string& margin = "1 in")
  {
    return std::make_unique<kPrintToScaleEngine>(m_drawing, "Case 7", margin, margin, margin, margin, options);
  }

  // Held by pointer so that a test can exchange the profile before it builds an engine.
  std::unique_ptr<TempProfile> m_profile = std::make_unique<TempProfile>("[PrintToScale]\nGridMax=10\n");
  FakeStringTable m_strings;
  TempFolder m_jobs{"quenda-scale-jobs"};
  TempFolder m_spool{"quenda-scale-spool"};
  ScopedEnv m_tmpdir{"TMPDIR", m_spool.Path().string()};
  std::unique_ptr<PrinterBackend> m_previousBackend;
  kDrawing m_drawing{"Plan", kTenFeet};
  // Owned by m_drawing; set in the constructor body once the layer has been added.
  kLayer* m_layer = nullptr;
};

// The list runs from the largest grid allowed by GridMax down to a single sheet.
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
  EXPECT_EQ(list.front().columns, 10);
  // 50 feet are 600 inches; at 1:19 they take 31.6 inches of paper, which is 3.5 sheets of 9
  // inches, so 4 rows.
  EXPECT_EQ(list.front().rows, 4);
  EXPECT_EQ(list.front().description, "Fit to 40 pages");
  EXPECT_EQ(engine->Qry_MinScale(), 19);
  for (std::size_t i = 1; i < list.size(); ++i) {
    EXPECT_GT(list[i].scale, list[i - 1].scale);
    // The sheet count falls with each entry: a scale that saves no paper against the one before it
    // is not listed.
    EXPECT_LT(list[i].columns * list[i].rows, list[i - 1].columns * list[i - 1].rows) << list[i].scale;
  }
  // One sheet needs 100 ft in 6.5 in: 1:184.6 at least.
  const kScaleFactor& last = list.back();
  EXPECT_EQ(last.columns * last.rows, 1);
  EXPECT_EQ(last.description, "Fit to 1 page");
  EXPECT_GE(last.scale, 185);
  // The entry before the last still lies below the one-sheet limit, so the list does not carry on
  // once one sheet is enough.
  EXPECT_LT(list[list.size() - 2].scale, 185);
  EXPECT_EQ(engine->Qry_DefaultScale(), last.scale);
  EXPECT_EQ(engine->Qry_DefaultDescription(), "Fit to 1 page");
  EXPECT_EQ(engine->Qry_MaxScale(), 2 * last.scale);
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
  // The old profile is destroyed before the new one is built. A plain assignment would build the
  // new one first and destroy the old one after it.
  m_profile.reset();
  m_profile = std::make_unique<TempProfile>("[PrintToScale]\nGridMax=40\n");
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
  const Case cases[] = {
      {"in range", 120, 120},
      {"below the minimum", 5, engine->Qry_MinScale()},
      {"above the maximum", 100000, engine->Qry_MaxScale()},
      {"negative counts as above", -5, engine->Qry_MaxScale()},
  };
  for (const Case& c : cases) {
    engine->SetScale(c.asked);
    EXPECT_EQ(engine->Qry_Scale(), c.set) << c.name;
    // The engine sets the scale on the drawing itself. The ratio is feet per inch, so 120 gives
    // 10.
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
  // The grid is centred on the drawing: 13000 against a width of 10000 leaves about 1500 on each
  // side, so it runs from about -1500 to 11500.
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
  engine->SetScale(engine->Qry_MaxScale());
  // The upper end without a border, against which the later ranges are compared.
  const std::int32_t largest = engine->Qry_MaxScale();
  const RECT printable = engine->Qry_PrintableArea();
  engine->SetBorder(true);
  const RECT area = engine->Qry_DrawingArea();
  // 0.2 in at 600 dpi.
  EXPECT_EQ(area.left - printable.left, 120);
  EXPECT_EQ(printable.bottom - area.bottom, 120);
  // 0.2 inch is lost on both sides: 6.5 - 0.4 = 6.1.
  EXPECT_NEAR(engine->Qry_PageWidth(), 6.1, 1e-9);
  // One sheet now needs 100 ft in 6.1 in: 1:196.7 at least.
  EXPECT_GT(engine->Qry_MaxScale(), largest);
  EXPECT_GE(engine->Qry_DefaultScale(), 197);
  EXPECT_EQ(engine->Qry_Scale(), largest) << "still in range";
  engine->SetBorder(false);
  EXPECT_EQ(engine->Qry_Scale(), largest);
  EXPECT_EQ(engine->Qry_MaxScale(), largest);
  // Takes a scale that is only valid with the border, so that removing the border has to bring it
  // down.
  engine->SetBorder(true);
  engine->SetScale(engine->Qry_MaxScale());
  engine->SetBorder(false);
  EXPECT_EQ(engine->Qry_Scale(), largest) << "held to the smaller range";
  // The drawing must follow when the range pulls the scale back, not only when SetScale is called.
  EXPECT_DOUBLE_EQ(m_drawing.Qry_Scale().Qry_Ratio(), largest / 12.0);
}

TEST_F(PrintToScaleEngineTest, WithoutADefaultPrinterThereIsOneTileNoListAndNothingPrints)
{
  AddField();
  // Replaces the constructor's backend before the engine is built.
  InstallPrinters("", 600);
  const auto engine = Engine();
  EXPECT_EQ(engine->Qry_Columns(), 1);
  EXPECT_EQ(engine->Qry_Rows(), 1);
  EXPECT_TRUE(engine->Qry_ScaleList().empty());
  // Without a page size there is nothing to work the range out from, so fixed limits of 36 and 720
  // apply, and SetScale still holds to them.
  EXPECT_EQ(engine->Qry_MinScale(), 36);
  EXPECT_EQ(engine->Qry_MaxScale(), 720);
  EXPECT_EQ(engine->Qry_DefaultScale(), 36);
  engine->SetScale(1000);
  EXPECT_EQ(engine->Qry_Scale(), 720);
  EXPECT_EQ(engine->Print(), 0);
  EXPECT_TRUE(FilesIn(m_jobs.Path()).empty());
}

// Like a missing printer, an empty drawing gives no list and the fixed range. Here, however, a
// page size is known, so a single sheet still prints.
TEST_F(PrintToScaleEngineTest, AnEmptyDrawingHasNoListAndPrintsOneSheet)
{
  const auto engine = Engine();
  EXPECT_TRUE(engine->Qry_ScaleList().empty());
  EXPECT_EQ(engine->Qry_MaxScale(), 720);
  engine->SetScale(engine->Qry_DefaultScale());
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
  // 4 columns by 2 rows; the return value is the number of sheets.
  EXPECT_EQ(engine->Print(), 8);
  const PdfFileFacts job = ReadPdfFileFacts(m_jobs / "Letter-1.pdf");
  EXPECT_EQ(job.pages, 8);
  // PDF sizes are in points, 72 to the inch: 8.5 * 72 = 612 and 11 * 72 = 792.
  EXPECT_NEAR(job.widthPoints, 612, 0.01);
  EXPECT_NEAR(job.heightPoints, 792, 0.01);
}

TEST_F(PrintToScaleEngineTest, EachSheetShowsItsOwnTile)
{
  // The left half red, the right half blue.
  Add(SRect(0, 5000, 5000, 0), kRed);
  Add(SRect(5000, 5000, 10000, 0), kBlue);
  // At 72 dpi a device pixel is one point, so a 612 by 792 bitmap holds the whole sheet and the
  // engine's device coordinates can be used for GetPixel directly.
  InstallPrinters("Letter", 72);
  const auto engine = Engine();
  engine->SetScale(120);
  ASSERT_EQ(engine->Qry_Columns(), 2);
  const RECT area = engine->Qry_DrawingArea();
  // The middle of the drawing area falls well inside one colour on each sheet: about 1750 and 8250
  // logical units, with the colours meeting at 5000.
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
    // On sheet 1 this proves the clipping: its tile begins at about 5000, where the red half lies
    // directly to the left and would otherwise run into the margin. On sheet 0 that place is empty
    // anyway.
    EXPECT_EQ(bitmap.GetPixel(area.left - 3, y), COLORREF{0xFFFFFF}) << "clipped to the drawing area";
  }
}

// The workbook's print to scale through the installed engine.
TEST_F(PrintToScaleEngineTest, AWorkbookPrintsToScaleThroughTheInstalledEngine)
{
  // The service slot is global; the earlier content is put back at the end of the test.
  const PrintToScaleServices previous = g_printToScaleServices.Get();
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
  kDrawing* scene = workbook.Exec_AppendDrawing(std::move(plan));
  struct Case {
    const char* scaleOptions;
    std::int16_t pages;
  };
  // At 1:120, 2 by 1 sheets of 6.5 by 9 in (margins of 1 in); one sheet at the one-page scale; no
  // listed scale needs 4 sheets (3 across needs 1:61.5, where 50 ft still needs 2 down), so 3.
  const Case cases[] = {{"Scale=120", 2}, {"TilePages=1", 1}, {"TilePages=4;Scale=120", 3}};
  int job = 0;
  for (const Case& c : cases) {
    // Not a possible count, so a call that leaves it unset is noticed.
    std::int16_t pages = -1;
    const kResult result =
        workbook.Exec_PrintSceneToScale(0, "", c.scaleOptions, 1.0F, 1.0F, 7.5F, 10.0F, "PrtBorder=0", pages);
    ASSERT_TRUE(result.m_ok) << result.m_msgText;
    EXPECT_EQ(pages, c.pages) << c.scaleOptions;
    // The backend numbers its files, and each case prints one job, so the counter goes up once per
    // case.
    const PdfFileFacts facts = ReadPdfFileFacts(m_jobs / ("Letter-" + std::to_string(++job) + ".pdf"));
    EXPECT_EQ(facts.pages, c.pages) << c.scaleOptions;
    EXPECT_NEAR(facts.widthPoints, 612, 0.01);
  }
  EXPECT_EQ(scene->Qry_Scale(), kTenFeet) << "the engine works on a copy";
  g_printToScaleServices.Set(previous);
}
}  // namespace
