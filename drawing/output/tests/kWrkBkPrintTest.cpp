/*
 * Tests how a kWrkBk prints and previews its diagrams and how it prints them to scale. Plain
 * prints and previews draw into bitmaps whose pixels are read back, or into probe shapes that
 * record the state of the SDC. Printing to scale goes through a replaceable engine factory: the
 * workbook checks printer, area and options and hands a cloned diagram to FakeEngine, and the
 * tests compare what reached EngineLog and the PDF files of a file-based printer. Printer backend,
 * engine factory and application printer are shared state, so the fixture for these tests resets
 * them in its destructor.
 */
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/output/PrintToScaleServices.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/PrintFit.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterDC.h"
#include "print/PrinterHelpers.h"
#include "shapes/dc/DCPrintDevice.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/FmMarkerProbe.h"
#include "tests/support/PdfFileFacts.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace workbook_print_test {
namespace {
// A COLORREF is 0x00BBGGRR, so red sits in the lowest byte and blue in the highest of the three.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kBackground = 0xC0C0C0;
// 100 logical units per inch, one inch of page per inch of world.
const kDgmScale kInchScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);
// The layer property that the symbol test sets to "TAG".
constexpr WORD kPropClass = 21;

// The outline gets the colour of the area, so a pixel near the edge of a shape reads the same as
// one in its middle.
void Fill(kShape& shape, COLORREF colour)
{
  shape.Qry_Style().SetFill(colour, 1, std::int16_t{0});
  shape.Qry_Style().SetLineColor(colour, std::int16_t{0});
}

// Records the grey mode and text factor it is printed with.
class PrintProbe : public FakeMember {
public:
  PrintProbe() : FakeMember(SRect(0, 100, 100, 0)) {}
  void Draw_Export(SDC& dc) override
  {
    grayMode = dc.Qry_GrayMode();
    textScale = dc.Qry_TextScaleX();
  }
  // -1 is no mode the tests expect, so a probe that was not drawn cannot pass for one that was.
  int grayMode = -1;
  double textScale = 0;
};

// Prints a 4-point field-measurement marker in red at its centre.
class MarkerProbe : public FakeMember {
public:
  explicit MarkerProbe(const SRect& bounds) : FakeMember(bounds) {}
  // The size is given in points, so the marker must not grow or shrink with the diagram around it.
  void Draw_Export(SDC& dc) override { PaintFmMarkerProbe(dc, Qry_Bounds().Qry_Center(), kRed); }
};

// Paints three times as wide as its bounds, like a label reaching beyond its shape.
class WideLabel : public FakeMember {
public:
  // Its own bounds stay 100 by 100. The 300 units of paint show up in Qry_InvalidBounds, so a fit
  // that reads just the bounds would miss them.
  WideLabel() : FakeMember(SRect(0, 100, 100, 0)) {}
  SRect Qry_InvalidBounds(SDC&, int) const override { return SRect(0, 100, 300, 0); }
};

// A drawing's world bounds on a printer, for the zoom the print should take.
class Extent : public PrintableDrawing {
public:
  // Lets a test call FitDrawingToPrintArea with plain bounds and no kDrawing behind them.
  explicit Extent(const SRect& bounds) : m_bounds(bounds) {}
  SRect Qry_Bounds() const override { return m_bounds; }
  const kDgmScale& Qry_Scale() const override { return kInchScale; }

private:
  SRect m_bounds;
};

// A form, then the diagram "Plan" with one layer, then an empty diagram.
class WorkbookPrintTest : public testing::Test {
protected:
  // Scene indexes count diagrams and skip the form: "Plan" is scene 0 and "Empty" scene 1. The
  // workbook owns the drawings; m_plan and m_layer are plain pointers into it.
  WorkbookPrintTest()
  {
    m_workbook.Exec_AppendDrawing(workbook_test::Form("form"));
    auto plan = std::make_unique<kDrawing>("Plan", kInchScale);
    m_layer = plan->Exec_AddLayer("Layer");
    m_plan = m_workbook.Exec_AppendDrawing(std::move(plan));
    m_workbook.Exec_AppendDrawing(std::make_unique<kDrawing>("Empty", kInchScale));
  }

  // Takes the reference before the pointer is moved from, so that a test can still style or
  // inspect a shape the layer now owns.
  kShape& Add(std::unique_ptr<kShape> shape)
  {
    kShape& added = *shape;
    m_layer->Exec_AddShape(std::move(shape), false);
    return added;
  }

  TempProfile m_profile;
  kWrkBk m_workbook;
  kDrawing* m_plan = nullptr;
  kLayer* m_layer = nullptr;
};

