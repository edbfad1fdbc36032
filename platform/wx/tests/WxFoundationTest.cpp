/*
 * Checks the window foundation against a running toolkit and a real resource library. A global
 * environment starts wx and makes libTavlex.so the current library before the first test, so tests
 * can load dialogs, menus, images and accelerators by number alone. The message tests post to a
 * frame's target, some from a worker thread, then dispatch events on the main thread until the
 * frame has recorded what arrived. The message box tests compare the style and answer mappings,
 * then let a timer end a dialog that blocks its caller. Toolkit, current library and message box
 * sink are shared by the whole process, so the test that installs the sink also removes it.
 */
#include "afx/MessageBox.h"
#include "reslib/CurrentResourceLibrary.h"
#include "tests/support/DispatchUntil.h"
#include "wx/MessageEvent.h"
#include "wx/ResourceArtProvider.h"
#include "wx/ScreenPicture.h"
#include "wx/WindowMessageTarget.h"
#include "wx/WxMessageBox.h"
#include "wx/WxResources.h"
#include "wx/WxRuntime.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace {

std::filesystem::path TavlexPath()
{
  // QUENDA_BUILD_DIR must be set: a path cannot be built from the null pointer getenv gives for a
  // missing variable.
  return std::filesystem::path(std::getenv("QUENDA_BUILD_DIR")) / "Lang" / "EN" / "libTavlex.so";
}

// Brackets the whole run rather than each test, because GTK cannot be started a second time in one
// process.
class WxEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    std::string error;
    // A fatal failure here makes the test framework skip the tests, so none of them runs without a
    // toolkit, and the message carries the reason from EnsureWxRuntime.
    ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
    SetCurrentResourceLibrary(ResourceLibrary::Open(TavlexPath()));
  }
  void TearDown() override
  {
    // Undoes SetUp in reverse: the current library is let go while the toolkit still runs, then
    // the toolkit ends.
    SetCurrentResourceLibrary(nullptr);
    ShutdownWxRuntime();
  }
};

// The variable exists for its initializer, which registers the environment during static
// initialization, before the tests run. The framework takes ownership of the object and deletes
// it.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxEnvironment);

TEST(WxRuntime, RunsOnTheModulesOwnApplicationObject)
{
  EXPECT_TRUE(wxTheApp);
  // True because SetUp's call started wx; in a host with its own application object it would be
  // false.
  EXPECT_TRUE(OwnsWxRuntime());
  // The repeated call finds wxTheApp set and returns at once, without starting anything.
  EXPECT_TRUE(EnsureWxRuntime());
  EXPECT_TRUE(wxIsMainThread());
}

TEST(WxResourcesTest, BuildsTheDialogOfANumberWithItsNumberedControls)
{
  wxDialog* dialog = LoadDialog(nullptr, 1141);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetTitle(), "Point Position");
  EXPECT_NE(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(4857)), nullptr);
  EXPECT_NE(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(4858)), nullptr);
  EXPECT_NE(dialog->FindWindow(wxID_OK), nullptr);
  dialog->Destroy();

  // Into a dialog object of our own, and a second time from the cache.
  wxDialog own;
  // Fills an object that is default constructed and has no window yet, the two-step creation that
  // dialog classes derived from wxDialog rely on.
  EXPECT_TRUE(LoadDialog(own, nullptr, 1141));
  EXPECT_EQ(own.GetTitle(), "Point Position");
}

TEST(WxResourcesTest, ReadsTheLabelOfANumberedControlOfALayout)
{
  EXPECT_EQ(LoadControlLabel(1092, 4280), "Options >>") << "the panel of the export file dialog";
  EXPECT_EQ(LoadControlLabel(1092, 4281), "") << "no such control";
  EXPECT_EQ(LoadControlLabel(1141, 4857), "") << "a control without a label";
  // Control 4280 exists in layout 1092, so the missing layout is what makes this label empty.
  EXPECT_EQ(LoadControlLabel(9999, 4280), "");
  // An explicit null library must not fall back to the current one, where the same numbers give
  // "Options >>".
  EXPECT_EQ(LoadControlLabel(1092, 4280, nullptr), "") << "no library";
}

