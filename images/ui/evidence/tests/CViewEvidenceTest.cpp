// The evidence view over a casebook with a photograph and a PDF attached, held by a frame of the
// test's own: what it shows of each, how it lays its windows out, which commands it enables and
// takes, what it saves and pastes, and how it keeps the frame's record.
#include "images/ui/evidence/CViewEvidence.h"

#include "afx/MessageBox.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/FrameParts.h"
#include "control/ui/windows/kDrawingEditWnd.h"
#include "core/app/CAppCommon.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/globals/CConfigMgr.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/CachedSettingQueries.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "forms/ui/entry/kWndFormEntry.h"
#include "images/ui/evidence/tests/EvidenceCasebook.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterHelpers.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/sidebars/kAttachmentToolsHostDlg.h"
#include "wx/MessageEvent.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/prntbase.h>
#include <wx/weakref.h>

namespace evidence_window_test {

using namespace evidence_casebook;

// Registered during static initialisation, so the environment is in place before the first test
// runs. The test framework takes ownership of it. The variable exists only to make the call
// happen, and nothing reads it.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// The frame as a test sets it: its record, whether this view is its active one, its tools pane and
// the files it was given to attach.
// The navigator's selection that message 1729 announces.
class NavigatorDouble : public IFrameNavigatorBar {
public:
  wxWindow* Window() const override { return nullptr; }
  void Rebuild() override {}
  void Refresh(bool) override {}
  std::string SelectedAttachmentKey() const override { return key; }
  std::string key;
};

// The view owns this object through the pointer handed to its constructor, and the fixture keeps a
// plain pointer beside it. A test may therefore change the members at any time while the view
// lives, and must not use them afterwards.
class FrameDouble : public IEvidenceFrame {
public:
  explicit FrameDouble(wxWindow* pane) : pane(pane) {}
  EvidenceViewRecord* ViewRecord() override { return &record; }
  bool IsActiveView(const wxWindow&) const override { return active; }
  wxWindow* ToolsPane() const override { return pane; }
  IFrameNavigatorBar* NavigatorBar() const override { return navigator; }
  void AttachFile(const std::string& path) override
  {
    attached.push_back(path);
    // Whether the file exists is noted during the call, because the view deletes its temporary
    // file once the frame has had it. A check made after the command would find nothing.
    existed = std::filesystem::exists(path);
  }

  EvidenceViewRecord record;
  bool active = true;
  wxWindow* pane;
  IFrameNavigatorBar* navigator = nullptr;
  std::vector<std::string> attached;
  bool existed = false;
};

// A window of the tools pane that notes the names offered to the save-as tool.
class NameListener : public wxPanel {
public:
  explicit NameListener(wxWindow* parent) : wxPanel(parent)
  {
    // The message carries a pointer to the sender's string, so the name is copied while the
    // handler runs and the pointer is not kept.
    Bind(EVT_POSTED_MESSAGE, [this](MessageEvent& event) {
      if (event.Message() == Messages::kSaveAsName)
        names.push_back(*reinterpret_cast<const std::string*>(event.LParam()));
    });
  }
  std::vector<std::string> names;
};

// Notes the commands that reach a window before its own handlers; takes them, or leaves them to
// those handlers.
class CommandLog : public wxEvtHandler {
public:
  // The log is held by reference so that several loggers can write to one list in the order in
  // which commands arrive. It must outlive every logger that writes to it.
  CommandLog(std::vector<std::string>& log, std::string who, bool take) : m_log(log), m_who(std::move(who))
  {
    Bind(wxEVT_MENU, [this, take](wxCommandEvent& event) {
      m_log.push_back(m_who + " " + std::to_string(event.GetId()));
      // Skipping lets the search go on to the window's own handlers, so with take false the
      // command is noted and still has its usual effect. With take true the search ends here.
      event.Skip(!take);
    });
  }

private:
  std::vector<std::string>& m_log;
  std::string m_who;
};

// Builds the view at 600 x 500 in a host frame, beside a tools pane that is a child of the same
// frame. Clipboard and save windows are replaced by doubles that tests steer or read through
// clipboardBytes and saved.
class EvidenceViewTest : public EvidenceCasebook {
protected:
  EvidenceViewTest()
  {
    m_previousClipboard = GetClipboardServices();
    ClipboardServices clipboard;
    // The lambda reads clipboardBytes at each call, so a test changes the clipboard simply by
    // assigning the member. Empty bytes, or a format other than the bitmap one, give an empty
    // block.
    clipboard.getBlock = [this](UINT format) {
      return format == kClipboardDibFormat && !clipboardBytes.empty() ? GlobalBlock(clipboardBytes) : GlobalBlock();
    };
    SetClipboardServices(clipboard);

    m_host = new wxFrame(nullptr, wxID_ANY, "evidence", wxPoint(0, 0), wxSize(800, 600));
    m_pane = new wxPanel(m_host, wxID_ANY, wxPoint(600, 0), wxSize(180, 500));
    m_listener = new NameListener(m_pane);
    auto frame = std::make_unique<FrameDouble>(m_pane);
    // The plain pointer is taken before the unique pointer is moved into the view, since frame is
    // null after that.
    m_frame = frame.get();
    m_view = new CViewEvidence(m_host, wxRect(0, 0, 600, 500), m_document.get(), std::move(frame));
    m_view->SetSize(0, 0, 600, 500);
    m_view->Show();
    evidence_view::PictureSaveWindows windows;
    // Both save doubles note which kind of save was asked for and the name offered, then return
    // false. The prefix "original" or "annotated" is what lets a test tell the two routes apart in
    // one list.
    windows.original = [this](const std::string&, ExportFileChoice& choice) {
      saved.push_back("original " + choice.name);
      return false;
    };
    windows.annotated = [this](CISImageEx&, const std::string&, ExportFileChoice& choice) {
      saved.push_back("annotated " + choice.name);
      return false;
    };
    m_view->SetSaveWindows(windows);
  }
  ~EvidenceViewTest() override
  {
    // Destroying a top-level window may be put off until events are handled, so events are
    // dispatched straight away. The view should go while the document still stands, and the base
    // class releases the document only after this body has run.
    m_host->Destroy();
    DispatchPendingEvents();
    SetClipboardServices(m_previousClipboard);
  }