TEST_F(WorkbookPrintTest, TheDiagramFillsTheDeviceRectangleLessTheMargin)
{
  Fill(Add(std::make_unique<kCfWrap>(SRect(0, 100, 100, 0))), kRed);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(300, 300, 24));
  CDC dc = CDC::ForBitmap(bitmap, 100);
  dc.FillSolidRect(RECT{0, 0, 300, 300}, kWhite);
  // The rectangle of 200 pixels less 20 on each side leaves 120 to 280 for the square shape in
  // both directions. So 125 is red, 110 and 290 fall in the margin and 90 lies outside the
  // rectangle.
  m_workbook.Exec_PrintScene(0, dc, RECT{100, 100, 300, 300}, 20, false, 4.0F, 4.0F, 0.0F);
  EXPECT_EQ(bitmap.GetPixel(200, 200), kRed);
  EXPECT_EQ(bitmap.GetPixel(125, 200), kRed);
  EXPECT_EQ(bitmap.GetPixel(110, 200), kWhite) << "the margin";
  EXPECT_EQ(bitmap.GetPixel(90, 200), kWhite) << "outside the device rectangle";
  EXPECT_EQ(bitmap.GetPixel(200, 290), kWhite) << "the margin";
}

TEST_F(WorkbookPrintTest, PrintingIsInGreyMode3WhenMonochromeAndTakesThePrintZoomForItsTexts)
{
  auto& probe = static_cast<PrintProbe&>(Add(std::make_unique<PrintProbe>()));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(200, 200, 24));
  CDC dc = CDC::ForBitmap(bitmap, 100);
  m_workbook.Exec_PrintScene(0, dc, RECT{0, 0, 200, 200}, 0, true, 3.0F, 3.0F, 0.0F);
  EXPECT_EQ(probe.grayMode, 3);
  CBitmap other;
  ASSERT_TRUE(other.CreateBitmap(10, 10, 24));
  CDC otherDc = CDC::ForBitmap(other, 100);
  DCPrintDevice device(otherDc);
  // The expected zoom comes from a separate device of the same resolution: one inch of diagram on
  // three inches of paper gives about 1/3. The probe must have seen that same value as its text
  // factor.
  const double zoom = FitDrawingToPrintArea(Extent(SRect(0, 100, 100, 0)), device, 3.0, 3.0, 0.0);
  EXPECT_NEAR(zoom, 1.0 / 3.0, 0.01);
  EXPECT_DOUBLE_EQ(probe.textScale, zoom);

  // The same probe is drawn again, and a print that is not monochrome replaces its grayMode with
  // 2.
  m_workbook.Exec_PrintScene(0, dc, RECT{0, 0, 200, 200}, 0, false, 3.0F, 3.0F, 0.0F);
  EXPECT_EQ(probe.grayMode, 2);
}

TEST_F(WorkbookPrintTest, AMarkerKeepsItsPointSizeOnPaperWhateverTheDiagramIsFittedTo)
{
  // Diagrams of one and of four inches, each printed onto three inches of paper at 100 pixels an
  // inch: magnified three times and shrunk to three quarters.
  const struct {
    const char* name;
    int inches;
  } cases[] = {{"magnified", 1}, {"shrunk", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // At 100 units an inch the sides are 100 and 400 units, and both are printed onto the same 300
    // pixels.
    const int side = c.inches * 100;
    kWrkBk workbook;
    auto plan = std::make_unique<kDrawing>("Plan", kInchScale);
    plan->Exec_AddLayer("Layer")->Exec_AddShape(std::make_unique<MarkerProbe>(SRect(0, side, side, 0)), false);
    workbook.Exec_AppendDrawing(std::move(plan));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(300, 300, 24));
    CDC dc = CDC::ForBitmap(bitmap, 100);
    dc.FillSolidRect(RECT{0, 0, 300, 300}, kWhite);
    workbook.Exec_PrintScene(0, dc, RECT{0, 0, 300, 300}, 0, false, 3.0F, 3.0F, 0.0F);
    // Counts the rows that the red marker covers. The expected number depends on the 100 pixels an
    // inch and not on the size of the diagram; four points are 4 / 72 * 100, about 5.6 pixels.
    const int rows = RowsSpannedBy(kRed, 300, 300, [&](int x, int y) { return bitmap.GetPixel(x, y); });
    EXPECT_NEAR(rows, FourPointMarkerRows(100), 2.0);
  }
}