TEST(WxResourcesTest, BuildsMenusWhoseItemsSendTheirNumbers)
{
  std::unique_ptr<wxMenu> menu(LoadMenu(2519));
  ASSERT_TRUE(menu);
  const std::pair<int, const char*> items[] = {
      {33246, "&Rectangle"}, {33247, "S&quare"}, {33242, "&Ellipse"}, {33241, "&Circle"}, {40097, "Closed S&hape"}};
  for (const auto& [id, label] : items) {
    SCOPED_TRACE(id);
    // FindItem also searches submenus, so the shape commands are found although they sit below the
    // top level of the loaded menu.
    const wxMenuItem* item = menu->FindItem(id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabel(), label);
  }
  // The context menu is the first submenu; its "Convert to" submenu holds the conversions.
  const wxMenu* context = menu->FindItemByPosition(0)->GetSubMenu();
  ASSERT_NE(context, nullptr);
  std::vector<std::string> labels;
  // Separators have no label to compare, and GetItemLabelText drops mnemonics and shortcuts: an
  // item written "&Paste" is listed as "Paste".
  for (const wxMenuItem* item : context->GetMenuItems())
    if (!item->IsSeparator())
      labels.push_back(item->GetItemLabelText().ToStdString());
  EXPECT_EQ(labels, (std::vector<std::string>{"Properties...", "Rotate", "Flip", "Arrange", "Convert to", "Cut", "Copy",
                                              "Paste", "Edit Text"}));

  // The symbol editor's twin differs only in the mnemonic of the closed-shape item.
  std::unique_ptr<wxMenu> symbolMenu(LoadMenu(2620));
  ASSERT_TRUE(symbolMenu);
  EXPECT_EQ(symbolMenu->FindItem(40097)->GetItemLabel(), "Cl&osed Shape");
  // Compares the two menus with each other instead of with a fixed text, so the check is that this
  // item's label is the same in both.
  EXPECT_EQ(symbolMenu->FindItem(33022)->GetItemLabel(), menu->FindItem(33022)->GetItemLabel());
}

// The entries of a context menu (the menu's first submenu) in order: "-" for a separator, else the
// label and the command, or the label and the commands of a submenu's items.
std::vector<std::string> ContextMenuEntries(int number)
{
  std::unique_ptr<wxMenu> menu(LoadMenu(number));
  // A menu that cannot be loaded comes back as a one-line list, so the caller's comparison fails
  // with a readable difference instead of a null pointer being followed.
  if (!menu)
    return {"no menu"};
  const wxMenu* context = menu->FindItemByPosition(0)->GetSubMenu();
  if (context == nullptr)
    return {"no context menu"};
  std::vector<std::string> entries;
  for (const wxMenuItem* item : context->GetMenuItems()) {
    if (item->IsSeparator()) {
      entries.push_back("-");
      continue;
    }
    // GetItemLabel keeps the mnemonic and the shortcut after the tab, so an undo item reads
    // "&Undo\tCtrl+Z 57643" once its command is added.
    std::string entry = item->GetItemLabel().ToStdString();
    // A submenu contributes its members' identifiers in place of its own: "Flip" with items 33110
    // and 33112 becomes "Flip 33110 33112". Separators are not singled out at this level, so one
    // inside a submenu shows up as the number wxID_SEPARATOR.
    if (const wxMenu* sub = item->GetSubMenu())
      for (const wxMenuItem* member : sub->GetMenuItems())
        entry += " " + std::to_string(member->GetId());
    else
      entry += " " + std::to_string(item->GetId());
    entries.push_back(entry);
  }
  return entries;
}

