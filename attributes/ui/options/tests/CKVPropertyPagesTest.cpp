/*
 * Checks which pages the options sheet holds, under which categories, and how its window opens and
 * moves between them. The first fixture only builds sheets and inspects their page lists, while
 * the derived one starts the toolkit and creates real windows. Both feed the sheet through
 * FakeOptionsEnvironment, whose answers come from m_effects, so a test must set the effects before
 * it builds a sheet.
 */
#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/tests/OptionsFakes.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"
#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include <wx/bookctrl.h>
#include <wx/button.h>

namespace {

using Shown = std::vector<std::pair<std::string, std::string>>;

// Lists category and caption in page order, so that one comparison covers membership, grouping and
// order.
Shown ShownPages(const CKVProperty& sheet)
{
  Shown shown;
  for (int index = 0; index < sheet.GetPageCount(); ++index)
    shown.emplace_back(sheet.GetPageCategory(index), sheet.GetPage(index)->GetCaption());
  return shown;
}

class CKVPropertyPagesTest : public ::testing::Test {
protected:
  // The string table is filled before the test body runs, since captions such as "File Locations"
  // are compared as text.
  CKVPropertyPagesTest() { SetOptionStrings(m_strings); }

  FakeStringTable m_strings;
  TempProfile m_profile;
  FakeOptionPages m_pages;
  OptionsEffects m_effects;
};

TEST_F(CKVPropertyPagesTest, ShowsThePagesUnderTheirCategoriesByTouchModeAndLanguages)
{
  // The expected list is put together in display order: the touch page goes between these two and
  // the middle block, the language page at the end.
  const Shown always = {{"General", "File Locations"}, {"General", "Labels & Text"}};
  const Shown middle = {{"Output", "Custom Logo"}, {"Output", "Print to Scale"}, {"Output", "Print Measurement Items"},
                        {"Drawing", "Editor"},     {"Drawing", "Export"},        {"Drawing", "Text"},
                        {"Drawing", "Streets"},    {"Drawing", "Templates"},     {"Drawing", "Symbol Collections"}};
  const struct {
    const char* name;
    bool touch;
    int languages;
    bool touchShown;
    bool languageShown;
  } cases[] = {
      {"touch off, one language", false, 1, false, false},
      {"touch on", true, 1, true, false},
      {"two languages", false, 2, false, true},
      {"both", true, 3, true, true},
  };
  for (const auto& c : cases) {
    m_effects.touch = c.touch;
    m_effects.languages = c.languages;
    // An empty caption is passed, yet GetCaption is expected to give the default title.
    const CKVProperty sheet("", nullptr, nullptr, nullptr, 0, FakeOptionsEnvironment(m_effects));
    Shown expected = always;
    if (c.touchShown)
      expected.emplace_back("General", "Touch Screen");
    expected.insert(expected.end(), middle.begin(), middle.end());
    if (c.languageShown)
      expected.emplace_back("Regional", "Language");
    EXPECT_EQ(ShownPages(sheet), expected) << c.name;
    EXPECT_EQ(sheet.GetCaption(), "Moravel Options") << c.name;
  }
}

TEST_F(CKVPropertyPagesTest, TheNeverShownPagesExistWithTheirTemplateNumbers)
{
  const CKVProperty sheet("", nullptr, nullptr, nullptr, 0, FakeOptionsEnvironment(m_effects));
  // These pages can be found by template number although they have no place in the page list,
  // which is why their index is -1.
  for (const UINT templateId : {kLabelsPageId, kPrintStandardPageId, kPrintOcxPageId, kPrintOnFormPageId,
                                kMapLayerPageId, kCheckUpdatePageId, kZerurizsSelectionPageId, kProxyServerPageId})
  {
    const COptionPage* page = sheet.GetOptionPage(templateId);
    ASSERT_NE(page, nullptr) << templateId;
    EXPECT_EQ(page->GetTemplateId(), templateId);
    EXPECT_EQ(page->GetOptionsSheet(), &sheet);
    EXPECT_EQ(sheet.GetPageIndex(page), -1) << templateId;
  }
}

TEST_F(CKVPropertyPagesTest, APageWithoutCategoryGoesUnderNoneAndCategoriesMatchIgnoringCase)
{
  // The pages outlive the sheet they are added to.
  FakeOptionPage loose(kCheckUpdatePageId);
  // Both pages are declared before the sheet, so they are destroyed after it.
  FakeOptionPage regional(kZerurizsSelectionPageId);
  CKVProperty sheet("", nullptr, nullptr, nullptr, 0, FakeOptionsEnvironment(m_effects));
  sheet.AddPageToCategory(&regional, "REGIONAL");
  sheet.AddPageToCategory(&loose, "");
  const int count = sheet.GetPageCount();
  EXPECT_EQ(sheet.GetPageCategory(sheet.GetPageIndex(&loose)), "");
  // The category comes back in the spelling passed in, not as "Regional".
  EXPECT_EQ(sheet.GetPageCategory(sheet.GetPageIndex(&regional)), "REGIONAL");
  // Eleven standard pages, two in the general block and nine in the middle one, plus the two added
  // here.
  EXPECT_EQ(count, 13);
}

class CKVPropertyWindowTest : public CKVPropertyPagesTest {
protected:
  void SetUp() override
  {
    // A failed start of the toolkit ends the test in SetUp, before any window is created.
    std::string error;
    ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
  }
};

TEST_F(CKVPropertyWindowTest, OpensAtTheStartPageOrTheFirstWithoutApplyOrHelp)
{
  // A start page that is not in the list, or a start of 0, falls back to the folders page.
  const struct {
    const char* name;
    UINT start;
    UINT shown;
  } cases[] = {
      {"templates", kTemplatesPageId, kTemplatesPageId},
      {"map page, never shown", kMapLayerPageId, kFoldersPageId},
      {"none", 0, kFoldersPageId},
  };
  for (const auto& c : cases) {
    // The sheet is created on the heap and ended with Destroy, as a toolkit window must not be
    // deleted directly.
    auto* sheet = new CKVProperty("", nullptr, nullptr, nullptr, c.start, FakeOptionsEnvironment(m_effects));
    ASSERT_TRUE(sheet->CreateSheet(nullptr)) << c.name;
    ASSERT_NE(sheet->GetActivePage(), nullptr) << c.name;
    EXPECT_EQ(static_cast<COptionPage*>(sheet->GetActivePage())->GetTemplateId(), c.shown) << c.name;
    EXPECT_TRUE(sheet->IsInitialised()) << c.name;
    EXPECT_FALSE(sheet->GetButton(CMFCPropertySheet::kApplyButton)->IsShown()) << c.name;
    EXPECT_FALSE(sheet->GetButton(CMFCPropertySheet::kHelpButton)->IsShown()) << c.name;
    EXPECT_TRUE(sheet->GetButton(CMFCPropertySheet::kOkButton)->IsShown()) << c.name;
    EXPECT_EQ(sheet->GetTitle().utf8_string(), "Moravel Options") << c.name;
    sheet->Destroy();
    // Destroying a top-level window is completed by the event loop, so pending events run before
    // the next case opens its sheet.
    DispatchPendingEvents();
  }
}

TEST_F(CKVPropertyWindowTest, ChoosingACategoryShowsItsFirstPage)
{
  auto* sheet = new CKVProperty("", nullptr, nullptr, nullptr, 0, FakeOptionsEnvironment(m_effects));
  ASSERT_TRUE(sheet->CreateSheet(nullptr));
  // The "Drawing" category's node stands just before its first page, "Editor", in the book.
  const int editor = sheet->GetPageIndex(sheet->GetOptionPage(kEditorPageId));
  wxBookCtrlBase* book = sheet->GetBook();
  int category = wxNOT_FOUND;
  // Category nodes and pages share the book's numbering, so the node is looked up by its text and
  // not by a page index.
  for (std::size_t node = 0; node < book->GetPageCount(); ++node)
    if (book->GetPageText(node) == "Drawing")
      category = static_cast<int>(node);
  ASSERT_NE(category, wxNOT_FOUND);
  book->SetSelection(static_cast<std::size_t>(category));
  // The step from the category to its page may need queued events, so the test dispatches until
  // the active index is the editor's.
  EXPECT_TRUE(DispatchUntil([&] { return sheet->GetActiveIndex() == editor; }));
  sheet->Destroy();
  DispatchPendingEvents();
}

}  // namespace