TEST_F(WorkbookPrintTest, AnEmptyDiagramPrintsNothingAndTheDeviceKeepsItsMapping)
{
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(100, 100, 24));
  CDC dc = CDC::ForBitmap(bitmap, 100);
  dc.FillSolidRect(RECT{0, 0, 100, 100}, kWhite);
  // A mapping of its own, with the y axis pointing up, that the prints below must leave in place.
  dc.SetMapMode(MM_ISOTROPIC);
  dc.SetWindowExt(10, 10);
  dc.SetViewportExt(100, -100);
  // Scene 1 is the empty diagram and scene 7 does not exist; neither may paint or change the
  // mapping.
  m_workbook.Exec_PrintScene(1, dc, RECT{0, 0, 100, 100}, 0, false, 4.0F, 4.0F, 0.0F);
  m_workbook.Exec_PrintScene(7, dc, RECT{0, 0, 100, 100}, 0, false, 4.0F, 4.0F, 0.0F);
  EXPECT_EQ(dc.GetMapMode(), MM_ISOTROPIC);
  EXPECT_EQ(dc.GetViewportExt().cy, -100);
  EXPECT_EQ(bitmap.GetPixel(50, 50), kWhite);

  // Scene 0 now has something to print, so this covers the path on which drawing takes place as
  // well.
  Fill(Add(std::make_unique<kCfWrap>(SRect(0, 100, 100, 0))), kRed);
  m_workbook.Exec_PrintScene(0, dc, RECT{0, 0, 100, 100}, 0, false, 4.0F, 4.0F, 0.0F);
  EXPECT_EQ(dc.GetMapMode(), MM_ISOTROPIC) << "restored after printing";
}

// A printer that answers fixed capabilities: 600 dpi, physical offsets 50 and 60 pixels.
class FixedPrinter : public PrintDevice {
public:
  // Both axes share the resolution but differ in their offsets, so a mix-up of the two axes would
  // show in the rectangle.
  int GetDeviceCaps(int index) const override
  {
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 600;
    case PHYSICALOFFSETX:
      return 50;
    case PHYSICALOFFSETY:
      return 60;
    default:
      return 0;
    }
  }
  // The remaining methods do nothing, as the test needs a device for its capabilities alone.
  int SaveDC() override { return 1; }
  void RestoreDC(int) override {}
  std::unique_ptr<DrawContext> CreateDrawContext(const kDgmScale&) override { return nullptr; }
};

TEST(PrintRectangleOnDevice, TheOffsetsComeOffAndTheSizeIsAdded)
{
  FixedPrinter printer;
  int margin = 0;
  // Left is 1.0 * 600 - 50 = 550 and top 1.0 * 600 - 60 = 540. The size is added to them: 2 inches
  // or 1200 pixels make right 1750, 3 inches or 1800 pixels make bottom 2340. The margin of 0.5
  // inch is 300 pixels, with no offset taken off.
  RECT rect = PrintRectangleOnDevice(printer, 1.0F, 1.0F, 3.0F, 4.0F, 0.5F, margin);
  EXPECT_EQ(rect, (RECT{550, 540, 1750, 2340}));
  EXPECT_EQ(margin, 300);
  // Left would be 0.05 * 600 - 50 = -20 and is raised to 0. The width of 2 inches is added after
  // that, so right is 1200 and not 1180.
  rect = PrintRectangleOnDevice(printer, 0.05F, 0.0F, 2.05F, 1.0F, 0.0F, margin);
  EXPECT_EQ(rect.left, 0) << "never below 0";
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 1200);
  EXPECT_EQ(rect.bottom, 600);
}

TEST_F(WorkbookPrintTest, ThePreviewFillsTheBackgroundFitsTheDiagramAndOutlinesTheRectangle)
{
  Fill(Add(std::make_unique<kCfWrap>(SRect(0, 100, 100, 0))), kRed);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(120, 120, 24));
  CDC dc = CDC::ForBitmap(bitmap, 96);
  dc.FillSolidRect(RECT{0, 0, 120, 120}, kWhite);
  // The right edge of a RECT is exclusive, so the rectangle covers columns 10 to 109, and the
  // black outline is looked for in both of these.
  m_workbook.Exec_DrawScenePreview(0, kBackground, dc, RECT{10, 10, 110, 110}, 4.0F, 4.0F, 0.2F);
  EXPECT_EQ(bitmap.GetPixel(10, 60), kBlack);
  EXPECT_EQ(bitmap.GetPixel(109, 60), kBlack);
  EXPECT_EQ(bitmap.GetPixel(11, 60), kBackground) << "3 pixels of margin";
  EXPECT_EQ(bitmap.GetPixel(16, 60), kRed);
  EXPECT_EQ(bitmap.GetPixel(60, 60), kRed);
  EXPECT_EQ(bitmap.GetPixel(5, 60), kWhite) << "outside the client rectangle";
}