TEST(WxResourcesTest, ShapeContextMenusListTheirCommandsInOrder)
{
  const struct {
    const char* name;
    int menu;
    std::vector<std::string> entries;
  } cases[] = {
      {"the station line edits measurements and turns both ways",
       2553,
       {"Edit Measurements... 33020", "-", "Properties... 33350", "-", "Rotate Left 33151 33152 33153 33150",
        "Rotate Right 33154 33155 33156 33150", "-", "Cut 57635", "Copy 57634", "&Paste 57637"}},
      {"the lasso turns, flips, arranges and converts",
       2601,
       {"Properties... 33350", "-", "Rotate Left 33151 33152 33153 33150", "Rotate Right 33154 33155 33156 33150",
        "Flip 33110 33112", "-", "&Arrange 33280 33281", "Convert to 33246 33247 33242 33241", "-", "Cut 57635",
        "Copy 57634", "&Paste 57637"}},
      {"the bitmap arranges and pastes over itself",
       2516,
       {"&Arrange 33280 33281", "-", "Cut 57635", "Copy 57634", "&Paste 57637", "Paste Replace 33139"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ContextMenuEntries(c.menu), c.entries);
  }
  std::unique_ptr<wxMenu> lasso(LoadMenu(2601));
  ASSERT_TRUE(lasso);
  // The degree sign is outside ASCII, so this also checks that label text is read as UTF-8.
  EXPECT_EQ(lasso->FindItem(33153)->GetItemLabel(), wxString::FromUTF8("90\u00B0"));
  EXPECT_EQ(lasso->FindItem(33247)->GetItemLabel(), "S&quare");
}

TEST(WxResourcesTest, EmptyDrawingAndSelectionMenusListTheirCommandsInOrder)
{
  // The drawing commands that the "&Draw" submenus of the three drawing menus below have in
  // common; menu 2607 puts more commands and a separator before them.
  const std::string draw = "33801 33804 33817 33816 33808 33811 33818 33820 33824";
  const std::vector<std::string> editing = {"-", "&Undo\tCtrl+Z 57643", "&Redo\tCtrl+R 57644", "&Paste\tCtrl+V 57637"};
  // Takes its list by value and appends the shared editing tail to that copy, so each case spells
  // out just the entries that differ.
  const auto with = [&editing](std::vector<std::string> entries) {
    entries.insert(entries.end(), editing.begin(), editing.end());
    return entries;
  };
  // Menu 2541 is written out in full because its undo and redo come first and cut and copy stand
  // among them, so the shared tail does not fit. In menu 2607 the wxID_SEPARATOR in the middle is
  // the divider inside the submenu, which ContextMenuEntries lists by identifier.
  const struct {
    const char* name;
    int menu;
    std::vector<std::string> entries;
  } cases[] = {
      {"several selected members",
       2541,
       {"&Undo\tCtrl+Z 57643", "&Redo\tCtrl+R 57644", "-", "Cu&t\tCtrl+X 57635", "&Copy\tCtrl+C 57634",
        "&Paste\tCtrl+V 57637", "-", "Group 33351", "Rotate Left 33151 33152 33153 33150",
        "Rotate Right 33154 33155 33156 33150", "Align 33265 33263 33266 33267 33264 33261", "-", "Clear GUID 32789",
        "Create GUID 32790", "Ignore in Casebook XML 32792"}},
      {"a form page", 2603, with({"&Draw " + draw, "Alignment 40091 40092"})},
      {"the image layer", 2599, with({"&Draw " + draw})},
      {"any other layer", 2607,
       with({"&Draw 33803 33806 33807 33812 33815 33821 33822 " + std::to_string(wxID_SEPARATOR) + " " + draw,
             "Alignment 40091 40092"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ContextMenuEntries(c.menu), c.entries);
  }
  std::unique_ptr<wxMenu> image(LoadMenu(2599));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->FindItem(33817)->GetItemLabel(), "Cl&osed Shape");
  EXPECT_EQ(image->FindItem(33824)->GetItemLabel(), "&Text");
  std::unique_ptr<wxMenu> drawing(LoadMenu(2607));
  ASSERT_TRUE(drawing);
  EXPECT_EQ(drawing->FindItem(33804)->GetItemLabel(), "Circle");
}

TEST(WxResourcesTest, LoadsImagesAndTheCursorHotSpot)
{
  const wxIcon icon = LoadIcon(145);
  ASSERT_TRUE(icon.IsOk());
  EXPECT_EQ(icon.GetWidth(), 32);
  EXPECT_TRUE(LoadBitmap(2005).IsOk());

  const wxImage image = LoadCursorImage(4476, CurrentResourceLibrary());
  ASSERT_TRUE(image.IsOk());
  // The hot spot travels as image options because wxImage has no member for it; the cursor is
  // later built from the same options.
  EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), 15);
  EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y), 15);
  EXPECT_TRUE(LoadCursor(4476).IsOk());
}

