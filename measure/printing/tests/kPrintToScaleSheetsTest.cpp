// What the printed sheets carry besides the drawing: labels, trim marks, the scale description and
// the border lines, read back from the printed file; the preview of all sheets.

#include "core/settings/CachedSettingQueries.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "measure/printing/tests/PrintToScaleEngineFixture.h"
#include "shapes/dc/SDC.h"
#include "tests/support/PdfWords.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A page rendered in grey at 72 dpi, one byte a pixel (0 black, 255 white).
struct GreyPage {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  int At(int x, int y) const
  {
    return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<std::size_t>(y) * width + x] : 255;
  }
  // The darkest pixel within `reach` of the point.
  int DarkestNear(int x, int y, int reach) const
  {
    int darkest = 255;
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        darkest = std::min(darkest, At(x + dx, y + dy));
    return darkest;
  }
};

GreyPage Render(const std::filesystem::path& file, int page)
{
  auto rendered = RenderPdfPage(file, page, 72, true);
  return {rendered.width, rendered.height, std::move(rendered.pixels)};
}

constexpr int kDark = 128;
constexpr WORD kBorder = kPrintToScaleEngine::kBorder;
constexpr WORD kTrimMarks = kPrintToScaleEngine::kTrimMarks;
constexpr WORD kDescription = kPrintToScaleEngine::kScaleDescription;

// A letter printer at 72 dpi, so that device pixels are points; the field is 100 by 50 ft.
class PrintToScaleSheetsTest : public PrintToScaleEngineTest {
protected:
  PrintToScaleSheetsTest()
  {
    InstallPrinters("Letter", 72);
    AddField();
  }
  std::filesystem::path Job(int number) const { return m_jobs / ("Letter-" + std::to_string(number) + ".pdf"); }
};

TEST_F(PrintToScaleSheetsTest, OneSheetHasOnlyTheScaleDescriptionBelowThePrintableArea)
{
  const auto engine = Engine(kQuiet | kTrimMarks | kDescription);
  engine->SetScale(engine->Qry_DefaultScale());
  ASSERT_EQ(engine->Print(), 1);
  const std::vector<PdfWord> words = WordsOf(Job(1), 1);
  const std::string text = TextOf(words);
  EXPECT_NE(text.find("Case 7 Scale: 1 in ="), std::string::npos) << text;
  EXPECT_EQ(text.find("Page"), std::string::npos) << "no label on a single sheet";
  // Right-aligned at the printable right (612 - 72), its top 5 points below the printable bottom.
  ASSERT_FALSE(words.empty());
  EXPECT_NEAR(words.back().xMax, 540, 1.5);
  EXPECT_GE(words.front().yMin, 720 + 5 - 2);
  // No trim marks: the margins stay white beside the printable corners.
  const GreyPage page = Render(Job(1), 1);
  ASSERT_EQ(page.width, 612);
  EXPECT_GT(page.DarkestNear(72, 60, 2), kDark);
  EXPECT_GT(page.DarkestNear(60, 72, 2), kDark);
}