TEST_F(WorkbookPrintTest, ThePreviewFitsAgainToWhatTheDiagramPaints)
{
  Fill(Add(std::make_unique<kCfWrap>(SRect(0, 100, 100, 0))), kRed);
  Add(std::make_unique<WideLabel>());
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(100, 100, 24));
  CDC dc = CDC::ForBitmap(bitmap, 96);
  // The box alone is 100 by 100 units, but with the label the paint is 300 by 100. Fitted into 100
  // pixels that picture is about 33 pixels high around row 50, and the box takes its left third,
  // which is why column 15 is red and column 80 is not.
  m_workbook.Exec_DrawScenePreview(0, kBackground, dc, RECT{0, 0, 100, 100}, 4.0F, 4.0F, 0.2F);
  EXPECT_EQ(bitmap.GetPixel(15, 50), kRed);
  EXPECT_EQ(bitmap.GetPixel(80, 50), kBackground) << "the label's room on the right";
  EXPECT_EQ(bitmap.GetPixel(15, 10), kBackground) << "a third of the height, centred";
}

TEST_F(WorkbookPrintTest, AnEmptyDiagramPreviewsAsTheOutlinedBackground)
{
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(50, 50, 24));
  CDC dc = CDC::ForBitmap(bitmap, 96);
  // Scene 1 has no layer and so nothing to fit, yet the background and the outline are still
  // drawn.
  m_workbook.Exec_DrawScenePreview(1, kBackground, dc, RECT{0, 0, 50, 50}, 4.0F, 4.0F, 0.2F);
  EXPECT_EQ(bitmap.GetPixel(25, 25), kBackground);
  EXPECT_EQ(bitmap.GetPixel(0, 25), kBlack);
}

TEST_F(WorkbookPrintTest, ASymbolDrawingPreviewsAsItsSymbolAlone)
{
  // The symbol goes on a layer of its own beside the fixture's "Layer", so the drawing holds both
  // and the preview has to choose.
  kLayer* symbol = m_plan->Exec_AddLayer("Symbol");
  // A tag symbol is a copy of its lone member.
  symbol->SetProperty(kPropClass, "TAG");
  auto box = std::make_unique<kCfWrap>(SRect(0, 100, 100, 0));
  Fill(*box, kRed);
  symbol->Exec_AddShape(std::move(box), false);
  // Far off on another layer: the layers' picture would shrink the symbol to a corner.
  Fill(Add(std::make_unique<kCfWrap>(SRect(5000, 5100, 5100, 5000))), kBlue);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(100, 100, 24));
  CDC dc = CDC::ForBitmap(bitmap, 96);
  // Fitted together with the blue box, the picture would span 5100 units and the red box would
  // shrink to about 2 of the 100 pixels.
  m_workbook.Exec_DrawScenePreview(0, kBackground, dc, RECT{0, 0, 100, 100}, 4.0F, 4.0F, 0.2F);
  // Compared with the background and not with red, so the exact colour at these points is left
  // open.
  EXPECT_NE(bitmap.GetPixel(50, 50), kBackground);
  EXPECT_NE(bitmap.GetPixel(92, 8), kBackground) << "the symbol fills the preview";
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      ASSERT_NE(bitmap.GetPixel(x, y), kBlue) << "the other layer is not shown";
  // The preview must treat the drawing as read-only: no layer named "Temp" may be left in it, and
  // its own layer must still be there.
  EXPECT_EQ(m_plan->Qry_Layer("Temp"), nullptr) << "the scene itself keeps its layers";
  EXPECT_NE(m_plan->Qry_Layer("Layer"), nullptr);
}

// --- Printing to scale ---

// Notes what the workbook hands the engine (the drawing among it), prints `sheets` pages through the
// application's printer and offers a fixed scale list.
struct EngineLog {
  std::string jobName;
  std::vector<std::string> margins;
  WORD flags = 0;
  std::vector<std::int32_t> scales;
  std::string printer;
  // Kept for comparing addresses. The engine's drawing may be gone by the time a test looks, so it
  // must not be dereferenced.
  const kDrawing* drawing = nullptr;
  int printed = 0;
};

// Reports fixed scale limits, records the scales it is given and prints plain rectangles. It is
// handed over as a unique_ptr, so its records go into a log that the fixture owns and the tests
// can read afterwards.
class FakeEngine : public IPrintToScaleEngine {
public:
  FakeEngine(kDrawing& drawing, EngineLog& log, std::vector<PrintScaleChoice> choices, int sheets)
      : m_log(log), m_choices(std::move(choices)), m_sheets(sheets)
  {
    // Asking for the printer at construction shows that a named printer was already selected when
    // the workbook had the engine made.
    const std::unique_ptr<PrinterDC> printer = CreateDefaultPrinterDC();
    m_log.printer = printer ? printer->Printer() : "";
    m_log.drawing = &drawing;
  }
  std::vector<PrintScaleChoice> Qry_ScaleChoices() const override { return m_choices; }
  // Taken when the options name neither TilePages nor Scale.
  std::int32_t Qry_DefaultScale() const override { return 240; }
  // Together with Qry_MaxScale this is the closed range 36 to 480: both ends are accepted, 12 and
  // 481 are refused.
  std::int32_t Qry_MinScale() const override { return 36; }
  std::int32_t Qry_MaxScale() const override { return 480; }
  void SetScale(std::int32_t scale) override { m_log.scales.push_back(scale); }
  int Print() override
  {
    const std::unique_ptr<PrinterDC> printer = CreateDefaultPrinterDC();
    if (!printer)
      return 0;
    for (int sheet = 0; sheet < m_sheets; ++sheet) {
      // EndPage comes between sheets and not after the last one: two sheets call it once, and the
      // submitted job still has two pages.
      if (sheet > 0)
        printer->Dc().EndPage();
      printer->Dc().Rectangle(100, 100, 200, 200);
    }
    // Counts calls and not sheets; the refusal tests expect it to stay 0.
    ++m_log.printed;
    // A job that cannot be submitted counts as no pages.
    return printer->SubmitJob(m_log.jobName) ? m_sheets : 0;
  }

private:
  EngineLog& m_log;
  std::vector<PrintScaleChoice> m_choices;
  int m_sheets;
};