TEST(WxResourcesTest, TheArtProviderServesLibraryImagesByKindAndNumber)
{
  InstallResourceArtProvider();
  // A repeated installation must leave the lookups below working as after the first.
  InstallResourceArtProvider();
  // Keys have the form kind:number. Besides a missing number, the empty images cover a number that
  // exists under another kind (145 is an icon, not a bitmap), a missing or negative number, and an
  // unknown kind.
  const struct {
    const char* id;
    int width;  // 0: no image
  } cases[] = {
      {"icon:145", 32},  {"bitmap:2005", 8}, {"cursor:4476", 32}, {"icon:9999", 0},
      {"bitmap:145", 0}, {"icon:", 0},       {"icon:-1", 0},      {"widget:145", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const wxBitmap bitmap = wxArtProvider::GetBitmap(c.id);
    // IsOk comes first because asking an invalid bitmap for its width sets off a toolkit
    // assertion.
    EXPECT_EQ(bitmap.IsOk() ? bitmap.GetWidth() : 0, c.width);
  }
}

TEST(WxResourcesTest, ReadsAcceleratorKeys)
{
  // Expected values are the toolkit's own: a letter is its upper-case code, and a key without
  // modifiers has wxACCEL_NORMAL.
  const struct {
    const char* key;
    int flags;
    int keyCode;
  } cases[] = {
      {"Ctrl+Shift+L", wxACCEL_CTRL | wxACCEL_SHIFT, 'L'},
      {"F5", wxACCEL_NORMAL, WXK_F5},
      {"Alt+Enter", wxACCEL_ALT, WXK_RETURN},
      {"Del", wxACCEL_NORMAL, WXK_DELETE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const wxAcceleratorEntry entry = ToAcceleratorEntry({c.key, 40022});
    ASSERT_TRUE(entry.IsOk());
    EXPECT_EQ(entry.GetFlags(), c.flags);
    EXPECT_EQ(entry.GetKeyCode(), c.keyCode);
    EXPECT_EQ(entry.GetCommand(), 40022);
  }
  EXPECT_FALSE(ToAcceleratorEntry({"Ctrl+Nonsense", 1}).IsOk());
  EXPECT_TRUE(LoadAccelerators(154).IsOk());
}

TEST(WxResourcesTest, MissingNumbersGiveNothingToShow)
{
  EXPECT_EQ(LoadDialog(nullptr, 9999), nullptr);
  EXPECT_EQ(LoadDialog(nullptr, 2519), nullptr) << "a menu is not a dialog";
  EXPECT_EQ(LoadMenu(9999), nullptr);
  EXPECT_FALSE(LoadIcon(9999).IsOk());
  EXPECT_FALSE(LoadBitmap(145).IsOk()) << "an icon is not a bitmap";
  EXPECT_FALSE(LoadImage(9999).IsOk());
  EXPECT_FALSE(LoadCursor(9999).IsOk());
  EXPECT_FALSE(LoadAccelerators(9999).IsOk());
  // Layout 1141 loads from the current library, so a null result shows that a null library is not
  // replaced by it.
  EXPECT_EQ(LoadDialog(nullptr, 1141, nullptr), nullptr) << "no library";
}

TEST(WxResourcesTest, BrokenResourcesGiveNothingToShow)
{
  // MALFORMED_LIBRARY has to name a library file whose resources numbered 1 do not decode.
  const auto broken = ResourceLibrary::Open(std::getenv("MALFORMED_LIBRARY"));
  EXPECT_EQ(LoadDialog(nullptr, 1, broken), nullptr);
  EXPECT_EQ(LoadDialog(nullptr, 1, broken), nullptr) << "and again, once it is known to be broken";
  EXPECT_FALSE(LoadIcon(1, broken).IsOk());
  EXPECT_FALSE(LoadCursor(1, broken).IsOk());
  EXPECT_FALSE(LoadAccelerators(1, broken).IsOk());
  // Table 3 of the same library loads, so the failures above belong to the single resources and
  // not to the library as a whole.
  EXPECT_TRUE(LoadAccelerators(3, broken).IsOk());
}

// A frame that serves posted messages and records where they were handled.
class MessageFrame : public wxFrame {
public:
  MessageFrame() : wxFrame(nullptr, wxID_ANY, "messages"), m_target(*this)
  {
    // The single fields are overwritten by each message and describe the latest one, while m_seen
    // keeps the numbers in order of arrival.
    Bind(EVT_POSTED_MESSAGE, [this](MessageEvent& event) {
      m_message = event.Message();
      m_wParam = event.WParam();
      m_lParam = event.LParam();
      m_thread = std::this_thread::get_id();
      m_seen.push_back(event.Message());
    });
  }
  TargetId Target() const { return m_target.Id(); }

  // Zero means that nothing has arrived yet, so a test that waits on this field must post a number
  // other than zero.
  UINT m_message = 0;
  WPARAM m_wParam = 0;
  LPARAM m_lParam = 0;
  std::thread::id m_thread;
  std::vector<UINT> m_seen;

private:
  // Declared last and therefore destroyed first: the target goes before the recorded fields and
  // the wxFrame base do.
  WindowMessageTarget m_target;
};

TEST(WindowMessageTargetTest, AMessageFromAWorkerIsHandledOnTheMainThread)
{
  auto* frame = new MessageFrame;
  const TargetId target = frame->Target();
  bool posted = false;
  std::thread worker([&] { posted = PostMessage(target, 1772, 7, -3); });
  // Joining before any event is dispatched also shows that posting does not wait for the handler;
  // if it did, both threads would wait for each other here.
  worker.join();
  EXPECT_TRUE(posted);
  ASSERT_TRUE(DispatchUntil([&] { return frame->m_message != 0; }));
  EXPECT_EQ(frame->m_message, 1772u);
  EXPECT_EQ(frame->m_wParam, 7u);
  // A negative value checks that the sign survives the queue.
  EXPECT_EQ(frame->m_lParam, -3);
  EXPECT_EQ(frame->m_thread, std::this_thread::get_id());
  frame->Destroy();
  // Destroy merely schedules a top-level window for deletion; this dispatch lets the toolkit carry
  // it out before the next test.
  DispatchPendingEvents();
}

TEST(WindowMessageTargetTest, DroppedMessagesAreNeverHandledAndTheRestKeepTheirOrder)
{
  auto* frame = new MessageFrame;
  for (UINT msg : {1725u, 1739u, 1725u, 1772u})
    PostMessage(frame->Target(), msg, 0, 0);
  // Both 1725 messages are still queued, one ahead of 1739 and one behind it, which leaves 1739
  // and 1772.
  DropMessages(frame->Target(), 1725);
  ASSERT_TRUE(DispatchUntil([&] { return frame->m_seen.size() == 2; }));
  // One more round after the two expected messages, so that a dropped message that was still
  // delivered would appear in m_seen before the comparison.
  DispatchPendingEvents();
  EXPECT_EQ(frame->m_seen, (std::vector<UINT>{1739, 1772}));
  frame->Destroy();
  DispatchPendingEvents();
}

TEST(WindowMessageTargetTest, PostingToADestroyedWindowReportsItGone)
{
  auto* frame = new MessageFrame;
  const TargetId target = frame->Target();
  EXPECT_TRUE(IsTargetAlive(target));
  // Deleted directly, since Destroy would keep the frame alive until the toolkit's idle work.
  delete frame;
  EXPECT_FALSE(IsTargetAlive(target));

  // The sender learns the target is gone and keeps its heap block.
  auto* block = new int(5);
  // Starts as true so that the false expected below can come only from PostMessage.
  bool posted = true;
  std::thread worker([&] { posted = PostMessage(target, 1772, 0, reinterpret_cast<LPARAM>(block)); });
  worker.join();
  EXPECT_FALSE(posted);
  delete block;
}

TEST(WindowMessageTargetTest, AMessageQueuedBeforeTheWindowGoesIsDroppedWithIt)
{
  auto* frame = new MessageFrame;
  // Lives outside the frame, so it can still be read after the frame is deleted.
  int delivered = 0;
  frame->Bind(EVT_POSTED_MESSAGE, [&delivered](MessageEvent& event) {
    ++delivered;
    // The handler bound last runs first; skipping lets the event go on to the one the frame bound
    // in its constructor.
    event.Skip();
  });
  ASSERT_TRUE(PostMessage(frame->Target(), 1773, 0, 0));
  delete frame;
  DispatchPendingEvents();
  EXPECT_EQ(delivered, 0) << "the message reached the deleted frame";
}

TEST(WxMessageBoxTest, MapsTypesToDialogStyles)
{
  // The default button is given by position and mapped to whatever stands there: the second is
  // Cancel for MB_OKCANCEL but No for MB_YESNO. Abort, Retry and Ignore use the Yes, No and Cancel
  // buttons, so Retry as default becomes wxNO_DEFAULT. A type without an icon asks for
  // wxICON_NONE, as the toolkit would otherwise choose one.
  const struct {
    UINT type;
    long style;
  } cases[] = {
      {MB_OK, wxOK | wxICON_NONE},
      {MB_OKCANCEL | MB_ICONERROR, wxOK | wxCANCEL | wxICON_ERROR},
      {MB_OKCANCEL | MB_DEFBUTTON2, wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_NONE},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION},
      {MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3, wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_NONE},
      {MB_RETRYCANCEL | MB_ICONINFORMATION, wxOK | wxCANCEL | wxICON_INFORMATION},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(MessageBoxStyle(c.type), c.style);
  }
}

TEST(WxMessageBoxTest, MapsButtonsToAnswers)
{
  // The reverse mapping. Cancel can arrive from a box that has no such button, and then takes an
  // answer the type does have: IDOK for MB_OK, IDNO for the yes/no row here.
  const struct {
    UINT type;
    int button;
    int answer;
  } cases[] = {
      {MB_OK, wxID_OK, IDOK},
      {MB_OK, wxID_CANCEL, IDOK},
      {MB_OKCANCEL, wxID_CANCEL, IDCANCEL},
      {MB_YESNO, wxID_NO, IDNO},
      {MB_YESNO | MB_DEFBUTTON2, wxID_CANCEL, IDNO},
      {MB_YESNOCANCEL, wxID_CANCEL, IDCANCEL},
      {MB_ABORTRETRYIGNORE, wxID_YES, IDABORT},
      {MB_ABORTRETRYIGNORE, wxID_NO, IDRETRY},
      {MB_ABORTRETRYIGNORE, wxID_CANCEL, IDIGNORE},
      {MB_RETRYCANCEL, wxID_OK, IDRETRY},
      {MB_RETRYCANCEL, wxID_CANCEL, IDCANCEL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(MessageBoxAnswer(c.type, c.button), c.answer);
  }
}

// Answers the next modal dialog that appears with `button`.
class DialogAnswerer : public wxTimer {
public:
  explicit DialogAnswerer(int button) : m_button(button) { Start(20); }
  void Notify() override
  {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      // A dialog that exists but is not in its modal loop yet is passed over and looked at again
      // on the next tick, since EndModal needs a running modal loop.
      if (dialog && dialog->IsModal()) {
        m_text = dialog->GetTitle();
        dialog->EndModal(m_button);
        // One answer for each object: a second dialog would stay open.
        Stop();
        return;
      }
    }
  }
  // The title of the dialog that was answered, empty until then.
  wxString m_text;

private:
  int m_button;
};

TEST(WxMessageBoxTest, TheInstalledSinkShowsADialogAndReturnsTheAnswer)
{
  InstallWxMessageBoxSink();
  {
    // Has to exist before the call below, which blocks until the dialog ends; the modal loop
    // itself delivers the timer's ticks.
    DialogAnswerer answer(wxID_NO);
    EXPECT_EQ(AfxMessageBox("Delete configuration file?", MB_YESNO | MB_ICONQUESTION, "Moravel"), IDNO);
    EXPECT_EQ(answer.m_text, "Moravel");
  }
  {
    // From a worker: the dialog appears on the main thread while the worker waits.
    DialogAnswerer answer(wxID_CANCEL);
    // No answer is zero, so zero stands for a box not answered yet.
    int result = 0;
    std::thread worker([&] { result = AfxMessageBox("Retry?", MB_RETRYCANCEL); });
    EXPECT_TRUE(DispatchUntil([&] { return result != 0; }));
    // Joined after the event loop has served the dialog; joining at once would block the main
    // thread that the worker needs to show it.
    worker.join();
    EXPECT_EQ(result, IDCANCEL);
  }
  // Takes the sink out again, so that later tests do not run with it installed.
  SetMessageBoxSink(nullptr);
}

}  // namespace