TEST_F(PrintToScaleSheetsTest, TheSecondOfTwoSheetsAcrossCarriesItsLabelAndTrimMarks)
{
  const auto engine = Engine(kQuiet | kTrimMarks | kDescription);
  engine->SetScale(120);
  ASSERT_EQ(engine->Qry_Columns(), 2);
  ASSERT_EQ(engine->Qry_Rows(), 1);
  ASSERT_EQ(engine->Print(), 2);
  const RECT area = engine->Qry_DrawingArea();
  ASSERT_EQ(area.left, 72);

  const std::vector<PdfWord> first = WordsOf(Job(1), 1);
  EXPECT_NE(TextOf(first).find("Page 1 of 2 Row 1, Column 1"), std::string::npos) << TextOf(first);
  EXPECT_EQ(TextOf(first).find("Scale:"), std::string::npos) << "the description is on the last sheet only";
  const PdfWord* firstLabel = Find(first, "Page");
  ASSERT_NE(firstLabel, nullptr);
  EXPECT_NEAR(firstLabel->xMin, 72, 1.5) << "the first column starts at the printable left";

  const std::vector<PdfWord> second = WordsOf(Job(1), 2);
  EXPECT_NE(TextOf(second).find("Page 2 of 2 Row 1, Column 2"), std::string::npos) << TextOf(second);
  EXPECT_NE(TextOf(second).find("Scale: 1 in = 10 ft"), std::string::npos) << TextOf(second);
  const PdfWord* label = Find(second, "Page");
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR(label->xMin, 72 + 5, 1.5) << "5 points right of the drawing area's left";
  EXPECT_NEAR(label->yMin, 720 + 5, 2.5) << "its top 5 points below the printable bottom";

  // Vertical strokes of 20 points at the drawing area's left, above and below the printable area,
  // on the second sheet only; no horizontal ones on a single row.
  const GreyPage joining = Render(Job(1), 2);
  const GreyPage leading = Render(Job(1), 1);
  ASSERT_EQ(joining.width, 612);
  for (const int y : {55, 64, 70, 722, 730, 738}) {
    EXPECT_LE(joining.DarkestNear(72, y, 1), kDark) << y;
    EXPECT_GT(leading.DarkestNear(72, y, 1), kDark) << y;
  }
  EXPECT_GT(joining.DarkestNear(72, 45, 1), kDark) << "the stroke is 20 points long";
  EXPECT_GT(joining.DarkestNear(60, 72, 1), kDark);
}

TEST_F(PrintToScaleSheetsTest, WithTheBorderTheDescriptionSitsInsideIt)
{
  const auto engine = Engine(kQuiet | kBorder | kDescription);
  engine->SetScale(engine->Qry_DefaultScale());
  ASSERT_EQ(engine->Print(), 1);
  const std::vector<PdfWord> words = WordsOf(Job(1), 1);
  ASSERT_FALSE(words.empty());
  // Right- and bottom-aligned at 5 points inside the printable corner (540, 720).
  EXPECT_NEAR(words.back().xMax, 535, 1.5);
  EXPECT_LE(words.back().yMax, 715 + 1);
  EXPECT_GE(words.back().yMax, 715 - 4);
}

TEST_F(PrintToScaleSheetsTest, TheBorderLinesOfJoinedSheetsCloseAroundThePrintableEdges)
{
  const auto engine = Engine(kQuiet | kBorder);
  engine->SetScale(120);
  ASSERT_EQ(engine->Qry_Columns(), 2);
  ASSERT_EQ(engine->Qry_Rows(), 1);
  ASSERT_EQ(engine->Print(), 2);
  const GreyPage left = Render(Job(1), 1);
  const GreyPage right = Render(Job(1), 2);
  ASSERT_EQ(left.width, 612);
  // The printable area runs from 72 to 540 across and 72 to 720 down; the drawing area lies 0.2 in
  // (14 points) inside it. Points in the band between them, away from the red field.
  const struct {
    const char* name;
    const GreyPage& page;
    int x, y;
    bool line;
  } cases[] = {
      {"left sheet, left edge", left, 72, 300, true},
      {"left sheet, top edge", left, 200, 72, true},
      {"left sheet, bottom edge", left, 200, 720, true},
      {"left sheet, top edge reaches the joint", left, 524, 72, true},
      {"left sheet, no right edge", left, 540, 300, false},
      {"left sheet, top edge ends at the joint", left, 535, 72, false},
      {"right sheet, right edge", right, 540, 300, true},
      {"right sheet, top edge from the joint", right, 88, 72, true},
      {"right sheet, bottom edge", right, 400, 720, true},
      {"right sheet, no left edge", right, 72, 300, false},
  };
  for (const auto& c : cases) {
    const int darkest = c.page.DarkestNear(c.x, c.y, 1);
    if (c.line)
      EXPECT_LE(darkest, kDark) << c.name;
    else
      EXPECT_GT(darkest, kDark) << c.name;
  }
  // Without the option there are no lines.
  const auto plain = Engine(kQuiet);
  plain->SetScale(120);
  ASSERT_EQ(plain->Print(), 2);
  EXPECT_GT(Render(Job(2), 1).DarkestNear(72, 300, 1), kDark);
}