// File printers "Letter" (8.5 x 11 in at 600 dpi, the default) and "Plotter" (11 x 17 in at 300 dpi)
// and the fake engine installed.
class PrintToScaleTest : public WorkbookPrintTest {
protected:
  PrintToScaleTest()
  {
    m_strings.Set(6786, "Error %1 - ");
    m_strings.Set(5140, "Drawing %1 access exception");
    // Template 5641 wraps a refusal: %1 takes the text of 5143, 5145, 5147 or 5148 and %2 a code
    // from 2010 to 2060, as in "Printer (X) cannot be accessed (2010)".
    m_strings.Set(5641, "%1 (%2)");
    m_strings.Set(5143, "Insufficient print area (%1)");
    m_strings.Set(5145, "Printer (%1) cannot be accessed");
    m_strings.Set(5147, "TilePages setting (%1) out of range");
    m_strings.Set(5148, "Scale setting (%1) out of range");
    InstallPrinters("Letter");
    PrintToScaleServices services;
    // The lambda reads m_choices and m_sheets at the moment an engine is made. It captures this,
    // so it must be uninstalled before the fixture is gone.
    services.makeEngine = [this](kDrawing& drawing, const std::string& jobName, const std::string& left,
                                 const std::string& top, const std::string& right, const std::string& bottom,
                                 WORD flags) {
      m_log.jobName = jobName;
      m_log.margins = {left, top, right, bottom};
      m_log.flags = flags;
      return std::make_unique<FakeEngine>(drawing, m_log, m_choices, m_sheets);
    };
    m_previousEngine = SetPrintToScaleServices(services);
  }
  ~PrintToScaleTest() override
  {
    // Done in the destructor body, while the members that the engine factory uses still exist. The
    // application printer is cleared before the backend it was chosen under is replaced.
    SetPrintToScaleServices(m_previousEngine);
    ClearApplicationPrinter();
    SetPrinterBackend(std::move(m_previousBackend));
  }

  void InstallPrinters(const std::string& defaultPrinter)
  {
    auto backend = std::make_unique<FilePrinterBackend>(m_jobs.Path(), defaultPrinter);
    backend->AddPrinter("Letter", PrinterPage{8.5, 11.0, 600});
    backend->AddPrinter("Plotter", PrinterPage{11.0, 17.0, 300});
    // A test may call this again with another default printer. Once a backend is remembered it is
    // kept, so the destructor restores that one and not a backend installed by this fixture.
    std::unique_ptr<PrinterBackend> previous = SetPrinterBackend(std::move(backend));
    if (!m_previousBackend)
      m_previousBackend = std::move(previous);
  }

  // Prints scene 0. The default edges leave 7.5 by 10 inches of a letter page, well above the two
  // inches needed in each direction.
  kResult Print(const std::string& printer, const std::string& scaleOptions, const std::string& options = "",
                float left = 0.5F, float top = 0.5F, float right = 8.0F, float bottom = 10.5F)
  {
    // -1 is no page count, so a 0 seen after a refusal must have been written by the call.
    m_pages = -1;
    return m_workbook.Exec_PrintSceneToScale(0, printer, scaleOptions, left, top, right, bottom, options, m_pages);
  }

  // The default printer's name as a print would now find it.
  static std::string ApplicationPrinter()
  {
    const std::unique_ptr<PrinterDC> printer = CreateDefaultPrinterDC();
    return printer ? printer->Printer() : "";
  }

  FakeStringTable m_strings;
  TempFolder m_jobs{"quenda-print-jobs"};
  TempFolder m_spool{"quenda-print-spool"};
  // Declared after m_spool because it reads that folder's path; it is also destroyed first, so
  // TMPDIR is reset while the folder object still exists.
  ScopedEnv m_tmpdir{"TMPDIR", m_spool.Path().string()};
  std::unique_ptr<PrinterBackend> m_previousBackend;
  PrintToScaleServices m_previousEngine;
  EngineLog m_log;
  // Sheets: 9, 4, 2, 1.
  std::vector<PrintScaleChoice> m_choices{{36, 3, 3}, {60, 2, 2}, {90, 2, 1}, {120, 1, 1}};
  // FakeEngine returns this from Print, so it is the page count that a successful call must
  // report.
  int m_sheets = 2;
  std::int16_t m_pages = -1;
};

