#include "control/firstuse/CaseDialogs.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/desktop/FolderPicker.h"
#include "core/testing/TempGlobals.h"
#include "exchange/search/CThreadSearchCasebooks.h"
#include "exchange/ui/CPgCaseSearch.h"
#include "exchange/ui/CaseWizardPropSheet.h"
#include "exchange/ui/tests/PageControl.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace case_search_page_test {

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

// A sheet made without being run, so that the test can drive it.
class SearchSheet : public CaseWizardPropSheet {
public:
  using CaseWizardPropSheet::CaseWizardPropSheet;
};

// Finds the text in every casebook except those named "held…", which it cannot open.
bool FindInEveryCasebook(kSearchData& record, std::string& error)
{
  // A name starting with "held" takes the failing path: an error text and false, with no result
  // added.
  if (record.fileName.starts_with("held")) {
    error = "Unable to search casebook, (" + record.path + ")";
    return false;
  }
  // The parts are separated by bars. For b.zqtm and "red car" the row shows b.zqtm, Incident,
  // Vehicle and "red car | found": "Forms" has no column, and the bar inside the last part stays
  // in the text.
  record.AddResult(record.fileName + "|Forms|Incident|Vehicle|" + record.searchText + " | found");
  return true;
}

class CaseSearchPageTest : public ::testing::Test {
protected:
  CaseSearchPageTest()
  {
    GetCurrentGlobals()->SetFileExtensions();
    m_strings.Set(139, "Search Complete With Error(s).");
    m_strings.Set(6662, "Case Wizard");
    // One text holds the four column titles, split at the bars.
    m_strings.Set(7250, "Casebook|Form/Attachment|Item|Content");
    m_strings.Set(7251, "Select a folder");
    m_strings.Set(7254, "Searching %1");
    m_strings.Set(7255, "Search Complete.");
    // Stands in for the desktop's folder dialog, so OnBrowse returns at once with the temporary
    // folder.
    m_previousPicker = SetFolderPicker(
        [this](void*, const std::string&, unsigned, const std::string&) { return m_folder.Path().string(); });
  }
  ~CaseSearchPageTest() override
  {
    if (m_sheet != nullptr)
      m_sheet->Destroy();
    // The sheet's destruction is finished by the events, so they run before the page is freed. The
    // thread the page started goes after the page, and the picker, which captures this fixture, is
    // replaced last.
    DispatchPendingEvents();
    m_page.reset();
    m_thread.reset();
    SetFolderPicker(m_previousPicker);
  }

  void Touch(const std::string& relative)
  {
    std::filesystem::create_directories((m_folder.Path() / relative).parent_path());
    std::ofstream(m_folder.Path() / relative) << "casebook";
  }
  CPgCaseSearch& Open()
  {
    // The page asks for the thread through this callback and gets its id; the fixture keeps the
    // object itself.
    m_page = std::make_unique<CPgCaseSearch>(&m_choice, [this](TargetId page) {
      m_thread = std::make_unique<CThreadSearchCasebooks>(page, &FindInEveryCasebook);
      return m_thread->Id();
    });
    m_sheet = new SearchSheet("Case Wizard", false);
    m_sheet->AddPage(m_page.get());
    EXPECT_TRUE(m_sheet->CreateSheet(nullptr));
    m_sheet->Show();
    DispatchPendingEvents();
    return *m_page;
  }
  template <typename Window>
  Window& Control(int number)
  {
    return PageControl<Window>(*m_page, number);
  }
  std::string Text(int number) { return Control<wxTextCtrl>(number).GetValue().ToStdString(wxConvUTF8); }
  std::string Cell(int row, int column)
  {
    return Control<wxListCtrl>(CPgCaseSearch::kResults).GetItemText(row, column).ToStdString(wxConvUTF8);
  }
  bool OkEnabled() { return m_sheet->GetButton(CMFCPropertySheet::kOkButton)->IsEnabled(); }
  void Search(const std::string& text)
  {
    m_page->OnBrowse();
    Control<wxTextCtrl>(CPgCaseSearch::kSearchText).SetValue(wxString::FromUTF8(text));
    m_page->OnGo();
    // The search runs on its own thread, so events are dispatched until the page's model says it
    // is done.
    ASSERT_TRUE(DispatchUntil([this] { return m_page->Model().done; }));
  }