// Each picture shows what the screen holds when it is taken, not what it held at the first picture.
TEST(ScreenPictureTest, EachPictureShowsTheWindowAsItIsThen)
{
  auto* frame = new wxFrame(nullptr, wxID_ANY, "pictured", wxPoint(40, 40), wxSize(200, 150));
  // As the frame's single child the panel fills the client area, so the pixel at (100, 60) read
  // below lies on it.
  auto* panel = new wxPanel(frame);
  frame->Show();
  const std::string path = testing::TempDir() + "/screen-picture.png";
  // With three colours in turn, a picture that kept showing the first one would fail at blue.
  for (const wxColour& colour : {*wxRED, *wxBLUE, *wxGREEN}) {
    panel->SetBackgroundColour(colour);
    panel->Refresh();
    // Painted: what the server holds of the panel's middle is the colour (read back by the picture).
    const bool shown = RunEventLoopUntil(
        [&] {
          wxImage picture;
          // The order matters: pixels are read only once the picture has been saved and loaded.
          // Each try takes a new picture into the same file, so a window not yet repainted just
          // leads to another try.
          return SaveScreenPicture(*panel, path) && picture.LoadFile(path, wxBITMAP_TYPE_PNG) &&
                 wxColour(picture.GetRed(100, 60), picture.GetGreen(100, 60), picture.GetBlue(100, 60)) == colour;
        },
        std::chrono::seconds(10), std::chrono::milliseconds(100));
    EXPECT_TRUE(shown) << colour.GetAsString().utf8_string();
  }
  frame->Destroy();
  DispatchPendingEvents();
}