TEST_F(PrintToScaleTest, TheEnginePrintsAClonedDiagramOnTheDefaultPrinterAndThePageCountIsItsOwn)
{
  Fill(Add(std::make_unique<kCfWrap>(SRect(0, 100, 100, 0))), kRed);
  // The printer name is trimmed, and an empty one stands for the default printer.
  const kResult result = Print("   ", "", "PrintJobName=Case 12");
  ASSERT_TRUE(result.m_ok) << result.m_msgText;
  EXPECT_EQ(m_pages, 2);
  EXPECT_EQ(m_log.printer, "Letter") << "a name of blanks is no name";
  EXPECT_EQ(m_log.jobName, "Case 12");
  ASSERT_NE(m_log.drawing, nullptr);
  EXPECT_NE(m_log.drawing, m_plan);
  // A letter page is 8.5 * 72 = 612 by 11 * 72 = 792 points.
  const PdfFileFacts job = ReadPdfFileFacts(m_jobs / "Letter-1.pdf");
  EXPECT_EQ(job.pages, 2);
  EXPECT_NEAR(job.widthPoints, 612, 0.01);
  EXPECT_NEAR(job.heightPoints, 792, 0.01);
}

TEST_F(PrintToScaleTest, ANamedPrinterPrintsAndIsDeselectedAfterwards)
{
  // The blanks around the name are trimmed before the printer is looked up.
  ASSERT_TRUE(Print(" Plotter ", "").m_ok);
  EXPECT_EQ(m_log.printer, "Plotter");
  const PdfFileFacts job = ReadPdfFileFacts(m_jobs / "Plotter-1.pdf");
  EXPECT_EQ(job.pages, 2);
  EXPECT_NEAR(job.heightPoints, 17 * 72, 0.01);
  EXPECT_EQ(ApplicationPrinter(), "Letter");

  // This refusal comes after the engine is made, so Plotter has been selected by then and has to
  // be deselected on the way out.
  const kResult refused = Print("Plotter", "TilePages=0");
  EXPECT_FALSE(refused.m_ok);
  EXPECT_EQ(ApplicationPrinter(), "Letter") << "undone on a refusal too";
}

TEST_F(PrintToScaleTest, AnUnknownPrinterIsRefusedWith2010AndNothingPrints)
{
  const kResult result = Print("X", "");
  EXPECT_FALSE(result.m_ok);
  EXPECT_EQ(result.m_msgNumber, 5641u);
  EXPECT_TRUE(result.m_msgText.starts_with("Error 5641 - Printer (X) cannot be accessed (2010)")) << result.m_msgText;
  EXPECT_NE(result.m_msgText.find("@1-"), std::string::npos);
  EXPECT_EQ(m_pages, 0);
  EXPECT_EQ(m_log.printed, 0);
  EXPECT_TRUE(FilesIn(m_jobs.Path()).empty());
}

TEST_F(PrintToScaleTest, WithoutAPrinterDeviceTheRefusalIs2020)
{
  // An empty default leaves no printer to fall back on, so the name in the message is empty and
  // the code differs from the 2010 of an unknown name.
  InstallPrinters("");
  const kResult result = Print("", "");
  EXPECT_TRUE(result.m_msgText.starts_with("Error 5641 - Printer () cannot be accessed (2020)")) << result.m_msgText;
  EXPECT_EQ(m_log.printed, 0);
}

TEST_F(PrintToScaleTest, APrintAreaUnderTwoInchesIsRefusedTheLastCheckWinning)
{
  struct Case {
    const char* name;
    float left, top, right, bottom;
    const char* text;
  };
  // The width is right minus left with the right edge held to the 8.5 inch page, so 7.0 to 9.5
  // still counts as 1.50. The height is 11.0 - 9.25 = 1.75. When both are too small, the height is
  // checked last and its message replaces the other.
  const Case cases[] = {
      {"narrow", 7.0F, 0.5F, 8.5F, 10.5F, "Error 5641 - Insufficient print area (1.50) (2030)"},
      {"right edge beyond the page", 7.0F, 0.5F, 9.5F, 10.5F, "Error 5641 - Insufficient print area (1.50) (2030)"},
      {"short", 0.5F, 9.25F, 8.0F, 11.0F, "Error 5641 - Insufficient print area (1.75) (2040)"},
      {"narrow and short", 7.0F, 9.25F, 8.5F, 11.0F, "Error 5641 - Insufficient print area (1.75) (2040)"},
  };
  for (const Case& c : cases) {
    const kResult result = Print("", "", "", c.left, c.top, c.right, c.bottom);
    EXPECT_TRUE(result.m_msgText.starts_with(c.text)) << c.name << ": " << result.m_msgText;
  }
  EXPECT_EQ(m_log.printed, 0);
}

