// The sample casebook as the build writes it, read back with the project's own document: its diagram
// form is a letter page whose top-left corner is the world origin, its texts have fonts of their own,
// everything on it belongs to a row whose items follow it, and the page that printing and PDF output
// build from it carries the whole form on the sheet.

#include "SampleCasebook.h"

#include "casebook/document/CCasebookDoc.h"
#include "casebook/reports/OutputWorkbookContext.h"
#include "control/controls/DuzurovovTransfer.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/items/formItem.h"
#include "forms/rows/fiFormRow.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterHelpers.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksText.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sample_casebook_test {
namespace {

constexpr const char* kDiagramForm = "Diagram Form";
constexpr const char* kLayers[] = {"Form Lines", "Form Entry"};
// A letter sheet in twips, and the form texts' height (10 points).
constexpr double kSheetWidthTwips = 12240;
constexpr double kSheetHeightTwips = 15840;
constexpr LONG kFormFontHeight = -200;

// The sheet of the page's scale with its top-left corner at the origin (y grows upwards).
SRect Sheet(const kDrawing& page)
{
  const kDgmScale& scale = page.Qry_Scale();
  return SRect(0, 0, scale.TwipsToLogical(kSheetWidthTwips), -scale.TwipsToLogical(kSheetHeightTwips));
}

bool Inside(const SRect& inner, const SRect& outer)
{
  return inner.left >= outer.left && inner.right <= outer.right && inner.top <= outer.top &&
         inner.bottom >= outer.bottom;
}

// The shapes of the page's two form layers, rows left out.
std::vector<kShape*> FormShapes(kDrawing& page)
{
  std::vector<kShape*> shapes;
  for (const char* name : kLayers)
    if (kLayer* layer = page.Qry_Layer(name))
      for (const auto& member : layer->Qry_Shapes().Qry_Members())
        if (dynamic_cast<fiFormRow*>(member.get()) == nullptr)
          shapes.push_back(member.get());
  return shapes;
}

// What a shape shows a reader of the page: its name, else its text.
std::string Shown(kShape& shape)
{
  const std::string name = shape.Qry_Property(formItem::kPropName);
  if (!name.empty())
    return name;
  const ksText* text = shape.Qry_Style().Qry_Text();
  return text != nullptr ? text->Qry_String() : std::string();
}

// The sample written into a folder of its own once, and read back for each test on a letter printer.
class SampleCasebookTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    s_folder = new TempFolder("quenda-sample-casebook");
    std::string error;
    s_written = WriteSampleFiles(s_folder->Path().string(), error);
    s_error = error;
  }
  static void TearDownTestSuite()
  {
    delete s_folder;
    s_folder = nullptr;
  }

  void SetUp() override
  {
    ASSERT_TRUE(s_written) << s_error;
    const kResult loaded = LoadCasebookFromPath(document, (s_folder->Path() / "Sample.zqt").string());
    ASSERT_TRUE(loaded.m_ok) << loaded.m_msgText;
    workbook = dynamic_cast<kWrkBk*>(document.GetWrkBk());
    ASSERT_NE(workbook, nullptr);
    form = workbook->Qry_DrawingByName(kDiagramForm);
    ASSERT_NE(form, nullptr);
    auto backend = std::make_unique<FilePrinterBackend>(m_jobs.Path(), "Letter");
    backend->AddPrinter("Letter", PrinterPage{8.5, 11.0, 600});
    m_previousBackend = SetPrinterBackend(std::move(backend));
  }
  void TearDown() override
  {
    ClearApplicationPrinter();
    if (m_previousBackend)
      SetPrinterBackend(std::move(m_previousBackend));
  }

  static TempFolder* s_folder;
  static bool s_written;
  static std::string s_error;

  TempProfile profile;
  TempGlobals globals;
  TempFolder m_jobs{"quenda-sample-print-jobs"};
  TempFolder m_spool{"quenda-sample-print-spool"};
  ScopedEnv m_tmpdir{"TMPDIR", m_spool.Path().string()};
  CCasebookDoc document;
  kWrkBk* workbook = nullptr;
  kDrawing* form = nullptr;

private:
  std::unique_ptr<PrinterBackend> m_previousBackend;
};

TempFolder* SampleCasebookTest::s_folder = nullptr;
bool SampleCasebookTest::s_written = false;
std::string SampleCasebookTest::s_error;

