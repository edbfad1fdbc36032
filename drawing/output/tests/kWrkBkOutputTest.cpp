/*
 * Tests a kWrkBk's exports to a file, a byte array, Base64, text and a URL, and its lookup of a
 * drawing's size. The fixture fills a fake string table, sets the display metrics and builds a
 * workbook of a form and one diagram. An export returns a kResult whose number and text show which
 * string templates were combined. The tests cover both the output and the refusals, among them
 * that a refused file export leaves the disk as it was.
 */
#include "com/variants/Bstr.h"
#include "com/variants/Variant.h"
#include "core/display/DisplayMetricsSource.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"
#include "tests/support/Unprivileged.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace workbook_output_test {
namespace {
namespace fs = std::filesystem;
// One page inch stands for one world inch and holds 100 logical units, so the fixture's shape of
// 200 by 100 units measures 2 by 1 inches, the size the exports ask for.
const kDgmScale kInchScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string ReadText(const fs::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Members are initialised in declaration order: m_profile puts m_work's path into its text, so
// m_work must stay above it. The form takes no scene index, which makes "Plan" scene 0 and leaves
// scene 1 missing.
class WorkbookOutputTest : public testing::Test {
protected:
  WorkbookOutputTest()
  {
    // Template 6786 becomes the prefix of a message and the template of the error number its body:
    // 5635 with text 6763 gives "Error 5635 - ExportToFile: File already exists".
    m_strings.Set(6786, "Error %1 - ");
    m_strings.Set(5140, "Drawing %1 access exception");
    m_strings.Set(5142, "ExportToFile error %1");
    m_strings.Set(5635, "%1");
    m_strings.Set(5636, "%1 (%2)");
    m_strings.Set(5637, "%1");
    m_strings.Set(5645, "%1");
    m_strings.Set(6763, "ExportToFile: File already exists");
    m_strings.Set(6756, "Export: BitsPerPixel must be one of: 1, 8, 24");
    DisplayMetrics metrics;
    // The provider outlives the test, so the previous one is kept for the destructor to put back.
    m_previousScreen = SetDisplayMetricsProvider([metrics] { return std::optional<DisplayMetrics>(metrics); });
    m_workbook.Exec_AppendDrawing(workbook_test::Form("form"));
    auto scene = std::make_unique<kDrawing>("Plan", kInchScale);
    kLayer* layer = scene->Exec_AddLayer("Layer");
    layer->Exec_AddShape(std::make_unique<kCfWrap>(SRect(0, 100, 200, 0)), false);
    m_workbook.Exec_AppendDrawing(std::move(scene));
  }
  ~WorkbookOutputTest() override { SetDisplayMetricsProvider(m_previousScreen); }

  TempFolder m_folder;
  TempFolder m_work;
  TempProfile m_profile{"[Folders]\nAppData=" + m_work.Path().string() + "\n[DrawingLayers]\nUseFieldMeasurements=0\n"};
  FakeStringTable m_strings;
  DisplayMetricsProvider m_previousScreen;
  kWrkBk m_workbook;
};

TEST(ExportUnitsTest, InchesBecomeTruncatedHundredthsOfAMillimetreAndAHalf)
{
  // 4.5 * 2540 is 11430, while 1.9999 * 2540 = 5079.7 loses its fraction; rounding would give
  // 5080.
  EXPECT_EQ(InchesToExportUnits(4.5f), 11430);
  EXPECT_EQ(InchesToExportUnits(0.0001f), 0);
  EXPECT_EQ(InchesToExportUnits(-0.0001f), 0) << "toward zero";
  EXPECT_EQ(InchesToExportUnits(1.9999f), 5079);
}

TEST_F(WorkbookOutputTest, AnExportWritesANewFileAndRefusesAnExistingOne)
{
  const fs::path target = m_folder.Path() / "plan.png";
  // The two trailing blanks must be trimmed, since the check below looks for the file under the
  // name without them.
  kResult result = m_workbook.Exec_ExportSceneToFile(0, target.string() + "  ", 24, 100, 2.0f, 1.0f, 0.2f, "");
  ASSERT_TRUE(result.m_ok) << result.m_msgText;
  EXPECT_TRUE(fs::exists(target));

  // The temporary stream closes at the end of the statement, so "keep" is on disk before the
  // second export tries the name.
  std::ofstream(target, std::ios::binary) << "keep";
  result = m_workbook.Exec_ExportSceneToFile(0, target.string(), 24, 100, 2.0f, 1.0f, 0.2f, "");
  EXPECT_EQ(result.m_msgNumber, 5635u);
  EXPECT_TRUE(result.m_msgText.starts_with("Error 5635 - ExportToFile: File already exists [")) << result.m_msgText;
  EXPECT_NE(result.m_msgText.find("@1-"), std::string::npos);
  EXPECT_EQ(ReadText(target), "keep");
}

TEST_F(WorkbookOutputTest, AProbeThatFailsForAnotherCauseNamesItAndTheSystemText)
{
  const fs::path folder = m_folder.Path() / "locked";
  fs::create_directory(folder);
  const fs::path target = folder / "plan.png";
  // File permissions do not stop a privileged user such as root, so the probe has to run without
  // privileges to be refused. The 5 is the Windows code for access denied.
  RunUnprivileged({m_folder.Path()}, [&] {
    std::ofstream(target, std::ios::binary) << "keep";
    fs::permissions(target, fs::perms::none);
    const kResult result = m_workbook.Exec_ExportSceneToFile(0, target.string(), 24, 100, 2.0f, 1.0f, 0.2f, "");
    EXPECT_EQ(result.m_msgNumber, 5635u);
    EXPECT_TRUE(result.m_msgText.starts_with("Error 5635 - ExportToFile error 5 - Permission denied"))
        << result.m_msgText;
  });
}

TEST_F(WorkbookOutputTest, AFailedExportNamesTheExportTextAndTheFile)
{
  const fs::path target = m_folder.Path() / "plan.png";
  // A depth of 16 is not among 1, 8 and 24. Template 5636 takes the refusal as %1 and the path as
  // %2, hence the check that no %2 is left.
  const kResult result = m_workbook.Exec_ExportSceneToFile(0, target.string(), 16, 100, 2.0f, 1.0f, 0.2f, "");
  EXPECT_EQ(result.m_msgNumber, 5636u);
  EXPECT_TRUE(result.m_msgText.starts_with("Error 5636 - Export: BitsPerPixel must be one of: 1, 8, 24"))
      << result.m_msgText;
  EXPECT_NE(result.m_msgText.find("(" + target.string() + ")"), std::string::npos) << result.m_msgText;
  EXPECT_EQ(result.m_msgText.find("%2"), std::string::npos);
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(WorkbookOutputTest, TheVariantsFillTheVariantOrRefuseWithTheirNumbers)
{
  VARIANT value;
  VariantInit(&value);
  kResult result = m_workbook.Exec_ExportSceneToByteArray(0, value, "png", 24, 100, 2.0f, 1.0f, 0.2f, "");
  ASSERT_TRUE(result.m_ok) << result.m_msgText;
  EXPECT_EQ(value.vt, VT_ARRAY | VT_UI1);
  VariantClear(&value);
  result = m_workbook.Exec_ExportSceneToBase64(0, value, "png", 24, 100, 2.0f, 1.0f, 0.2f, "");
  ASSERT_TRUE(result.m_ok) << result.m_msgText;
  ASSERT_EQ(value.vt, VT_BSTR);
  std::string direct;
  std::string error;
  // The same sizes in export units: 2.0 * 2540 = 5080, 1.0 * 2540 = 2540 and 0.2 * 2540 = 508.
  ASSERT_TRUE(m_workbook.Qry_Diagram(0)->Exec_ExportImageToBase64(direct, "png", 24, 100, "", 5080, 2540, 508, error));
  EXPECT_EQ(Utf8FromBstr(value.bstrVal), direct) << "the drawing's own Base64 of the sizes in 1/2540 inch";
  VariantClear(&value);

  // The VARIANT has just been cleared, and the three refusals must leave it so, which the VT_EMPTY
  // check after them shows.
  result = m_workbook.Exec_ExportSceneToByteArray(0, value, "png", 16, 100, 2.0f, 1.0f, 0.2f, "");
  EXPECT_EQ(result.m_msgNumber, 5645u);
  EXPECT_TRUE(result.m_msgText.starts_with("Error 5645 - Export: BitsPerPixel")) << result.m_msgText;
  result = m_workbook.Exec_ExportSceneToBase64(0, value, "png", 16, 100, 2.0f, 1.0f, 0.2f, "");
  EXPECT_EQ(result.m_msgNumber, 5645u);
  result = m_workbook.Exec_ExportSceneToText(0, value, "png", 16, 100, 2.0f, 1.0f, 0.2f, "");
  EXPECT_EQ(result.m_msgNumber, 5637u);
  EXPECT_EQ(value.vt, VT_EMPTY);
  // Scene 1 does not exist, so the message is about the drawing and not about the URL.
  result = m_workbook.Exec_ExportSceneToUrl(1, "ftp://host/plan.png", 24, 100, 2.0f, 1.0f, 0.2f, "");
  EXPECT_TRUE(result.m_msgText.starts_with("Error 5140 - Drawing 1 access exception")) << result.m_msgText;
}

TEST_F(WorkbookOutputTest, ADimensionIsInFeetOrInMetres)
{
  kWrkBk workbook;
  auto feet = std::make_unique<kDrawing>("feet", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 120));
  feet->Exec_AddLayer("Layer");
  feet->Exec_AddShapeToLayer("Layer", std::make_unique<FakeMember>(SRect(0, 60, 240, 0)));
  // Both sizes are taken before the drawing moves into the workbook, as the pointer is null
  // afterwards.
  const double width = feet->Qry_Scale().LogicalToWorld(240);
  const double height = feet->Qry_Scale().LogicalToWorld(60);
  workbook.Exec_AppendDrawing(std::move(feet));

  // The second argument picks the side: 0 is the width, and both 1 and 7 give the height. "Meters"
  // multiplies the feet by 0.3048, and a missing scene measures 0.
  EXPECT_FLOAT_EQ(workbook.Qry_SceneDimension(0, 0, "ft"), static_cast<float>(width));
  EXPECT_FLOAT_EQ(workbook.Qry_SceneDimension(0, 1, "m"), static_cast<float>(height)) << "lower-case m is feet";
  EXPECT_FLOAT_EQ(workbook.Qry_SceneDimension(0, 7, "Meters"), static_cast<float>(height * 0.3048));
  EXPECT_EQ(workbook.Qry_SceneDimension(1, 0, "M"), 0.0f);
}
}  // namespace
}  // namespace workbook_output_test