TEST_F(PrintToScaleTest, TheMarginsReachTheEngineAsInchTexts)
{
  ASSERT_TRUE(Print("", "", "", 0.5F, 0.25F, 8.0F, 10.5F).m_ok);
  // Left and top are passed on as given. Right and bottom are edges of the area, so their margins
  // are what remains of the page: 8.5 - 8.0 and 11.0 - 10.5, both 0.5.
  EXPECT_EQ(m_log.margins, (std::vector<std::string>{"0.500000 in", "0.250000 in", "0.500000 in", "0.500000 in"}));
}

TEST_F(PrintToScaleTest, TheOptionsGiveTheEngineFlags)
{
  struct Case {
    const char* options;
    WORD flags;
  };
  // Bit 1 is set in all four cases. PrtColor works the other way round from the rest: switching it
  // off adds 8, while switching the other three off removes 4, 16 and 32.
  const Case cases[] = {
      {"", 1 | 4 | 16 | 32},
      {"PrtColor=0", 1 | 4 | 8 | 16 | 32},
      {"PrtBorder=0;PrtScale=0;PrtTrimMarks=0", 1},
      {"PrtBorder=0;PrtColor=0;PrtScale=0;PrtTrimMarks=0", 1 | 8},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Print("", "", c.options).m_ok);
    EXPECT_EQ(m_log.flags, c.flags) << c.options;
  }
}

TEST_F(PrintToScaleTest, TheScaleComesFromTilePagesOrScaleOrTheEngine)
{
  struct Case {
    const char* scaleOptions;
    std::int32_t scale;
  };
  // TilePages takes the choice with the most sheets not above the number: 3 has no exact match and
  // falls to the 2 sheets at 90, and 100 takes the 9 sheets at 36. It wins when Scale is given
  // too. A Scale need not be in the list of choices, as 75 shows.
  const Case cases[] = {
      {"TilePages=1", 120},  {"TilePages=2", 90}, {"TilePages=3", 90}, {"TilePages=4;Scale=50", 60},
      {"TilePages=100", 36}, {"Scale=75", 75},    {"", 240},
  };
  for (const Case& c : cases) {
    // Emptied for each case, since the comparison also checks that the scale was set exactly once.
    m_log.scales.clear();
    ASSERT_TRUE(Print("", c.scaleOptions).m_ok) << c.scaleOptions;
    EXPECT_EQ(m_log.scales, std::vector<std::int32_t>{c.scale}) << c.scaleOptions;
  }
}

TEST_F(PrintToScaleTest, TilePagesOutsideOneToOneHundredIsRefusedWith2060AndPrintsNothing)
{
  for (const char* tilePages : {"TilePages=0", "TilePages=101"}) {
    m_log.scales.clear();
    const kResult result = Print("", tilePages);
    // Adding 10 to the pointer skips the ten characters of "TilePages=" and leaves the number as
    // text.
    EXPECT_TRUE(result.m_msgText.starts_with(std::string("Error 5641 - TilePages setting (") + (tilePages + 10) +
                                             ") out of range (2060)"))
        << result.m_msgText;
    // The engine already exists when the setting is refused and has been given the scale 100, but
    // its Print is not called.
    EXPECT_EQ(m_log.scales, std::vector<std::int32_t>{100});
    EXPECT_EQ(m_pages, 0);
  }
  EXPECT_EQ(m_log.printed, 0);
  EXPECT_TRUE(FilesIn(m_jobs.Path()).empty());
}

TEST_F(PrintToScaleTest, AScaleThatIsNoWholeNumberInTheEnginesRangeIsRefusedWith2050AndPrintsNothing)
{
  // 4294967416 is 2^32 + 120, which cut to 32 bits would pass as 120. In the same way 120.5 and
  // 120abc must not be shortened to 120. A nan compares false with both limits, so a check for too
  // small or too large alone would let it through.
  const struct {
    const char* name;
    const char* scale;
  } cases[] = {
      {"not a number", "abc"},
      {"zero", "0"},
      {"not a number by name", "nan"},
      {"infinite", "inf"},
      {"past every range", "1e308"},
      {"below the range", "12"},
      {"one", "1"},
      {"a fraction", "0.001"},
      {"negative", "-120"},
      {"above the range", "481"},
      {"a number and more", "120abc"},
      {"not whole", "120.5"},
      {"past 32 bits", "4294967416"},
  };
  for (const auto& c : cases) {
    m_log.scales.clear();
    const kResult result = Print("", std::string("Scale=") + c.scale);
    EXPECT_FALSE(result.m_ok) << c.name;
    EXPECT_TRUE(
        result.m_msgText.starts_with(std::string("Error 5641 - Scale setting (") + c.scale + ") out of range (2050)"))
        << c.name << ": " << result.m_msgText;
    EXPECT_EQ(m_pages, 0) << c.name;
  }
  EXPECT_EQ(m_log.printed, 0);
  EXPECT_TRUE(FilesIn(m_jobs.Path()).empty());
}