TEST_F(SampleCasebookTest, TheDiagramFormIsALetterPageBelowTheOrigin)
{
  const SRect bounds = form->Qry_Bounds();
  EXPECT_TRUE(Inside(bounds, Sheet(*form))) << bounds.Format();
  // Its items start near the top: the sheet's top margin is what lies above them.
  EXPECT_GT(bounds.top, -form->Qry_Scale().TwipsToLogical(1440));
}

TEST_F(SampleCasebookTest, EveryTextOfTheDiagramFormHasATenPointFontOfItsOwn)
{
  int texts = 0;
  for (kShape* shape : FormShapes(*form)) {
    const ksText* text = shape->Qry_Style().Qry_Text();
    if (text == nullptr)
      continue;
    ++texts;
    // A text without a font of its own takes the page's, a scene's default 18 inches high.
    LOGFONT font{};
    ASSERT_TRUE(text->Qry_Font(font)) << Shown(*shape) << " takes the page's font";
    EXPECT_EQ(font.lfHeight, kFormFontHeight) << Shown(*shape);
  }
  // Six captioned case items, two captioned template selectors, the title and description, the
  // narrative and ten captions.
  EXPECT_EQ(texts, 21);
}

TEST_F(SampleCasebookTest, EverythingOnTheDiagramFormBelongsToARow)
{
  std::vector<kShape*> rows;
  form->Qry_Layer("Form Entry")->Qry_FormRows(rows);
  std::set<std::string> keys;
  for (kShape* row : rows)
    keys.insert(row->Qry_Property(formItem::kPropRowKey));
  EXPECT_EQ(keys, (std::set<std::string>{"0", "1", "2", "3"}));
  for (kShape* shape : FormShapes(*form))
    EXPECT_TRUE(keys.contains(shape->Qry_Property(formItem::kPropRowKey))) << Shown(*shape);
}

TEST_F(SampleCasebookTest, EachRowsItemsFollowItAndTheSelectorsComeFirst)
{
  // Adding a row instance places its items by the keys of what follows; the presentation's and the
  // report's generators take the items after a selector into its template.
  std::vector<std::string> order;
  std::string rowKey;
  for (const auto& member : form->Qry_Layer("Form Entry")->Qry_Shapes().Qry_Members()) {
    const std::string key = member->Qry_Property(formItem::kPropRowKey);
    if (dynamic_cast<fiFormRow*>(member.get()) != nullptr) {
      rowKey = key;
      continue;
    }
    EXPECT_EQ(key, rowKey) << Shown(*member) << " lies under another row";
    order.push_back(Shown(*member));
  }
  ASSERT_GE(order.size(), 2U);
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 2),
            (std::vector<std::string>{"Templates:SlideSelector", "Templates:DocSelector"}));
}

TEST_F(SampleCasebookTest, ThePrintPageCarriesTheWholeFormOnTheSheet)
{
  OutputWorkbookContext context(document);
  const kResult built = workbook->Exec_BuildOutputWorkbook(context);
  ASSERT_TRUE(built.m_ok) << built.m_msgText;
  auto* output = dynamic_cast<kWrkBk*>(context.output.get());
  ASSERT_NE(output, nullptr);
  // The pages with something on them: the form's one print page.
  std::vector<kDrawing*> pages;
  for (int i = 0; i < output->Qry_DrawingCount(); ++i) {
    kDrawing* page = output->Qry_DrawingAt(i);
    if (page->Qry_SceneType() == kDrawing::kSceneForm && page->Qry_Flag(1, formItem::kSuppressPrint) == 0 &&
        !page->Qry_Bounds().IsEmpty())
      pages.push_back(page);
  }
  ASSERT_EQ(pages.size(), 1U);
  kDrawing& page = *pages.front();
  std::multiset<std::string> printed;
  for (kShape* shape : FormShapes(page)) {
    printed.insert(Shown(*shape));
    EXPECT_TRUE(Inside(shape->Qry_Bounds(), Sheet(page))) << Shown(*shape) << " " << shape->Qry_Bounds().Format();
  }
  std::multiset<std::string> onForm;
  for (kShape* shape : FormShapes(*form))
    onForm.insert(Shown(*shape));
  EXPECT_EQ(printed, onForm);
}

}  // namespace
}  // namespace sample_casebook_test
