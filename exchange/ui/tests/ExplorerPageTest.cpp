/*
 * Drives the case explorer page and its connect dialog through real wxWidgets windows, with a
 * scripted client answering in place of a server. Each test prepares the client's state and
 * replies, calls Open to build a two-page sheet with the explorer page active, then acts through
 * controls or the page's handlers and reads back windows, model, settings and the wizard result.
 * Replies and dialog scripts have to be in place before Open, because activating the page already
 * loads the inbox or shows the modal dialog. After each test the fixture also searches windows,
 * settings and log for the password.
 */
#include "control/firstuse/CaseDialogs.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/TempGlobals.h"
#include "exchange/tests/InboxReplies.h"
#include "exchange/tests/ScriptedCloud.h"
#include "exchange/ui/CDlgExplorerConnect.h"
#include "exchange/ui/CPgExplorer.h"
#include "exchange/ui/CaseWizardPropSheet.h"
#include "exchange/ui/tests/PageControl.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/tests/ModalScript.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

namespace explorer_page_test {

// Registered during static initialisation, so the wx resources are set up before the first test
// runs. GoogleTest takes ownership of the environment, hence the bare new.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

using exchange_test::InboxCase;
using exchange_test::InboxReply;
using exchange_test::ScriptedCloud;

// The client accepts this password and TearDown searches for the same text, so it has to stay
// distinctive enough not to occur by chance in a label, a setting or a log line.
constexpr const char* kPassword = "Pa55-word!";
using ConnectScript = ModalScript<CDlgExplorerConnect>;

// An editor frame that owns a client whose server answers come from the test.
class FakeFrame : public wxFrame, public IEditorFrame {
public:
  // Has no parent, so it is a top-level window and TearDown reaches it through wxTopLevelWindows.
  FakeFrame() : wxFrame(nullptr, wxID_ANY, "editor") {}
  bool IsFrameWindow() const override { return true; }
  bool IsEditorFrame() const override { return true; }
  ICasebookDocument* GetActiveDocument() override { return nullptr; }
  void SendMessage(UINT, WPARAM, LPARAM) override {}
  void SendMessageToDescendants(UINT, WPARAM, LPARAM) override {}
  PrintDevice* Qry_Printer() override { return nullptr; }
  ICasebookCloud* GetCasebookCloud() const override { return &client; }

  // Mutable because GetCasebookCloud is const but hands out a non-const pointer to it. The frame
  // holds the client by value, so the pointer is valid only as long as the frame lives.
  mutable ScriptedCloud client;
};

// A sheet made without being run, so that the test can drive it.
class ExplorerSheet : public CaseWizardPropSheet {
public:
  using CaseWizardPropSheet::CaseWizardPropSheet;
};

// Every text the windows below `window` show.
void CollectTexts(wxWindow& window, std::string& texts)
{
  // The newline after each text keeps neighbouring texts apart, so a search cannot match across
  // two windows.
  texts += window.GetLabel().ToStdString(wxConvUTF8) + "\n";
  // An edit's content is read through GetValue as well, since its label need not hold what was
  // typed into it.
  if (auto* edit = dynamic_cast<wxTextCtrl*>(&window))
    texts += edit->GetValue().ToStdString(wxConvUTF8) + "\n";
  for (wxWindow* child : window.GetChildren())
    CollectTexts(*child, texts);
}

// Owns everything a test touches. The windows are raw pointers released with Destroy, as wxWidgets
// requires, while the pages are held by unique_ptr and have to outlive the sheet that shows them.
// m_choice is declared before m_page because the page keeps working with its address, and members
// are destroyed in reverse order.
class ExplorerPageTest : public ::testing::Test {
protected:
  ExplorerPageTest()
  {
    // The frame has to exist before client() is called, since that accessor reaches into it.
    m_frame = new FakeFrame;
    client().serverName = "Vantrix One";
    client().acceptedPassword = kPassword;
    client().inboxes = {{"Alpha", "a.brfs"}, {"Beta", "b.brfs"}};
  }
  ~ExplorerPageTest() override
  {
    // The sheet goes before the frame it was created with. It is still null in a test that never
    // called Open.
    if (m_sheet != nullptr)
      m_sheet->Destroy();
    m_frame->Destroy();
    // Destroy may postpone the deletion of a top-level window. Dispatching here lets it finish
    // while the pages and m_choice still exist, because members are destroyed only after this
    // body.
    DispatchPendingEvents();
  }
  void TearDown() override
  {
    // TearDown runs before the destructor, so the sheet and the frame are still there to be
    // searched, along with the profile file and the captured log.
    std::string texts;
    for (wxWindow* window : wxTopLevelWindows)
      CollectTexts(*window, texts);
    EXPECT_EQ(texts.find(kPassword), std::string::npos) << "the password in a window";
    EXPECT_EQ(ReadWholeFile(m_profile.File()).find(kPassword), std::string::npos) << "the password in a setting";
    EXPECT_EQ(m_log.Text().find(kPassword), std::string::npos) << "the password in the log";
  }