TEST_F(PrintToScaleTest, AScaleInTheEnginesRangeIsTakenAsWritten)
{
  // Blanks and notation do not matter as long as the value is whole: 1.2e2 is 120. The ends 36 and
  // 480 belong to the range.
  const struct {
    const char* scale;
    std::int32_t taken;
  } cases[] = {{"36", 36}, {"480", 480}, {" 120 ", 120}, {"120.0", 120}, {"1.2e2", 120}};
  for (const auto& c : cases) {
    m_log.scales.clear();
    const kResult result = Print("", std::string("Scale=") + c.scale);
    ASSERT_TRUE(result.m_ok) << c.scale << ": " << result.m_msgText;
    EXPECT_EQ(m_log.scales, std::vector<std::int32_t>{c.taken}) << c.scale;
  }
}

TEST_F(PrintToScaleTest, AMissingDiagramIsRefusedWith5140)
{
  // There is no scene 5. This refusal carries 5140 itself and is not wrapped in 5641 like the
  // printer, area and scale refusals.
  const kResult result = m_workbook.Exec_PrintSceneToScale(5, "", "", 0.5F, 0.5F, 8.0F, 10.5F, "", m_pages);
  EXPECT_EQ(result.m_msgNumber, 5140u);
  EXPECT_EQ(m_log.printed, 0);
}

TEST_F(PrintToScaleTest, TheJobNameIsTheShortProductNameByDefault)
{
  // The options are empty here, so no PrintJobName overrides the default.
  ASSERT_TRUE(Print("", "").m_ok);
  EXPECT_EQ(m_log.jobName, "Quenda");
}

TEST(PrinterContextAsPrintDevice, TheMarginsTakeThePrintersUnprintableBorderIntoAccount)
{
  // A letter printer at 300 dpi that cannot print within a quarter inch (75 pixels) of any edge.
  TempFolder jobs;
  TempFolder spool;
  const ScopedEnv tmpdir("TMPDIR", spool.Path().string());
  PrinterDescription border;
  border.defaultMedia.name = "na_letter_8.5x11in";
  // 215.9 by 279.4 mm are 8.5 by 11 inches, or 2550 by 3300 pixels at 300 dpi. The borders of 6.35
  // mm are a quarter inch each.
  border.defaultMedia.widthMm = 215.9;
  border.defaultMedia.heightMm = 279.4;
  border.defaultMedia.leftMm = border.defaultMedia.topMm = 6.35;
  border.defaultMedia.rightMm = border.defaultMedia.bottomMm = 6.35;
  border.media = {border.defaultMedia};
  border.defaultDpi = 300;
  auto backend = std::make_unique<FilePrinterBackend>(jobs.Path(), "Border");
  backend->AddPrinter("Border", border);
  std::unique_ptr<PrinterBackend> previous = SetPrinterBackend(std::move(backend));
  {
    // The inner block destroys the printer DC before the backend it came from is replaced.
    const std::unique_ptr<PrinterDC> printer = CreateDefaultPrinterDC();
    ASSERT_TRUE(printer);
    DCPrintDevice device(printer->Dc());
    // Half-inch margins lie 150 - 75 pixels inside the printable area; margins of 0 widen to the border.
    const RECT half = CalcPrintableRect(device, 0.5, 0.5, 0.5, 0.5);
    // Coordinates count from the corner of the printable area, 75 pixels into the page. The right
    // edge is therefore the page width less the margin and less that offset: 2550 - 150 - 75 =
    // 2325.
    EXPECT_EQ(half.left, 75);
    EXPECT_EQ(half.top, 75);
    EXPECT_EQ(half.right, 2550 - 150 - 75);
    EXPECT_EQ(half.bottom, 3300 - 150 - 75);
    // A margin of 0 cannot reach the edge of the paper, so each side gives up 75 pixels: right is
    // 2550 - 150 = 2400 and bottom 3300 - 150 = 3150.
    const RECT none = CalcPrintableRect(device, 0, 0, 0, 0);
    EXPECT_EQ(none.left, 0);
    EXPECT_EQ(none.right, 2550 - 2 * 75);
    EXPECT_EQ(none.bottom, 3300 - 2 * 75);
  }
  SetPrinterBackend(std::move(previous));
}
}  // namespace
}  // namespace workbook_print_test