  bool Take(UINT command)
  {
    wxCommandEvent event(wxEVT_MENU, static_cast<int>(command));
    return m_view->TakeCommand(event);
  }
  // The result has three states: enabled, disabled, or empty when the view does not take the
  // update at all. An empty optional equals neither true nor false, so comparing it with an
  // expected bool also fails for a command the view does not know.
  std::optional<bool> Enabled(UINT command)
  {
    wxUpdateUIEvent event(static_cast<int>(command));
    if (!m_view->TakeUpdate(event))
      return std::nullopt;
    return event.GetEnabled();
  }
  // The drawing window is asked first, so the view's page counts only while that window really
  // holds a drawing. Otherwise the result is null.
  kDrawing* DrawingWindowsPage() const
  {
    return m_view->DrawingWindow()->Qry_Drawing() != nullptr ? m_view->GetImageDrawing() : nullptr;
  }

  std::vector<BYTE> clipboardBytes;
  std::vector<std::string> saved;
  wxFrame* m_host = nullptr;
  wxPanel* m_pane = nullptr;
  NameListener* m_listener = nullptr;
  FrameDouble* m_frame = nullptr;
  CViewEvidence* m_view = nullptr;

private:
  ClipboardServices m_previousClipboard;
};

TEST_F(EvidenceViewTest, ItHoldsTheFormAboveTheDrawingWindowInItsOwnFont)
{
  ASSERT_NE(m_view->FormWindow(), nullptr);
  ASSERT_NE(m_view->DrawingWindow(), nullptr);
  EXPECT_EQ(m_view->FormWindow()->GetId(), CViewEvidence::kFormWindowId);
  EXPECT_EQ(m_view->DrawingWindow()->GetId(), CViewEvidence::kDrawingWindowId);
  EXPECT_EQ(m_view->GetFont().GetPointSize(), 8);
  EXPECT_EQ(m_view->GetLayoutDirection(), wxLayout_LeftToRight);
  EXPECT_EQ(m_view->Kind(), evidence_view::kNone);
}

TEST_F(EvidenceViewTest, APhotographShowsItsPageFormAndImageToolsAndOffersItsName)
{
  m_view->ShowAttachment(kPhoto);

  EXPECT_EQ(m_view->Kind(), evidence_view::kImagePage);
  // Pointers are compared rather than names, which proves that the window shows the casebook's own
  // page and not a copy.
  EXPECT_EQ(DrawingWindowsPage(), m_page);
  EXPECT_TRUE(m_view->DrawingWindow()->IsShown());
  EXPECT_EQ(m_page->Qry_ActiveLayerName(), "Image");
  EXPECT_EQ(m_view->FormWindow()->Qry_Drawing(), m_photoForm);
  EXPECT_EQ(m_photoForm->Qry_ActiveLayerName(), "Form Entry");
  kAttachmentToolsHostDlg* tools = m_view->ImageToolsHost();
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(tools->GetParent(), m_pane);
  EXPECT_TRUE(tools->IsShown());
  // The tools are expected to fill the pane's whole client area, not just to be visible somewhere
  // in it.
  EXPECT_EQ(tools->GetSize(), m_pane->GetClientSize());
  EXPECT_EQ(m_view->AttachmentToolsHost(), nullptr) << "made only when first needed";
  EXPECT_EQ(m_listener->names, std::vector<std::string>{"IMG_0001"});

  // The key shown already: no reload and no layout.
  m_view->FormWindow()->SetSize(0, 0, 10, 10);
  m_view->ShowAttachment(kPhoto);
  // The odd 10 x 10 size is a marker: a layout pass would have replaced it with the form's
  // computed rectangle. The name list staying at one entry shows in the same way that nothing was
  // offered again.
  EXPECT_EQ(m_view->FormWindow()->GetSize(), wxSize(10, 10));
  EXPECT_EQ(m_listener->names.size(), 1U);
}

TEST_F(EvidenceViewTest, APdfSwapsThePageAndImageToolsForTheAttachmentToolsAndBack)
{
  m_view->ShowAttachment(kPhoto);
  kAttachmentToolsHostDlg* imageTools = m_view->ImageToolsHost();
  ASSERT_NE(imageTools, nullptr);
  m_view->ShowAttachment(kPdf);

  EXPECT_EQ(m_view->Kind(), evidence_view::kPdf);
  EXPECT_FALSE(m_view->DrawingWindow()->IsShown());
  EXPECT_FALSE(imageTools->IsShown());
  ASSERT_NE(m_view->AttachmentToolsHost(), nullptr);
  EXPECT_TRUE(m_view->AttachmentToolsHost()->IsShown());
  // The name is empty because a PDF has no image page, although its form window does hold a
  // drawing.
  EXPECT_EQ(m_view->ImageDrawingName(), "");
  EXPECT_EQ(m_view->FormWindow()->Qry_Drawing()->GetName(), "Attachment Metadata");
  EXPECT_EQ(m_listener->names.back(), "report");

  // The pointer is kept across the switch to the photograph, so that the next check can tell a
  // hidden host from one that was made anew.
  kAttachmentToolsHostDlg* attachmentTools = m_view->AttachmentToolsHost();
  m_view->ShowAttachment(kPhoto);
  EXPECT_EQ(m_view->AttachmentToolsHost(), attachmentTools) << "the attachment tools are only hidden and shown";
  EXPECT_FALSE(attachmentTools->IsShown());
  ASSERT_NE(m_view->ImageToolsHost(), nullptr);
  EXPECT_TRUE(m_view->ImageToolsHost()->IsShown());
  EXPECT_TRUE(m_view->DrawingWindow()->IsShown());
  EXPECT_EQ(DrawingWindowsPage(), m_page);
}

TEST_F(EvidenceViewTest, TheImageToolsAreMadeAgainForEachPageTheDrawingWindowTakes)
{
  // PhotoWorkbook points m_page and m_photoForm at what it has just built, so from here on m_page
  // is the second photograph's page, not that of the one shown first.
  std::unique_ptr<CObject> second = PhotoWorkbook(8.5, 11);
  // PhotoWorkbook stamps the same key on each workbook it makes. Without a key of its own the
  // second photograph could not be told from the first.
  dynamic_cast<kWrkBk&>(*second).SetProperty(kGuid, "second-photo");
  kDrawing* secondPage = m_page;
  m_document->GetAttachments()->InsertTail(std::move(second));

  m_view->ShowAttachment(kPhoto);
  // A weak reference turns null when its window is destroyed, so it can be tested afterwards,
  // where a plain pointer would dangle. The test dispatches no events of its own before looking,
  // so the old tools have to be gone by the time ShowAttachment returns.
  const wxWeakRef<kAttachmentToolsHostDlg> first = m_view->ImageToolsHost();
  ASSERT_TRUE(first);
  // The same layer on another page: the tools follow the window's new drawing.
  m_view->ShowAttachment("second-photo");
  EXPECT_EQ(DrawingWindowsPage(), secondPage);
  EXPECT_FALSE(first) << "the tools over the page let go are gone";
  ASSERT_NE(m_view->ImageToolsHost(), nullptr);
  EXPECT_TRUE(m_view->ImageToolsHost()->IsShown());

  // Clearing lets the page go, and its tools with it.
  const wxWeakRef<kAttachmentToolsHostDlg> shown = m_view->ImageToolsHost();
  m_view->SendMessage(Messages::kViewLeaving, 0, 0);
  EXPECT_FALSE(shown);
  m_view->ShowAttachment(kPhoto);
  ASSERT_NE(m_view->ImageToolsHost(), nullptr);
  EXPECT_TRUE(m_view->ImageToolsHost()->IsShown());
}

TEST_F(EvidenceViewTest, WithoutAFrameOnlyTheKindIsTaken)
{
  // The view is a child of the host frame, which destroys it at the end, so the test does not
  // delete it.
  auto* bare = new CViewEvidence(m_host, wxRect(0, 0, 300, 200), m_document.get(), nullptr);
  bare->ShowAttachment(kPhoto);
  // The kind is worked out from the attachment even with no frame, while both windows stay empty
  // and no tools are made.
  EXPECT_EQ(bare->Kind(), evidence_view::kImagePage);
  EXPECT_EQ(bare->FormWindow()->Qry_Drawing(), nullptr);
  EXPECT_EQ(bare->DrawingWindow()->Qry_Drawing(), nullptr);
  EXPECT_EQ(bare->ImageToolsHost(), nullptr);
}

TEST_F(EvidenceViewTest, TheCommandsFollowTheKindAndTheClipboard)
{
  struct Case {
    const char* name;
    const char* key;
    UINT command;
    bool picture;
    bool enabled;
  } cases[] = {
      {"save original, photograph", kPhoto, Commands::kSaveOriginal, false, true},
      {"save modified, photograph", kPhoto, Commands::kSaveModified, false, true},
      {"open attachment, photograph", kPhoto, Commands::kOpenAttachment, false, false},
      {"save attachment, photograph", kPhoto, Commands::kSaveAttachment, false, false},
      {"save original, pdf", kPdf, Commands::kSaveOriginal, false, false},
      {"save modified, pdf", kPdf, Commands::kSaveModified, false, false},
      {"open attachment, pdf", kPdf, Commands::kOpenAttachment, false, true},
      {"save attachment, pdf", kPdf, Commands::kSaveAttachment, false, true},
      {"paste, empty clipboard", kPdf, Commands::kPasteAttachment, false, false},
      {"paste, picture on the clipboard", kPdf, Commands::kPasteAttachment, true, true},
      {"options", kPdf, Commands::kOptions, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_view->ShowAttachment(c.key);
    // A single byte is no valid bitmap, yet paste is expected to be enabled. The update looks only
    // for a block on the clipboard, and whether it can be decoded matters when the command itself
    // runs.
    clipboardBytes = c.picture ? std::vector<BYTE>{1} : std::vector<BYTE>{};
    // Each command here must be taken by the view even where it is disabled, because an update
    // left alone yields an empty optional and fails the comparison.
    EXPECT_EQ(Enabled(c.command), c.enabled);
  }
}

TEST_F(EvidenceViewTest, OptionsOpenForThePageShownElseForTheMetadataForm)
{
  // The module object's settings, which the options start from.
  ModuleHooks hooks;
  hooks.makeConfigMgr = [] { return std::make_unique<CConfigMgr>(); };
  CAppCommon app(hooks);
  std::vector<std::string> sheets;
  DrawingDialogs dialogs;
  dialogs.optionsSheet = [&](IDrawingWindow*, const std::string&, kDrawWndContext* on, kDrawing& of, UINT) {
    // The two windows are told apart by the address of their context. A sheet opened on some third
    // context would get no suffix and so fail the final comparison.
    const bool drawingWindow = on == &m_view->DrawingWindow()->Qry_Context();
    const bool formWindow = on == m_view->FormWindow()->Qry_Context();
    sheets.push_back(of.GetName() + (drawingWindow ? " in the drawing window"
                                     : formWindow  ? " in the form window"
                                                   : ""));
    return false;
  };
  const DrawingDialogs previous = SetDrawingDialogs(dialogs);
  m_view->ShowAttachment(kPhoto);
  EXPECT_TRUE(Take(Commands::kOptions));
  m_view->ShowAttachment(kPdf);
  EXPECT_TRUE(Take(Commands::kOptions));
  // The previous dialogs are put back before the function ends, since the replacement holds
  // references to local variables.
  SetDrawingDialogs(previous);
  EXPECT_EQ(sheets,
            (std::vector<std::string>{"IMG_0001 in the drawing window", "Attachment Metadata in the form window"}));
}

TEST_F(EvidenceViewTest, ClearingEmptiesBothWindowsSoTheSameKeyShowsAgain)
{
  m_view->ShowAttachment(kPhoto);
  // The command counts as handled although it does nothing, and the clearing that follows starts
  // from a photograph still on show.
  EXPECT_TRUE(Take(Commands::kEvidenceIgnored)) << "taken and ignored";
  m_view->SendMessage(Messages::kViewLeaving, 0, 0);
  // The key has to be emptied along with the windows. ShowAttachment does nothing for the key
  // already shown, so a key left behind would make the next call for the same photograph leave
  // both windows blank.
  EXPECT_EQ(m_view->AttachmentKey(), "");
  EXPECT_EQ(m_view->ImageDrawingName(), "");
  EXPECT_EQ(m_view->FormWindow()->Qry_Drawing(), nullptr);
  EXPECT_EQ(m_view->DrawingWindow()->Qry_Drawing(), nullptr);

  m_view->ShowAttachment(kPhoto);
  EXPECT_EQ(DrawingWindowsPage(), m_page);
}

TEST_F(EvidenceViewTest, SavingAnAttachmentAsAFileGoesToTheWrapperOfTheKeyShown)
{
  int prompts = 0;
  // The prompt double counts its calls and returns false, so the count tells whether saving got as
  // far as asking for a file name.
  const FilePrompter previousPrompter = SetFilePrompter([&prompts](const FilePromptRequest&, std::string&) {
    ++prompts;
    return false;
  });
  const IntSettingQuery previousDisplay = SetMessageDisplayQuery([] { return 1; });
  struct Case {
    const char* name;
    const char* key;
    bool command;
    int prompts;
  } cases[] = {
      {"the PDF's message", kPdf, false, 1},
      {"the PDF's command", kPdf, true, 1},
      {"the photograph wraps no file", kPhoto, false, 0},
      {"the photograph's command is disabled", kPhoto, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter is reset for each case, so that each expected number stands for that case alone.
    prompts = 0;
    m_view->ShowAttachment(c.key);
    // The command and the posted message are two ways to the same save. For the photograph the
    // command is still reported as taken, and only the absence of a prompt shows that nothing was
    // done.
    if (c.command)
      EXPECT_TRUE(Take(Commands::kSaveAttachment));
    else
      m_view->SendMessage(Messages::kSaveAttachmentFile, 0, 0);
    EXPECT_EQ(prompts, c.prompts);
  }
  SetMessageDisplayQuery(previousDisplay);
  SetFilePrompter(previousPrompter);
}

TEST_F(EvidenceViewTest, ThePhotographIsSavedAsTakenOrAnnotatedUnderItsPagesName)
{
  m_view->ShowAttachment(kPhoto);
  EXPECT_TRUE(Take(Commands::kSaveOriginal));
  EXPECT_TRUE(Take(Commands::kSaveModified));
  // The save-as tool's request reaches the window that shows the picture.
  MessageEvent request(Messages::kExportPicture, 1, 0);
  // The request goes to the drawing window rather than to the view, and has to end in the same
  // save of the original as the menu command.
  m_view->DrawingWindow()->GetEventHandler()->ProcessEvent(request);
  ASSERT_EQ(saved.size(), 3U);
  // rfind with position 0 matches only at the start of the text, so this is a prefix test that
  // allows for whatever follows the page's name, such as an extension.
  EXPECT_EQ(saved[0].rfind("original IMG_0001", 0), 0U) << saved[0];
  EXPECT_EQ(saved[1].rfind("annotated IMG_0001", 0), 0U) << saved[1];
  EXPECT_EQ(saved[2].rfind("original IMG_0001", 0), 0U) << saved[2];

  // A PDF has no photograph: the commands are taken and save nothing.
  m_view->ShowAttachment(kPdf);
  EXPECT_TRUE(Take(Commands::kSaveOriginal));
  EXPECT_EQ(saved.size(), 3U);
}

TEST_F(EvidenceViewTest, AClipboardPictureGoesToTheFrameAsATemporaryJpeg)
{
  // A 24-bit packed bitmap of 4 x 3 pixels: its header, then rows of 12 bytes.
  std::vector<BYTE> dib(40 + 3 * 12, 0x40);
  // The first three header fields are the header size, the width and the height, each stored as
  // four bytes with the lowest first. The value 40 becomes 28 00 00 00 in hexadecimal at offset 0,
  // width 4 starts at offset 4 and height 3 at offset 8.
  const std::uint32_t header[] = {40, 4, 3};
  for (int field = 0; field < 3; ++field)
    for (int i = 0; i < 4; ++i)
      dib[4 * field + i] = static_cast<BYTE>(header[field] >> (8 * i));
  // Offsets 12 and 13 hold the plane count of 1, and offset 14 the low byte of the 24 bits per
  // pixel. Four pixels of three bytes make rows of 12, already a multiple of four, so the rows
  // need no padding.
  dib[12] = 1;
  dib[13] = 0;
  dib[14] = 24;
  // Clears the rest of the header, from the high byte of the bit count to offset 39, which also
  // marks the pixels as uncompressed. Without this the 0x40 filler would stand in those fields.
  // The pixel bytes from offset 40 on keep it.
  std::fill(dib.begin() + 15, dib.begin() + 40, BYTE{0});

  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    std::size_t attached;
  } cases[] = {
      {"a picture", dib, 1},
      {"a damaged picture", std::vector<BYTE>(dib.begin(), dib.begin() + 40), 0},
      {"nothing", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_frame->attached.clear();
    clipboardBytes = c.bytes;
    // The command is taken in all three cases. A damaged picture is the header alone: it promises
    // three rows that are not there, so nothing may reach the frame.
    EXPECT_TRUE(Take(Commands::kPasteAttachment));
    ASSERT_EQ(m_frame->attached.size(), c.attached);
    if (c.attached == 0)
      continue;
    EXPECT_EQ(std::filesystem::path(m_frame->attached[0]).extension(), ".jpg");
    // The file was there when the frame received its path, and the next check finds it gone again.
    // A frame must therefore finish reading before AttachFile returns.
    EXPECT_TRUE(m_frame->existed);
    EXPECT_FALSE(std::filesystem::exists(m_frame->attached[0])) << "deleted once sent";
  }
}

// One layout to check: the client size, what is shown, the shape of the photograph's form, and the
// expected height and zoom commands. The form size has no effect while nothing is shown.
struct LayoutCase {
  const char* name;
  wxSize client;
  const char* key;  // null: nothing shown
  double formWidth;
  double formHeight;
  // For a 500 x 800 client and a 20 x 4 form the ratio is 5, so 500 / 5 + 6 = 106 lies between 80
  // and 400, and adding 5 gives 111. A letter form would need about 653, is held to 400 and ends
  // at 405. With no form a 200 x 2000 client gives 46, which is lifted to 200 and ends at 205.
  int formHeightPixels;
  std::vector<std::string> formCommands;
  std::vector<std::string> drawingCommands;
};

// These two strings are built at start-up and copied into the layout table further down. They have
// to stay above it, because objects in one source file are initialised in order of definition.
const std::string kWidth = std::to_string(Commands::kZoomToWidth);
const std::string kFit = std::to_string(Commands::kZoomToFit);

class EvidenceViewLayout : public EvidenceViewTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(EvidenceViewLayout, TheFormTakesItsShareAndTheDrawingWindowTheRest)
{
  const LayoutCase& c = GetParam();
  // The workbooks are rebuilt with the form of this case.
  Attach(c.formWidth, c.formHeight);
  m_view->SetSize(wxRect(wxPoint(0, 0), c.client));
  if (c.key)
    m_view->ShowAttachment(c.key);
  // Shrinks the form to one pixel, so the rectangle checked below can only come from the
  // LayoutChildren call and not from the layout that showing the attachment caused.
  m_view->FormWindow()->SetSize(0, 0, 1, 1);

  std::vector<std::string> log;
  // Both loggers pass commands on, so the windows still carry out the zooms that are being noted.
  CommandLog formLog(log, "form", false);
  CommandLog drawingLog(log, "drawing", false);
  m_view->FormWindow()->PushEventHandler(&formLog);
  m_view->DrawingWindow()->PushEventHandler(&drawingLog);
  m_view->LayoutChildren();
  // The loggers live on the stack, so they are taken off the windows before they go out of scope.
  // A window must not be left with a pushed handler that no longer exists.
  m_view->FormWindow()->PopEventHandler();
  m_view->DrawingWindow()->PopEventHandler();

  const wxSize client = m_view->GetClientSize();
  EXPECT_EQ(m_view->FormWindow()->GetRect(), wxRect(0, 0, client.x, c.formHeightPixels));
  // Comparing pointers is enough here, as the table stores the kPhoto pointer itself. The drawing
  // window's place is checked only for a photograph, the one case that shows it.
  if (c.key == kPhoto) {
    EXPECT_EQ(m_view->DrawingWindow()->GetRect(),
              wxRect(0, c.formHeightPixels, client.x, client.y - c.formHeightPixels));
  }
  std::vector<std::string> expected;
  for (const std::string& command : c.formCommands)
    expected.push_back("form " + command);
  for (const std::string& command : c.drawingCommands)
    expected.push_back("drawing " + command);
  // The order counts too: the form's commands come before the drawing window's, and zoom to width
  // comes before zoom to fit.
  EXPECT_EQ(log, expected);
}

// Heights: the width over the form's width-to-height ratio (a fifth without a form) plus 6, kept
// between a tenth and a half of the client height, plus 5.
const LayoutCase kLayouts[] = {
    {"NothingShownIsAFifthOfTheWidth", {500, 800}, nullptr, 8.5, 11, 500 / 5 + 6 + 5, {kFit}, {}},
    {"AFlatClientHoldsTheFormToHalf", {500, 100}, nullptr, 8.5, 11, 50 + 5, {kFit}, {}},
    {"ATallClientLiftsTheFormToATenth", {200, 2000}, nullptr, 8.5, 11, 200 + 5, {kFit}, {}},
    {"AWideFormOfAPhotographFollowsItsShape", {500, 800}, kPhoto, 20, 4, 500 / 5 + 6 + 5, {kWidth, kFit}, {kFit}},
    {"ALetterFormIsHeldToHalf", {500, 800}, kPhoto, 8.5, 11, 400 + 5, {kWidth, kFit}, {kFit}},
    {"APdfsFormIsNotZoomedToWidth", {500, 800}, kPdf, 8.5, 11, 400 + 5, {kFit}, {}},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(Sizes, EvidenceViewLayout, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST_F(EvidenceViewTest, CommandsReachTheFocusedFormFirstThenTheDrawingWindowAndTabIsSwallowed)
{
  m_view->ShowAttachment(kPhoto);
  m_host->Show();
  m_view->FormWindow()->SetFocus();
  // Focus may arrive only once events are handled, so the test dispatches until the form really
  // has it. Routing depends on the focused window, and going on too early would test the wrong
  // path.
  ASSERT_TRUE(DispatchUntil([this] { return wxWindow::FindFocus() == m_view->FormWindow(); }));

  // Sends one command through the view and returns which windows saw it, in order. The drawing
  // window's logger takes whatever it is offered, so its absence from the log means that it was
  // never asked.
  const auto route = [this](UINT command, bool formTakes) {
    std::vector<std::string> log;
    CommandLog formLog(log, "form", formTakes);
    CommandLog drawingLog(log, "drawing", true);
    m_view->FormWindow()->PushEventHandler(&formLog);
    m_view->DrawingWindow()->PushEventHandler(&drawingLog);
    EXPECT_TRUE(Take(command));
    m_view->FormWindow()->PopEventHandler();
    m_view->DrawingWindow()->PopEventHandler();
    return log;
  };
  const std::string ignored = std::to_string(Commands::kEvidenceIgnored);
  EXPECT_EQ(route(Commands::kZoomToFit, true), std::vector<std::string>{"form " + kFit}) << "the form first";
  EXPECT_EQ(route(Commands::kEvidenceIgnored, false), std::vector<std::string>{"form " + ignored})
      << "a command no window knows goes on to the view";
  m_view->DrawingWindow()->SetFocus();
  ASSERT_TRUE(DispatchUntil([this] { return wxWindow::FindFocus() == m_view->DrawingWindow(); }));
  EXPECT_EQ(route(Commands::kZoomToFit, true), std::vector<std::string>{"drawing " + kFit})
      << "the form only while it holds the focus";

  // Imitates a key press in the form. Propagation is set to the maximum so that an event the form
  // leaves alone climbs through its parents. The key counts as swallowed only if some handler
  // processed it without skipping.
  const auto hooked = [this](int key) {
    wxKeyEvent press(wxEVT_CHAR_HOOK);
    press.m_keyCode = key;
    press.SetEventObject(m_view->FormWindow());
    press.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    return m_view->FormWindow()->GetEventHandler()->ProcessEvent(press) && !press.GetSkipped();
  };
  EXPECT_TRUE(hooked(WXK_TAB)) << "Tab stops at the view";
  EXPECT_FALSE(hooked('A')) << "other keys go on";
}

TEST_F(EvidenceViewTest, PreviewOpensOnlyWithAPrinterElseTheMessageShows)
{
  m_strings.Set(5047, "Before you can print, you need to install a printer.");
  TempFolder jobs("quenda-evidence-preview");
  std::vector<std::string> shown;
  const MessageBoxSink previousSink = SetMessageBoxSink([&shown](const std::string& text, const std::string&, UINT) {
    shown.push_back(text);
    return IDOK;
  });
  const IntSettingQuery previousDisplay = SetMessageDisplayQuery([] { return 1; });
  // Counts the open preview frames, leaving out those already marked for deletion, which can stay
  // in the list of top-level windows for a while.
  const auto previews = [] {
    int count = 0;
    for (wxWindow* window : wxTopLevelWindows)
      count += dynamic_cast<wxPreviewFrame*>(window) != nullptr && !window->IsBeingDeleted() ? 1 : 0;
    return count;
  };
  m_view->ShowAttachment(kPhoto);

  // No printer installed.
  auto none = std::make_unique<FilePrinterBackend>(jobs.Path(), "");
  std::unique_ptr<PrinterBackend> previousBackend = SetPrinterBackend(std::move(none));
  m_view->OnFilePrintPreview();
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0].rfind("Before you can print", 0), 0U);
  EXPECT_EQ(previews(), 0);

  // A default printer: the casebook view's preview opens.
  auto printers = std::make_unique<FilePrinterBackend>(jobs.Path(), "Letter");
  printers->AddPrinter("Letter", PrinterPage{8.5, 11.0, 600});
  // The backend returned here is the one without printers and is dropped. The one to restore at
  // the end is still in previousBackend.
  SetPrinterBackend(std::move(printers));
  shown.clear();
  m_view->OnFilePrintPreview();
  // The count is taken while the preview is open and checked only after everything replaced has
  // been put back.
  const int opened = previews();
  // Closing, not destroying, lets the preview give the other windows back.
  for (wxWindow* window : wxTopLevelWindows)
    if (dynamic_cast<wxPreviewFrame*>(window) != nullptr)
      window->Close(true);
  // Lets the closed preview go while the printer backend it was opened with is still set.
  DispatchPendingEvents();
  SetPrinterBackend(std::move(previousBackend));
  SetMessageDisplayQuery(previousDisplay);
  SetMessageBoxSink(previousSink);
  EXPECT_EQ(shown, std::vector<std::string>{});
  EXPECT_EQ(opened, 1);
}

TEST_F(EvidenceViewTest, TheFirstUpdateShowsTheFirstAttachmentWhileTheViewIsTheFramesActiveOne)
{
  m_frame->active = false;
  m_view->OnUpdate(0);
  // An update that arrives while another view is active must load nothing, so the key stays empty
  // until the frame reports this view as active.
  EXPECT_EQ(m_view->AttachmentKey(), "");
  m_frame->active = true;
  m_view->OnUpdate(0);
  // The photograph is expected because the casebook fixture inserts it before the PDF.
  EXPECT_EQ(m_view->AttachmentKey(), kPhoto);
  m_view->ShowAttachment(kPdf);
  m_view->OnUpdate(0);
  EXPECT_EQ(m_view->AttachmentKey(), kPdf) << "an attachment shown stays";
}

TEST_F(EvidenceViewTest, ActivationEntersTheViewInTheFramesRecordAndHidesTheToolsWhenLeft)
{
  m_view->ShowAttachment(kPhoto);
  m_view->OnActivateView(true);
  EXPECT_EQ(m_frame->record.activeView, m_view);
  m_view->OnActivateView(false);
  EXPECT_EQ(m_frame->record.activeView, nullptr);
  // Leaving hides the tools but keeps them, since the page is still in the drawing window.
  // Activating the view again only has to show them.
  EXPECT_FALSE(m_view->ImageToolsHost()->IsShown());
  m_view->OnActivateView(true);
  EXPECT_TRUE(m_view->ImageToolsHost()->IsShown());

  // Another view's entry stays when this one is left.
  wxPanel other(m_host);
  m_frame->record.activeView = &other;
  m_view->OnActivateView(false);
  // On leaving, the view clears the record only if the entry is its own. Clearing it regardless
  // would wipe out a view that had been activated in the meantime.
  EXPECT_EQ(m_frame->record.activeView, &other);
}

TEST_F(EvidenceViewTest, TheFrameNavigatorsSelectionShowsItsAttachment)
{
  NavigatorDouble navigator;
  m_frame->navigator = &navigator;
  // The sender's own pointer is not the navigator: the frame's is read.
  wxPanel sender(m_host);
  // Sends the message with an unrelated panel as the sender. If the view treated that pointer as
  // the navigator instead of asking the frame, the keys expected below would not come out.
  const auto send = [&](WPARAM what) {
    m_view->SendMessage(Messages::kIconClick, what, reinterpret_cast<LPARAM>(&sender));
  };
  navigator.key = kPdf;
  send(CViewEvidence::kNavigatorSelected);
  EXPECT_EQ(m_view->AttachmentKey(), kPdf);
  navigator.key = kPhoto;
  send(CViewEvidence::kNavigatorActivated);
  EXPECT_EQ(m_view->AttachmentKey(), kPhoto);
  navigator.key = "";
  send(CViewEvidence::kNavigatorSelected);
  EXPECT_EQ(m_view->AttachmentKey(), kPhoto) << "no selection, nothing new";
  // The resources hold no context menu for the right click: nothing shows, nothing changes.
  send(CViewEvidence::kNavigatorRightClick);
  EXPECT_EQ(m_view->AttachmentKey(), kPhoto);
}

}  // namespace evidence_window_test