  ScriptedCloud& client() { return m_frame->client; }
  // Puts the client into the signed-in state before Open. Tests that use it need no dialog script,
  // while the two tests of the connect dialog leave it out.
  void SignedIn()
  {
    client().SetServerId("vantrix.example");
    client().SetUserId("ann");
    client().SetName("Vantrix One");
    client().SetAuthenticated(true);
  }
  CPgExplorer& Open()
  {
    m_page = std::make_unique<CPgExplorer>(&m_choice);
    // A plain page takes index 0 and the explorer page index 1, so tests can leave the explorer
    // page with SetActivePage(0) and come back with SetActivePage(1).
    m_other = std::make_unique<CMFCPropertyPage>("Other");
    m_sheet = new ExplorerSheet("Case Wizard", false);
    m_sheet->AddPage(m_other.get());
    m_sheet->AddPage(m_page.get());
    EXPECT_TRUE(m_sheet->CreateSheet(m_frame));
    // A fixed size keeps the layout the same between runs. The scroll test depends on the list
    // being shorter than its 60 rows.
    m_sheet->SetSize(1100, 800);
    m_sheet->Show();
    // Activates the explorer page explicitly, then the pending events are dispatched so that
    // callers see the page after its loading work.
    EXPECT_TRUE(m_sheet->SetActivePage(1));
    DispatchPendingEvents();
    return *m_page;
  }
  template <typename Window>
  Window& Control(int number)
  {
    return PageControl<Window>(*m_page, number);
  }
  wxListCtrl& Cases() { return Control<wxListCtrl>(CPgExplorer::kCases); }
  std::string Label(int number)
  {
    // RemoveMnemonics drops the accelerator marks and turns a doubled ampersand into a single one,
    // so tests compare the caption as the user reads it.
    return wxControl::RemoveMnemonics(Control<wxWindow>(number).GetLabel()).ToStdString(wxConvUTF8);
  }
  wxButton* SheetButton(CMFCPropertySheet::Button button) { return m_sheet->GetButton(button); }