TEST_F(PrintToScaleSheetsTest, InMetricModeTheDescriptionReadsInCentimetresAndMetres)
{
  const IntSettingQuery previous = SetUnitTypeQuery([] { return 1; });
  const auto engine = Engine(kQuiet | kDescription);
  engine->SetScale(300);
  ASSERT_GE(engine->Print(), 1);
  const int sheets = engine->Qry_Columns() * engine->Qry_Rows();
  const std::string text = TextOf(WordsOf(Job(1), sheets));
  EXPECT_NE(text.find("Scale: 1 cm = 3 m"), std::string::npos) << sheets << ": " << text;
  SetUnitTypeQuery(previous);
}

// A field that notes the print mode it is painted in.
class ModeRecordingShape : public kCfWrap {
public:
  ModeRecordingShape(std::vector<int>& modes) : kCfWrap(SRect(0, 5000, 10000, 0)), m_modes(modes) {}
  void Draw(SDC& dc) override
  {
    m_modes.push_back(dc.Qry_GrayMode());
    kCfWrap::Draw(dc);
  }

private:
  std::vector<int>& m_modes;
};

TEST_F(PrintToScaleSheetsTest, TheMonochromeOptionPaintsInTheMonochromePrintMode)
{
  std::vector<int> modes;
  m_layer->Exec_AddShape(std::make_unique<ModeRecordingShape>(modes), false);
  for (const bool monochrome : {false, true}) {
    modes.clear();
    const auto engine = Engine(kQuiet | (monochrome ? kPrintToScaleEngine::kMonochrome : 0));
    engine->SetScale(120);
    ASSERT_EQ(engine->Print(), 2);
    ASSERT_EQ(modes.size(), 2u) << "once per sheet";
    EXPECT_EQ(modes, (std::vector<int>(2, monochrome ? 3 : 2)));
  }
}

TEST_F(PrintToScaleSheetsTest, ThePreviewShowsEverySheetWithItsTile)
{
  // The left half red, the right half blue, over the field.
  Add(SRect(0, 5000, 5000, 0), kRed);
  Add(SRect(5000, 5000, 10000, 0), kBlue);
  const auto engine = Engine();
  engine->SetScale(120);
  ASSERT_EQ(engine->Qry_Columns(), 2);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(400, 300, 24));
  CDC dc = CDC::ForBitmap(bitmap, 96);
  constexpr COLORREF kGrey = 0x808080;
  dc.FillSolidRect(RECT{0, 0, 400, 300}, kGrey);
  engine->DrawPreview(dc, RECT{0, 0, 400, 300}, 10);
  // 380 by 280 inside the gaps, 370 across for two sheets of 612 by 792 points: the width decides,
  // each sheet 185 wide and 239 high, the second 10 to the right of the first.
  const struct {
    const char* name;
    int x, y;
    COLORREF colour;
  } cases[] = {
      {"outer gap", 5, 100, kGrey},
      {"gap between the sheets", 200, 100, kGrey},
      {"below the sheets", 100, 260, kGrey},
      {"first sheet's margin", 13, 13, 0xFFFFFF},
      {"second sheet's margin", 387, 246, 0xFFFFFF},
      {"first sheet's tile", 102, 130, kRed},
      {"second sheet's tile", 297, 130, kBlue},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bitmap.GetPixel(c.x, c.y), c.colour) << c.name;
}

TEST_F(PrintToScaleSheetsTest, WithoutAPrinterThePreviewPaintsNothing)
{
  InstallPrinters("", 72);
  const auto engine = Engine();
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(100, 100, 24));
  CDC dc = CDC::ForBitmap(bitmap, 96);
  dc.FillSolidRect(RECT{0, 0, 100, 100}, 0x808080);
  engine->DrawPreview(dc, RECT{0, 0, 100, 100}, 5);
  EXPECT_EQ(bitmap.GetPixel(50, 50), COLORREF{0x808080});
}

}  // namespace