  TempGlobals m_globals;
  TempProfile m_profile;
  FakeStringTable m_strings;
  TempFolder m_folder{"case-search-ui"};
  FolderPicker m_previousPicker;
  CaseWizardResult m_choice;
  std::unique_ptr<CThreadSearchCasebooks> m_thread;
  std::unique_ptr<CPgCaseSearch> m_page;
  SearchSheet* m_sheet = nullptr;
};

TEST_F(CaseSearchPageTest, TheUserFindsAMatchInASubfolderAndOpensItsCasebook)
{
  Touch("a.zqtm");
  Touch("sub/b.zqtm");
  CPgCaseSearch& page = Open();
  auto& results = Control<wxListCtrl>(CPgCaseSearch::kResults);
  ASSERT_EQ(results.GetColumnCount(), 4);
  wxListItem header;
  header.SetMask(wxLIST_MASK_TEXT);
  results.GetColumn(1, header);
  EXPECT_EQ(header.GetText(), "Form/Attachment");
  EXPECT_EQ(results.GetColumnWidth(3), 600);
  EXPECT_FALSE(Control<wxWindow>(CPgCaseSearch::kStatus).IsShown()) << "hidden until the first Go";
  EXPECT_FALSE(Control<wxWindow>(CPgCaseSearch::kGo).IsEnabled());

  // The spaces around the text are removed in the box, and the search itself receives it in lower
  // case, as the last cell below shows.
  Search("  Red Car ");
  EXPECT_EQ(Text(CPgCaseSearch::kFolder), m_folder.Path().string());
  EXPECT_EQ(Text(CPgCaseSearch::kSearchText), "Red Car");
  EXPECT_TRUE(Control<wxWindow>(CPgCaseSearch::kStatus).IsShown());
  EXPECT_EQ(Text(CPgCaseSearch::kStatus), "Search Complete.");
  EXPECT_FALSE(Control<wxWindow>(CPgCaseSearch::kStop).IsEnabled());
  ASSERT_EQ(results.GetItemCount(), 2);
  // The test does not rely on which folder is searched first, so it looks up the row of the
  // subfolder's file.
  int deeper = Cell(0, 0) == "b.zqtm" ? 0 : 1;
  EXPECT_EQ(Cell(deeper, 0), "b.zqtm");
  EXPECT_EQ(Cell(deeper, 1), "Incident");
  EXPECT_EQ(Cell(deeper, 2), "Vehicle");
  EXPECT_EQ(Cell(deeper, 3), "red car | found");
  EXPECT_FALSE(OkEnabled());

  page.OnSetActive();
  results.SetItemState(deeper, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  ASSERT_TRUE(DispatchUntil([this] { return OkEnabled(); }));
  page.OnRowActivated();
  EXPECT_EQ(m_choice.action, "open");
  EXPECT_EQ(m_choice.pageId, 2417);
  EXPECT_EQ(m_choice.paths, std::vector<std::string>{(m_folder.Path() / "sub" / "b.zqtm").string()});
}

TEST_F(CaseSearchPageTest, ErrorsAreShownInRedOnceTheSearchIsDoneAndClosingEndsTheThread)
{
  Touch("held.zqtm");
  Open();
  Search("red");
  // The heading is followed by an empty line, and the error text by another one.
  EXPECT_EQ(Text(CPgCaseSearch::kStatus), "Search Complete With Error(s).\r\n\r\nUnable to search casebook, (" +
                                              (m_folder.Path() / "held.zqtm").string() + ")\r\n\r\n");
  EXPECT_EQ(Control<wxWindow>(CPgCaseSearch::kStatus).GetForegroundColour(), wxColour(255, 0, 0));
  // The id is kept so that the thread can still be asked about after the sheet is gone.
  const TargetId thread = m_thread->Id();
  ASSERT_NE(thread, 0u);
  m_sheet->Destroy();
  // Cleared so that the fixture's destructor does not destroy the sheet a second time.
  m_sheet = nullptr;
  DispatchPendingEvents();
  EXPECT_TRUE(DispatchUntil([thread] { return !IsTargetAlive(thread); })) << "the page's end quits the thread";
}

TEST_F(CaseSearchPageTest, ADoubleClickWithoutASelectedRowDoesNothing)
{
  Touch("a.zqtm");
  CPgCaseSearch& page = Open();
  Search("red");
  page.OnSetActive();
  // No row is selected, so there is no casebook to open: the choice stays empty and the sheet
  // stays open.
  page.OnRowActivated();
  EXPECT_EQ(m_choice.action, "");
  EXPECT_TRUE(m_sheet->IsShown());
}

}  // namespace
}  // namespace case_search_page_test