  TempGlobals m_globals;
  TempProfile m_profile;
  LogCapture m_log;
  FakeFrame* m_frame;
  CaseWizardResult m_choice;
  std::unique_ptr<CMFCPropertyPage> m_other;
  std::unique_ptr<CPgExplorer> m_page;
  ExplorerSheet* m_sheet = nullptr;
};

TEST_F(ExplorerPageTest, ASignedInClientShowsTheInboxCasesWithTheirStatusImages)
{
  // The reply covers the three ownership states: A is checked out by the user, B by somebody else
  // and C by nobody. "ANN" against the user id "ann" also shows that the user comparison ignores
  // case.
  SignedIn();
  client().SetSelectedInbox("b.brfs");
  client().inboxReplies["b.brfs"] =
      InboxReply({{.id = "A", .checkedOutUser = "ANN", .items = {{"Status", "AMBER"}, {"Case No", "17"}}},
                  {.id = "B", .checkedOutUser = "bob", .items = {{"Status", "green"}, {"Case No", "18"}}},
                  {.id = "C", .items = {{"Status", "red"}, {"Case No", "19"}}}});
  CPgExplorer& page = Open();
  // The client selects the inbox by its file, "b.brfs", and the choice shows the matching display
  // name.
  EXPECT_EQ(Control<wxChoice>(CPgExplorer::kInbox).GetStringSelection(), "Beta");
  wxListCtrl& cases = Cases();
  ASSERT_EQ(cases.GetColumnCount(), 2);
  wxListItem header;
  // GetColumn and GetItem fill in only the fields named in the mask, so it has to be set before
  // the call.
  header.SetMask(wxLIST_MASK_TEXT);
  cases.GetColumn(1, header);
  EXPECT_EQ(header.GetText(), "Case No");
  ASSERT_EQ(cases.GetItemCount(), 3);
  // The reply says "AMBER", so the page adjusts the case of the status text before showing it.
  EXPECT_EQ(cases.GetItemText(0, 0), "Amber");
  EXPECT_EQ(cases.GetItemText(1, 1), "18");
  // The item data is the row index plus one: row 2 carries 3.
  EXPECT_EQ(cases.GetItemData(2), 3);
  wxListItem first;
  first.SetId(0);
  first.SetMask(wxLIST_MASK_IMAGE);
  cases.GetItem(first);
  EXPECT_EQ(first.GetImage(), 2);
  wxImageList* images = cases.GetImageList(wxIMAGE_LIST_SMALL);
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(images->GetImageCount(), 4);
  int width = 0;
  int height = 0;
  images->GetSize(0, width, height);
  EXPECT_EQ(wxSize(width, height), wxSize(24, 24));
  EXPECT_EQ(Label(CPgExplorer::kGroup), "Vantrix One (connected)");
  EXPECT_EQ(Control<wxTextCtrl>(CPgExplorer::kUserId).GetValue(), "ann");

  // The buttons follow the selected case: the user's own, another user's, one not checked out.
  cases.SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  // Selecting through the control reaches the model by way of an event, so the test waits for it.
  // The later rows call OnRowSelected directly and need no wait.
  ASSERT_TRUE(DispatchUntil([&] { return page.Model()->selectedCaseId == "A"; }));
  EXPECT_TRUE(Control<wxButton>(CPgExplorer::kCheckIn).IsEnabled());
  EXPECT_EQ(Label(CPgExplorer::kOpen), "Open");
  // Row 1 belongs to bob, so ann can neither open it nor cancel its check-out.
  page.OnRowSelected(1);
  EXPECT_FALSE(Control<wxButton>(CPgExplorer::kOpen).IsEnabled());
  EXPECT_FALSE(Control<wxButton>(CPgExplorer::kCancelCheckOut).IsEnabled());
  // Row 2 is checked out by nobody. Opening it implies a check-out, which the button's caption
  // announces.
  page.OnRowSelected(2);
  EXPECT_TRUE(Control<wxButton>(CPgExplorer::kOpen).IsEnabled());
  EXPECT_EQ(Label(CPgExplorer::kOpen), "Check Out & Open");
  EXPECT_FALSE(Control<wxButton>(CPgExplorer::kAdd).IsEnabled());
}

TEST_F(ExplorerPageTest, BecomingActiveLeavesOnlyCloseAndLeavingRestoresTheButtons)
{
  SignedIn();
  Open();
  EXPECT_EQ(m_choice.pageId, 1347);
  EXPECT_FALSE(SheetButton(CMFCPropertySheet::kOkButton)->IsShown());
  EXPECT_FALSE(SheetButton(CMFCPropertySheet::kApplyButton)->IsShown());
  EXPECT_FALSE(SheetButton(CMFCPropertySheet::kHelpButton)->IsShown());
  EXPECT_EQ(SheetButton(CMFCPropertySheet::kCancelButton)->GetLabelText(), "Close");
  ASSERT_TRUE(m_sheet->SetActivePage(0));
  EXPECT_TRUE(SheetButton(CMFCPropertySheet::kOkButton)->IsShown());
  EXPECT_EQ(SheetButton(CMFCPropertySheet::kCancelButton)->GetLabelText(), "Cancel");
  // Goes through a second round of entering and leaving. A page that saved the caption again on
  // each activation could pick up its own "Close" and restore that instead of "Cancel".
  ASSERT_TRUE(m_sheet->SetActivePage(1));
  ASSERT_TRUE(m_sheet->SetActivePage(0));
  EXPECT_EQ(SheetButton(CMFCPropertySheet::kCancelButton)->GetLabelText(), "Cancel") << "the first caption is kept";
}

TEST_F(ExplorerPageTest, RefreshKeepsTheSelectedCaseAndTheScrollPosition)
{
  SignedIn();
  client().SetSelectedInbox("a.brfs");
  std::vector<InboxCase> many;
  // The ids run from K1 to K60, so row index 4 holds K5.
  for (int i = 1; i <= 60; ++i)
    many.push_back({.id = "K" + std::to_string(i)});
  client().inboxReplies["a.brfs"] = InboxReply(many);
  CPgExplorer& page = Open();
  wxListCtrl& cases = Cases();
  // Without more rows than fit on one page nothing could scroll, and the position check below
  // would prove nothing.
  ASSERT_GT(cases.GetItemCount(), cases.GetCountPerPage());
  // EnsureVisible scrolls only as far as needed. Going to the last row first means that row 2 then
  // comes into view from above and ends up as the top row; asking for row 2 straight away would
  // leave the list at row 0.
  cases.EnsureVisible(cases.GetItemCount() - 1);
  cases.EnsureVisible(2);
  DispatchPendingEvents();
  ASSERT_EQ(cases.GetTopItem(), 2);
  cases.SetItemState(4, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  ASSERT_TRUE(DispatchUntil([&] { return page.Model()->selectedCaseId == "K5"; }));
  page.OnRefreshClicked();
  DispatchPendingEvents();
  EXPECT_EQ(page.Model()->selectedCaseId, "K5");
  EXPECT_EQ(cases.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 4);
  EXPECT_EQ(cases.GetTopItem(), 2);
  // The last call to the client is a fetch of the inbox, so the kept selection and position
  // survived a real reload.
  EXPECT_EQ(client().calls.back(), "GetInbox(a.brfs)");
}

TEST_F(ExplorerPageTest, TheRowUnderTheMouseAndTheSelectedRowHaveTheirColours)
{
  SignedIn();
  client().SetSelectedInbox("a.brfs");
  client().inboxReplies["a.brfs"] = InboxReply({{.id = "A"}, {.id = "B"}, {.id = "C"}});
  CPgExplorer& page = Open();
  wxListCtrl& cases = Cases();
  // Three states are checked in turn: selected only, under the mouse only, and both at once on row
  // 2.
  page.OnRowSelected(2);
  EXPECT_EQ(cases.GetItemBackgroundColour(2), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  EXPECT_EQ(cases.GetItemTextColour(2), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
  page.OnHotRow(1);
  EXPECT_EQ(cases.GetItemBackgroundColour(1), wxColour(192, 192, 192));
  EXPECT_EQ(cases.GetItemTextColour(1), wxColour(0, 0, 0));
  page.OnHotRow(2);
  EXPECT_EQ(cases.GetItemBackgroundColour(2), wxColour(192, 192, 192)) << "the row under the mouse wins";
  EXPECT_NE(cases.GetItemBackgroundColour(1), wxColour(192, 192, 192))
      << "the row the mouse left has the list's colours";
  EXPECT_NE(cases.GetItemBackgroundColour(1), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  // An index of -1 means that no row is under the mouse, so row 2 falls back to its selection
  // colours.
  page.OnHotRow(-1);
  EXPECT_EQ(cases.GetItemBackgroundColour(2), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
}

TEST_F(ExplorerPageTest, OpeningTheUsersCachedCasebookEndsTheSheetWithIt)
{
  SignedIn();
  client().SetSelectedInbox("a.brfs");
  client().inboxReplies["a.brfs"] = InboxReply({{.id = "A", .checkedOutUser = "ann"}});
  CPgExplorer& page = Open();
  // The cached file is written below the user folder before the button is pressed, and the same
  // path has to come back in m_choice.paths.
  const std::string cached = (m_globals->GetUserFldr() + "/Explorer/Traffic_Crash.zqt");
  WriteWholeFile(cached, "cached casebook");
  page.OnRowSelected(0);
  // Forgets the calls made while the inbox was loading, so the empty list at the end proves that
  // opening the cached copy asked the client for nothing.
  client().calls.clear();
  Press(*page.GetWindow(), CPgExplorer::kOpen);
  // The sheet is never run modally here, so its return code is read directly to see that the
  // button ended it.
  EXPECT_EQ(m_sheet->GetReturnCode(), wxID_OK);
  EXPECT_EQ(m_choice.action, "open");
  EXPECT_EQ(m_choice.paths, std::vector<std::string>{cached});
  EXPECT_EQ(m_choice.serverCaseId, "A");
  EXPECT_EQ(m_choice.serverLocation, "Vantrix One");
  EXPECT_TRUE(client().calls.empty());
}

TEST_F(ExplorerPageTest, BecomingActiveWithASelectedRowFocusesIt)
{
  SignedIn();
  client().SetSelectedInbox("a.brfs");
  client().inboxReplies["a.brfs"] = InboxReply({{.id = "A"}, {.id = "B"}});
  CPgExplorer& page = Open();
  page.OnRowSelected(1);
  ASSERT_TRUE(m_sheet->SetActivePage(0));
  ASSERT_TRUE(m_sheet->SetActivePage(1));
  // Focus is awaited rather than checked at once, since it may arrive only after further events
  // have been dispatched.
  EXPECT_TRUE(DispatchUntil([&] { return Cases().GetItemState(1, wxLIST_STATE_FOCUSED) != 0; }));
}

TEST_F(ExplorerPageTest, TheConnectDialogSignsInAndThePageListsTheInboxes)
{
  // The stored server has to appear in the dialog as its starting value, and the stored inbox is
  // the one the page selects after signing in.
  IniWriteString("Explorer", "IP", "stored.example");
  IniWriteString("Explorer", "Inbox", "a.brfs");
  client().inboxReplies["a.brfs"] = InboxReply({{.id = "A"}});
  bool masked = false;
  std::string startServer;
  // The script has to exist before Open, which shows the modal dialog and returns only once it has
  // closed. The first step records the starting state before overwriting the fields; the second
  // presses OK.
  ConnectScript script(
      {[&](CDlgExplorerConnect& dialog) {
         auto* server = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDlgExplorerConnect::kServerId));
         startServer = server->GetValue().ToStdString(wxConvUTF8);
         masked = dialog.FindWindow(CDlgExplorerConnect::kPassword)->HasFlag(wxTE_PASSWORD);
         server->SetValue("vantrix.example");
         dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDlgExplorerConnect::kUserId))->SetValue("ann");
         dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDlgExplorerConnect::kPassword))->SetValue(kPassword);
       },
       [](CDlgExplorerConnect& dialog) { Press(dialog, wxID_OK); }});
  CPgExplorer& page = Open();
  EXPECT_EQ(script.StepsPlayed(), 2u);
  EXPECT_EQ(startServer, "stored.example");
  EXPECT_TRUE(masked);
  EXPECT_TRUE(page.Model()->connected);
  // Pressing OK replaces the stored server with the one typed in and stores the user id too.
  EXPECT_EQ(IniReadString("Explorer", "IP", ""), "vantrix.example");
  EXPECT_EQ(IniReadString("Explorer", "UserId", ""), "ann");
  EXPECT_EQ(Control<wxChoice>(CPgExplorer::kInbox).GetCount(), 2u);
  EXPECT_EQ(Cases().GetItemCount(), 1);
  EXPECT_TRUE(Control<wxWindow>(CPgExplorer::kRefresh).IsEnabled());
}

TEST_F(ExplorerPageTest, OkStaysOpenUntilSignedInAndVerifyThenCancelWritesNothing)
{
  std::string statusAfterOk;
  bool stillOpen = false;
  ConnectScript script(
      {[&](CDlgExplorerConnect& dialog) {
         dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDlgExplorerConnect::kServerId))->SetValue("vantrix.example");
         dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDlgExplorerConnect::kUserId))->SetValue("ann");
         // No password has been entered yet, so OK has to leave the dialog running and explain
         // itself in the status field.
         Press(dialog, wxID_OK);
         stillOpen = dialog.IsModal();
         statusAfterOk = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDlgExplorerConnect::kStatus))
                             ->GetValue()
                             .ToStdString(wxConvUTF8);
       },
       [](CDlgExplorerConnect& dialog) {
         dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDlgExplorerConnect::kPassword))->SetValue(kPassword);
         // Verify signs in without closing the dialog, which is then cancelled. The page therefore
         // counts as connected although nothing was confirmed.
         Press(dialog, CDlgExplorerConnect::kVerify);
         dialog.EndModal(wxID_CANCEL);
       }});
  CPgExplorer& page = Open();
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(statusAfterOk, "Enter a both user id and password");
  EXPECT_TRUE(page.Model()->connected);
  EXPECT_EQ(IniReadString("Explorer", "IP", "<none>"), "<none>");
  EXPECT_EQ(Control<wxChoice>(CPgExplorer::kInbox).GetCount(), 0u);
}

}  // namespace
}  // namespace explorer_page_test
