// The rich-text view over a casebook form with a rich-text box and a frame that names the box: the
// editor's margins, loading the box, the caret flag, missing parts, the write-back on every way out
// (and before the commands that need the box up to date), page breaks, the text commands and their
// states, the options, activation, the missing printer, edits marking the casebook, the context menu.
#include "ui/views/CViewRichText.h"

#include "afx/MessageTarget.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/views/CPrintInfo.h"
#include "core/app/CAppCommon.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/globals/CConfigMgr.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/items/fiRichText.h"
#include "forms/startup/FormServices.h"
#include "geometry/figures/closed/cfRect.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterHelpers.h"
#include "richtext/RichTextConverter.h"
#include "richtext/RtfText.h"
#include "shapes/dc/EventDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/styles/ksText.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"
#include "ui/views/CTer.h"
#include "ui/views/RichTextMargins.h"
#include "wx/MessageEvent.h"
#include "wx/WxRuntime.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/dcmemory.h>
#include <wx/fdrepdlg.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/richtext/richtextbuffer.h>

namespace rich_text_view_test {
namespace {

// The number of the document property through which
// ActivationSetsArialAndTwelvePointsExceptForTheScriptLog gives the casebook its name; the font
// size the view sets on activation follows from that name.
constexpr WORD kPropZerurizName = 1;
// A page inch is 1440 logical units at a ratio of 1 on the forms' scale: a logical unit is a twip.
constexpr std::int32_t kInch = 1440;
// The tests count positions in the text this gives, "Once upon a time", a newline for \par, then
// "there was a scene.": 0 to 4 is "Once" and the first "a" stands at 10. Changing the words shifts
// the ranges expected by the cut, selection and find tests.
constexpr const char* kStory = R"({\rtf1\ansi Once upon a time\par there was a scene.})";

// What the drawing was asked to apply.
struct Sent {
  // Taken from the event's Qry_Attrib; a write-back is expected to carry "SETTEXT".
  std::string keyword;
  std::string rtf;
  // The event's integer1, in which a write-back passes the content count of the new text.
  std::int32_t count = 0;
  // Ids from the layer down to the shape, the same form as the view's ItemPath.
  std::vector<DWORD> path;
  // True when the event came with a context that yields an event DC, which is how the tests tell
  // an undoable change from a bare one.
  bool undoable = false;
};

// Stands in for the form's drawing and notes each attribute event before handing it to the real
// drawing. The box and the history therefore change as usual, and a test can compare what was
// asked with what came of it.
class RecordingForm : public kDrawing {
public:
  RecordingForm() : kDrawing("Incident", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 1.0, kInch)) {}
  int Exec_ShapeAttrib(event_shapeAttrib& event, const std::vector<DWORD>& path) override
  {
    // Noted before the base runs, so a request is on the list whatever the base answers.
    sent.push_back(
        {event.Qry_Attrib(), event.Qry_Value2(), event.integer1, path, Qry_EventDC(event.context) != nullptr});
    return kDrawing::Exec_ShapeAttrib(event, path);
  }
  // Grows until a test clears it; tests with several rounds clear it so that a count of one means
  // this round's write.
  std::vector<Sent> sent;
};

// What the view and its frame exchange, kept outside the fake because each view owns a fake of its
// own while the fixture needs one place to set the target and read the record.
struct FrameLog {
  NavTarget target;
  FormViewRecord record;
};

class FrameFake : public IRichTextFrame {
public:
  explicit FrameFake(FrameLog& log) : m_log(log) {}
  NavTarget Target() const override { return m_log.target; }
  // Hands out the shared record itself, not a copy: the view writes its activeView there and the
  // tests read it back from the log.
  FormViewRecord* ViewRecord() override { return &m_log.record; }

private:
  // A reference, so a target set after the view was made is still seen by the next update. The log
  // has to outlive the views.
  FrameLog& m_log;
};

// Notes the item's text at the moment the base's print, preview and PDF commands are routed.
class RoutedView : public CViewRichText {
public:
  RoutedView(wxWindow* parent, CCasebookDoc* document, std::unique_ptr<IRichTextFrame> frame, const kShape& item)
      : CViewRichText(parent, wxRect(0, 0, 600, 400), document, std::move(frame)), m_item(item)
  {}
  // The base is not called in these three, so nothing is printed; the box's raw RTF at this moment
  // shows whether the write-back came first.
  void OnFilePrint() override { routed.push_back("print: " + m_item.GetName()); }
  void OnFilePrintPreview() override { routed.push_back("preview: " + m_item.GetName()); }
  void OnFilePdfCreate() override { routed.push_back("pdf: " + m_item.GetName()); }
  std::vector<std::string> routed;

private:
  // The box in the drawing, not the editor's text. It must stay in place as long as the view does.
  const kShape& m_item;
};

// Builds a casebook with one form, one layer and one rich-text box, and keeps plain pointers to
// them for the tests. A test makes a view with MakeView, loads the box with Show, edits with Type,
// and then looks at the box, the form's list of events and the frame's log.
class RichTextViewTest : public ::testing::Test {
protected:
  RichTextViewTest()
  {
    RegisterShapeCmdKinds();
    InstallFormServices();
    // The advice expected by PreviewWithoutAPrinterShowsTheAdvice.
    strings.Set(CViewRichText::kNoPrinterString, "Before you can print, you need to install a printer.");
    // Two parts split by a newline; the find dialog is expected to take the second, "Find text",
    // as its title.
    strings.Set(Commands::kRichFindText, "Search for some text.\nFind text");
    auto workbook = std::make_unique<kWrkBk>();
    auto page = std::make_unique<RecordingForm>();
    // The view looks for the box on the layer of this name; a drawing without it counts as having
    // no item.
    kLayer* layer = page->Exec_AddLayer(CViewRichText::kFormEntryLayer);
    // One inch in from the left, half an inch down, four inches wide and two and a half high.
    auto box = std::make_unique<fiRichText>(cfRect(SRect(kInch, -kInch / 2, 5 * kInch, -3 * kInch)), "Story");
    box->Qry_Style().Exec_AddText(ksText());
    box->Exec_SetRichText(kStory, 33);
    // Taken before the move below, which leaves the unique pointer empty; the box itself stays at
    // the same address in the layer.
    item = box.get();
    layer->Exec_AddShape(std::move(box), false);
    formLayer = layer;
    // The cast holds because the page appended here was made as a RecordingForm a few lines above.
    form = static_cast<RecordingForm*>(workbook->Exec_AppendDrawing(std::move(page)));
    // Also fetched before ownership moves on, here into the document.
    formWorkbook = workbook.get();
    document = std::make_unique<CCasebookDoc>(std::move(workbook));
    // An MFC document with this flag set deletes itself when its last view goes. Here the
    // fixture's unique pointer owns it, and several tests destroy views and make new ones on the
    // same document.
    document->m_bAutoDelete = false;
    Target(item->Qry_Id(), form->Qry_Id());
    frame->Show();
  }
  // Runs before the members are destroyed, so the frame and its views can go while the document
  // and the log they refer to still exist. wxWidgets puts off deleting a top-level window, hence
  // the pending events are worked off here and not left to a later test.
  ~RichTextViewTest() override
  {
    frame->Destroy();
    DispatchPendingEvents();
  }

  // Sets what the next update will look for. The ids travel as decimal text, so 9999 becomes
  // "9999"; the two names stay the same even when the ids lead nowhere.
  void Target(DWORD itemId, DWORD drawingId)
  {
    log.target = NavTarget{kNavRichText, std::to_string(itemId), "Story", std::to_string(drawingId), "Incident"};
  }
  // The view belongs to its wx parent, so no test deletes it: it goes with the frame, or earlier
  // through Destroy in tests that make one per round. It has loaded nothing until Show is called.
  CViewRichText& MakeView()
  {
    auto* view = new CViewRichText(frame, wxRect(0, 0, 600, 400), document.get(), std::make_unique<FrameFake>(log));
    view->Show();
    return *view;
  }
  // Shows the target as the frame does: the view becomes the active one and is updated.
  void Show(CViewRichText& view)
  {
    view.OnActivateView(true);
    // The hint decides what an update does: this one loads the target's item, while kNavRichText
    // makes the view write its edits back.
    view.OnUpdate(kNavFormEntry);
  }
  // The user types at the end of the text.
  static void Type(CViewRichText& view, const std::string& text)
  {
    // WriteText inserts at the caret, which stands at the start after a load, so it is moved to
    // the end first.
    view.Editor()->SetInsertionPointEnd();
    view.Editor()->WriteText(text);
  }
  // Tells whether the view took the command, which is not the same as whether it did something:
  // save is left to others although the view writes the box back on its way.
  static bool Command(CViewRichText& view, UINT id)
  {
    wxCommandEvent event(wxEVT_MENU, static_cast<int>(id));
    return view.TakeCommand(event);
  }
  // Asks the view for a command's state as a menu would and returns the event holding the answer.
  // A command the view has no state for fails the test here, with its id.
  static wxUpdateUIEvent Update(CViewRichText& view, UINT id)
  {
    wxUpdateUIEvent event(static_cast<int>(id));
    EXPECT_TRUE(view.TakeUpdate(event)) << id;
    return event;
  }

  // Declared ahead of the other members, so it is destroyed after them; the page-break setting is
  // written while it is in force.
  TempProfile profile;
  FakeStringTable strings;
  FrameLog log;
  std::unique_ptr<CCasebookDoc> document;
  // This and the next three point into the workbook that the document owns; none of them may be
  // used once the document is gone.
  RecordingForm* form = nullptr;
  kWrkBk* formWorkbook = nullptr;
  kLayer* formLayer = nullptr;
  fiRichText* item = nullptr;
  // Made before the constructor's body runs and ended by Destroy in the destructor, not by delete,
  // as wxWidgets asks for top-level windows.
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "rich text", wxPoint(0, 0), wxSize(800, 600));
};

TEST(RichTextMarginsTest, TheItemsAreaAndTheEditorsMarginsFollowThePage)
{
  // At 1440 units to the inch the numbers pass through unchanged, so the area expected next
  // differs from the rectangle in the sign of its vertical values and in their order: left, right,
  // top, bottom.
  const kDgmScale scale(kDgmScale::kPageInch, kDgmScale::kFoot, 1.0, kInch);
  EXPECT_EQ(ItemAreaInTwips(SRect(1440, -720, 7200, -4320), scale), (TwipsArea{1440, 7200, 720, 4320}))
      << "world y up becomes page y down";
  // The right and bottom margins are what the page leaves beyond the item: 12240 - 7200 = 5040 and
  // 15840 - 4320 = 11520. An edge off the page would give a negative margin, such as 12240 -
  // 20000, and is held at 0.
  const struct {
    const char* name;
    TwipsArea item;
    std::int32_t width;
    std::int32_t height;
    RichTextMargins margins;
  } cases[] = {
      {"inside the page", {1440, 7200, 720, 4320}, 12240, 15840, {1440, 5040, 720, 11520}},
      {"at the page's edges", {0, 12240, 0, 15840}, 12240, 15840, {0, 0, 0, 0}},
      {"wider than the page", {1440, 20000, 720, 4320}, 12240, 15840, {1440, 0, 720, 11520}},
      {"left of the page", {-500, 7200, -100, 4320}, 12240, 15840, {0, 5040, 0, 11520}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EditorMargins(c.item, c.width, c.height), c.margins) << c.name;
  // A twip is 1/1440 inch, so pixels are twips * dpi / 1440: 1520 * 96 / 1440 = 101.33. The way
  // back is 600 * 1440 / 96 = 9000.
  EXPECT_EQ(TwipsToPixels(1440, 96), 96);
  EXPECT_EQ(TwipsToPixels(1520, 96), 101) << "101.33 rounds down";
  EXPECT_EQ(PixelsToTwips(600, 96), 9000);
}

TEST_F(RichTextViewTest, TheTargetsItemLoadsWithItsPathItsTextAndTheWidthOfItsTextArea)
{
  CViewRichText& view = MakeView();
  // Cleared before the view is shown, so that the later check sees what the loading did and not
  // what building the form left behind.
  document->SetModifiedFlag(false);
  Show(view);
  EXPECT_EQ(log.record.activeView, &view);
  EXPECT_EQ(view.ItemName(), "Story");
  EXPECT_EQ(view.ItemId(), item->Qry_Id());
  EXPECT_EQ(view.ItemDrawingId(), form->Qry_Id());
  // The layer's id comes first, then the box's: the path by which a write-back addresses the box
  // in its drawing.
  EXPECT_EQ(view.ItemPath(), (std::vector<DWORD>{formLayer->Qry_Id(), item->Qry_Id()}));
  EXPECT_EQ(view.Editor()->GetRtfText(), "Once upon a time\nthere was a scene.");
  EXPECT_FALSE(view.Editor()->IsModified());
  EXPECT_FALSE(document->IsModified()) << "loading is no edit";

  // The text area lies 4 points (80 twips) inside the box, above a strip of 240 twips.
  const RichTextMargins& margins = view.Margins();
  EXPECT_EQ(margins.left, kInch + 80);
  EXPECT_EQ(margins.top, kInch / 2 + 80);
  // Asked of the editor, since the pixel values depend on the screen the test runs on.
  const int dpi = view.Editor()->GetDPI().x;
  const wxSize client = view.Editor()->GetClientSize();
  // The editor's own width plays the page here. The text area ends at 7200 - 80 = 7120 twips, so
  // 600 pixels at 96 dpi, or 9000 twips, would leave 1880; a narrower window leaves 0.
  EXPECT_EQ(margins.right, std::max(0, PixelsToTwips(client.x, dpi) - (5 * kInch - 80)));
  // The lower edge lies at 4320 - 80 - 240 = 4000 twips, the strip being taken off as well as the
  // inset.
  EXPECT_EQ(margins.bottom, std::max(0, PixelsToTwips(client.y, dpi) - (3 * kInch - 80 - 240)));
  // The buffer counts in pixels, so the 1520 twips arrive there as 101 at 96 dpi.
  EXPECT_EQ(view.Editor()->GetBuffer().GetLeftMargin(), TwipsToPixels(kInch + 80, dpi));
  EXPECT_EQ(view.Editor()->GetBuffer().GetRightMargin(), TwipsToPixels(margins.right, dpi));
}

TEST_F(RichTextViewTest, TheCaretFlagPutsTheCaretAtTheEndOnceAndIsCleared)
{
  CViewRichText& view = MakeView();
  item->SetFlag(1, fiRichText::kCaretToEnd, true);
  Show(view);
  EXPECT_EQ(view.Editor()->GetInsertionPoint(), view.Editor()->GetLastPosition());
  // Loading uses the flag up. Left set, it would send the caret to the end again at the second
  // Show below.
  EXPECT_EQ(item->Qry_Flag(1, fiRichText::kCaretToEnd), 0u);
  Show(view);
  EXPECT_EQ(view.Editor()->GetInsertionPoint(), 0) << "without the flag the caret starts at the start";
}

TEST_F(RichTextViewTest, AMissingDrawingLayerOrItemLeavesTheEditorEmptyAndWritesNothingBack)
{
  // A plain drawing without layers, so the search for the form entry layer has nothing to find.
  auto bare = std::make_unique<kDrawing>("Bare", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 1.0, kInch));
  const DWORD bareId = formWorkbook->Exec_AppendDrawing(std::move(bare))->Qry_Id();
  const struct {
    const char* name;
    DWORD itemId;
    DWORD drawingId;
  } cases[] = {
      {"no such drawing", item->Qry_Id(), 9999},
      {"no form entry layer", item->Qry_Id(), bareId},
      {"no such item", 9999, form->Qry_Id()},
  };
  // One view serves all three rounds, so from the second on the failed load must also clear away
  // the "typed" of the round before.
  CViewRichText& view = MakeView();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Target(c.itemId, c.drawingId);
    Show(view);
    EXPECT_EQ(view.Editor()->GetRtfText(), "");
    EXPECT_TRUE(view.ItemPath().empty());
    // The editor can still be typed in without an item; with an empty path there is no box to
    // address, so the edit stays out of the drawing.
    Type(view, "typed");
    view.WriteBack();
    EXPECT_TRUE(form->sent.empty());
  }
}

TEST_F(RichTextViewTest, EveryWayOutWritesTheEditedTextBackAsOneUndoableSetText)
{
  // Each trigger is run twice: the first must write once, the second must find nothing left to
  // write.
  const struct {
    const char* name;
    std::function<void(CViewRichText&)> trigger;
  } cases[] = {
      {"another view took over (hint 32)", [](CViewRichText& v) { v.OnUpdate(kNavRichText); }},
      {"the casebook is about to be saved (1836)",
       [](CViewRichText& v) { v.SendMessage(Messages::kBeforeSave, 0, 0); }},
      {"1836 posted",
       [](CViewRichText& v) {
         MessageEvent event(Messages::kBeforeSave, 0, 0);
         v.GetEventHandler()->ProcessEvent(event);
       }},
      {"printing is prepared",
       [](CViewRichText& v) {
         CPrintInfo info;
         v.OnPreparePrinting(&info);
       }},
      {"the frame closes the item (1746)", [](CViewRichText& v) { v.SendMessage(Messages::kViewLeaving, 0, 0); }},
  };
  // Messages are off and the printer backend has no printer, so preparing to print can put up no
  // box that would hold the test.
  const IntSettingQuery display = SetMessageDisplayQuery([] { return 0; });
  TempFolder jobs;
  std::unique_ptr<PrinterBackend> printers = SetPrinterBackend(std::make_unique<FilePrinterBackend>(jobs.Path(), ""));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The round before left " The end." in the box; starting again from the story keeps the
    // expected text the same for every trigger.
    item->Exec_SetRichText(kStory, 33);
    form->sent.clear();
    // The history keeps growing from round to round, so the step is counted against this starting
    // value.
    const int steps = form->Qry_History().Qry_Count();
    CViewRichText& view = MakeView();
    Show(view);
    Type(view, " The end.");
    c.trigger(view);
    // Fatal, because front() on an empty list below would be undefined.
    ASSERT_EQ(form->sent.size(), 1u);
    const Sent& sent = form->sent.front();
    EXPECT_EQ(sent.keyword, "SETTEXT");
    EXPECT_EQ(sent.path, (std::vector<DWORD>{formLayer->Qry_Id(), item->Qry_Id()}));
    EXPECT_TRUE(sent.undoable);
    // The RTF is compared by the text it yields, as the markup written by the editor need not
    // match the markup that was loaded.
    richtext::RichTextConverter engine;
    engine.Load(sent.rtf);
    EXPECT_EQ(engine.PlainText(), "Once upon a time\nthere was a scene. The end.");
    EXPECT_EQ(sent.count, engine.ContentCount()) << "the engine's count, passed on";
    EXPECT_EQ(item->GetName(), sent.rtf) << "the box holds the text";
    EXPECT_EQ(item->Qry_PropertyInt(fiRichText::kPropContentCount), sent.count);
    EXPECT_EQ(form->Qry_History().Qry_Count(), steps + 1) << "one step of the drawing's history";
    c.trigger(view);
    EXPECT_EQ(form->sent.size(), 1u) << "nothing new to write";
    view.Destroy();
  }
  // The backend and the message query are shared by the whole program, so the former ones go back
  // for later tests.
  SetPrinterBackend(std::move(printers));
  SetMessageDisplayQuery(display);
}

TEST_F(RichTextViewTest, ClosingTheItemLetsItGoAndEmptiesTheEditor)
{
  CViewRichText& view = MakeView();
  Show(view);
  // No edit came before this, so closing has nothing to write; it just drops the item.
  view.SendMessage(Messages::kViewLeaving, 0, 0);
  EXPECT_EQ(view.ItemName(), "");
  EXPECT_EQ(view.ItemId(), 0u);
  EXPECT_EQ(view.ItemDrawingId(), 0u);
  EXPECT_TRUE(view.ItemPath().empty());
  EXPECT_EQ(view.Editor()->GetRtfText(), "");
  EXPECT_TRUE(form->sent.empty()) << "an unedited text is the box's own";
  // Compared to the letter: a needless round trip through the editor would rewrite the markup and
  // could lose parts of it.
  EXPECT_EQ(item->GetName(), kStory) << "the box keeps what the editor cannot hold";
}

// Starts each round with "old" in the box and "new" in the editor, so whichever text is found
// afterwards tells whether the write-back ran. For the three routed commands it also shows that it
// ran before the routing.
TEST_F(RichTextViewTest, TheCommandsThatNeedTheBoxUpToDateWriteItBackBeforeTheyAreRouted)
{
  const struct {
    const char* name;
    UINT id;
    // False for save, save as and the exports: the view writes the box back but leaves the command
    // itself to the next handler.
    bool taken;
    std::vector<std::string> routed;
  } cases[] = {
      {"print", Commands::kFilePrint, true, {"print: new"}},
      {"print preview", Commands::kFilePrintPreview, true, {"preview: new"}},
      {"create PDF", Commands::kCreatePdf, true, {"pdf: new"}},
      {"save", Commands::kFileSave, false, {}},
      {"save as", Commands::kFileSaveAs, false, {}},
      {"first custom export", Commands::kFirstCustomExport, false, {}},
      {"last custom export", Commands::kLastCustomExport, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    item->Exec_SetRichText("{\\rtf1 old}", 3);
    auto* view = new RoutedView(frame, document.get(), std::make_unique<FrameFake>(log), *item);
    Show(*view);
    view->Editor()->SetValue("new");
    // Set by hand, because text put in by the program does not count as the user's edit, and an
    // unedited text is not written back.
    view->Editor()->MarkDirty();
    EXPECT_EQ(Command(*view, c.id), c.taken);
    richtext::RichTextConverter engine;
    engine.Load(item->GetName());
    EXPECT_EQ(engine.PlainText(), "new");
    std::vector<std::string> routed;
    // Each entry is a label and raw RTF. The cut comes after the first ": ", at 7 for "print: ",
    // and the rest is reduced to its text, so "print: {\rtf1 ...}" becomes "print: new".
    for (const std::string& entry : view->routed) {
      engine.Load(entry.substr(entry.find(": ") + 2));
      routed.push_back(entry.substr(0, entry.find(": ") + 2) + engine.PlainText());
    }
    EXPECT_EQ(routed, c.routed);
    view->Destroy();
  }

  // The presentation asks for its file with the box already written.
  std::vector<std::string> prompted;
  // Answering false cancels the prompt, so no presentation is written. The function holds
  // references to locals of this test and is therefore taken out again before they go.
  const FilePrompter previous = SetFilePrompter([&](const FilePromptRequest&, std::string&) {
    richtext::RichTextConverter engine;
    engine.Load(item->GetName());
    prompted.push_back(engine.PlainText());
    return false;
  });
  item->Exec_SetRichText("{\\rtf1 old}", 3);
  CViewRichText& view = MakeView();
  Show(view);
  view.Editor()->SetValue("shown");
  view.Editor()->MarkDirty();
  EXPECT_TRUE(Command(view, Commands::kCreatePresentation));
  SetFilePrompter(previous);
  EXPECT_EQ(prompted, std::vector<std::string>{"shown"});
}

TEST_F(RichTextViewTest, AManualPageBreakComesBackAsAParagraphMarkUnlessPageBreaksAreAllowed)
{
  const struct {
    const char* name;
    int allow;
    bool pageBreak;
  } cases[] = {{"not allowed", 0, false}, {"allowed", 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written before the view is made and the box loaded, so the setting holds for the whole way
    // in and back out.
    IniWriteInt("RichText", "AllowPageBreaks", c.allow);
    item->Exec_SetRichText(R"({\rtf1 one\page two})", 7);
    CViewRichText& view = MakeView();
    Show(view);
    // Without an edit WriteBack would leave the box alone, and its old \page would be read back in
    // both cases.
    Type(view, "!");
    view.WriteBack();
    // Read from the runs, since their raw text tells a page break (\f) from a paragraph mark (\n).
    const richtext::RichDocument back = richtext::ReadRtfDocument(item->GetName());
    std::string raw;
    for (const richtext::RichRun& run : back.Runs())
      raw += run.text;
    EXPECT_EQ(raw, c.pageBreak ? "one\ftwo!" : "one\ntwo!");
    view.Destroy();
  }
}

TEST_F(RichTextViewTest, EditCommandsAreEnabledExactlyWhenTheEditorCanDoThem)
{
  CViewRichText& view = MakeView();
  Show(view);
  CTerEx& editor = *view.Editor();
  editor.SetSelection(0, 0);
  EXPECT_FALSE(Update(view, Commands::kEditCopy).GetEnabled()) << "nothing selected";
  EXPECT_FALSE(Update(view, Commands::kEditCut).GetEnabled());
  // Loading the box must not count as a step to undo, or the user could undo the text away.
  EXPECT_FALSE(Update(view, Commands::kEditUndo).GetEnabled()) << "nothing done yet";
  // Selects "Once"; after the cut the text begins with the blank that followed it.
  editor.SetSelection(0, 4);
  EXPECT_TRUE(Update(view, Commands::kEditCopy).GetEnabled());
  EXPECT_TRUE(Update(view, Commands::kEditCut).GetEnabled());
  EXPECT_TRUE(Command(view, Commands::kEditCut));
  EXPECT_EQ(editor.GetRtfText(), " upon a time\nthere was a scene.");
  EXPECT_TRUE(Update(view, Commands::kEditUndo).GetEnabled());
  EXPECT_FALSE(Update(view, Commands::kEditRedo).GetEnabled());
  EXPECT_TRUE(Command(view, Commands::kEditUndo));
  EXPECT_EQ(editor.GetRtfText(), "Once upon a time\nthere was a scene.");
  EXPECT_TRUE(Update(view, Commands::kEditRedo).GetEnabled());
  EXPECT_TRUE(Command(view, Commands::kEditRedo));
  EXPECT_EQ(editor.GetRtfText(), " upon a time\nthere was a scene.");
  // What the clipboard offers is up to the system, so the state is held against the editor's own
  // answer and not a fixed one.
  EXPECT_EQ(Update(view, Commands::kEditPaste).GetEnabled(), editor.CanPaste());

  EXPECT_TRUE(Command(view, Commands::kEditSelectAll));
  EXPECT_EQ(editor.GetSelectionRange(), wxRichTextRange(0, editor.GetLastPosition()));
  for (const UINT id : {Commands::kRichIndentMore, Commands::kRichIndentLess})
    EXPECT_TRUE(Update(view, id).GetEnabled()) << id;
  EXPECT_TRUE(Command(view, Commands::kRichShowMarks)) << "taken";
}

// The middles of the runs of touching columns in which the marks' colour shows between two rows:
// pixels bluer than they are red, as the colour's smoothed edges on white are and black text is not.
std::vector<int> MarksBetween(const wxImage& image, int top, int bottom)
{
  // Scans column by column: a column is marked if one pixel in its rows is, and touching marked
  // columns form one run, reported by its middle.
  std::vector<int> middles;
  // -1 means that no run is open.
  int start = -1;
  // Goes one column past the image, where nothing is marked, so that a run reaching the right edge
  // is closed too; the test of x in the inner loop keeps that column from being read.
  for (int x = 0; x <= image.GetWidth(); ++x) {
    bool marked = false;
    for (int y = std::max(top, 0); x < image.GetWidth() && y < std::min(bottom, image.GetHeight()) && !marked; ++y)
      marked = image.GetBlue(x, y) - image.GetRed(x, y) >= 40;
    if (marked && start < 0)
      start = x;
    // x is already one past the run: columns 10 to 13 close at x = 14 and give (10 + 14 - 1) / 2 =
    // 11.
    if (!marked && start >= 0) {
      middles.push_back((start + x - 1) / 2);
      start = -1;
    }
  }
  return middles;
}

TEST_F(RichTextViewTest, ShowHideMarksShowsTheParagraphMarksTabsBlanksAndLineBreaksOverTheText)
{
  CViewRichText& view = MakeView();
  Show(view);
  CTerEx& editor = *view.Editor();
  editor.SetRtfText(R"({\rtf1 ab\tab cd ef\line gh\par next})");
  // The lines and their positions, which marksOfLines reads, come from the layout.
  editor.LayoutContent();
  // What the editor draws over its text, on a white page, for each of its lines.
  const auto marksOfLines = [&] {
    // The inner block ends the memory DC before the bitmap is converted, since a bitmap should not
    // be read while a DC still has it selected.
    wxBitmap bitmap(editor.GetClientSize(), 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      // Paints the marks without the text, so what is found on the white page comes from them.
      editor.PaintAboveContent(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    std::vector<std::vector<int>> lines;
    // The buffer's children are paragraphs, each with its laid-out lines. The \line splits the
    // first paragraph in two, which makes three lines with "next".
    for (const wxRichTextObject* object : editor.GetBuffer().GetChildren())
      for (const wxRichTextLine* line : dynamic_cast<const wxRichTextParagraph*>(object)->GetLines())
        lines.push_back(
            MarksBetween(image, line->GetAbsolutePosition().y, line->GetAbsolutePosition().y + line->GetSize().y));
    return lines;
  };
  // MarksBetween asks for a difference of 40; the full colour must lie well above that so that
  // thin, smoothed strokes still reach it.
  ASSERT_GE(CTer::MarksColour().Blue() - CTer::MarksColour().Red(), 100) << "the marks are found by their blue";
  ASSERT_EQ(marksOfLines(), (std::vector<std::vector<int>>{{}, {}, {}})) << "hidden at first";

  ASSERT_TRUE(Command(view, Commands::kRichShowMarks));
  EXPECT_TRUE(editor.MarksShown());
  const std::vector<std::vector<int>> shown = marksOfLines();
  // Fatal, as the lines are indexed from 0 to 2 below.
  ASSERT_EQ(shown.size(), 3u);
  // The first line: the tab's arrow, the blank's dot and the line break's sign, in that order.
  const auto describe = [&] {
    std::string text;
    for (const std::vector<int>& line : shown) {
      for (const int x : line)
        text += std::to_string(x) + " ";
      text += "| ";
    }
    return text;
  };
  ASSERT_EQ(shown[0].size(), 3u) << "tab, blank, line break: " << describe();
  EXPECT_LT(shown[0][0], shown[0][1]);
  EXPECT_LT(shown[0][1], shown[0][2]);
  EXPECT_EQ(shown[1].size(), 1u) << "the paragraph's mark after gh";
  EXPECT_EQ(shown[2].size(), 1u) << "the last paragraph's mark after next";
  // Shows that the mark follows its text and does not sit at a fixed column.
  EXPECT_GT(shown[2][0], shown[1][0]) << "next is longer than gh";

  ASSERT_TRUE(Command(view, Commands::kRichShowMarks));
  EXPECT_FALSE(editor.MarksShown());
  EXPECT_EQ(marksOfLines(), (std::vector<std::vector<int>>{{}, {}, {}})) << "hidden again";
}

TEST_F(RichTextViewTest, FormatCommandsApplyToTheSelectionAndAreCheckedByItsState)
{
  CViewRichText& view = MakeView();
  Show(view);
  CTerEx& editor = *view.Editor();
  const struct {
    const char* name;
    UINT id;
  } toggles[] = {{"bold", Commands::kTextBold},
                 {"italic", Commands::kTextItalic},
                 {"underline", Commands::kTextUnderline},
                 {"numbered list", Commands::kRichNumberedList},
                 {"bulleted list", Commands::kRichBulletedList}};
  for (const auto& t : toggles) {
    SCOPED_TRACE(t.name);
    // The state is that of the current selection, so the same range is selected again before each
    // command and each look.
    editor.SetSelection(0, 4);
    EXPECT_FALSE(Update(view, t.id).GetChecked());
    EXPECT_TRUE(Command(view, t.id));
    editor.SetSelection(0, 4);
    EXPECT_TRUE(Update(view, t.id).GetChecked());
    EXPECT_TRUE(Command(view, t.id));
    editor.SetSelection(0, 4);
    EXPECT_FALSE(Update(view, t.id).GetChecked()) << "the second time takes it off";
  }
  // The four exclude one another: after each command its own item must be checked and the other
  // three not.
  const UINT alignments[] = {Commands::kRichAlignLeft, Commands::kRichAlignCenter, Commands::kRichAlignRight,
                             Commands::kRichJustify};
  for (const UINT chosen : alignments) {
    editor.SetSelection(0, 4);
    EXPECT_TRUE(Command(view, chosen));
    editor.SetSelection(0, 4);
    for (const UINT id : alignments)
      EXPECT_EQ(Update(view, id).GetChecked(), id == chosen) << chosen << " " << id;
  }
  editor.SetSelection(0, 4);
  // Two steps in and one out leave one step, which shows that less takes off as much as more adds.
  EXPECT_TRUE(Command(view, Commands::kRichIndentMore));
  EXPECT_TRUE(Command(view, Commands::kRichIndentMore));
  EXPECT_TRUE(Command(view, Commands::kRichIndentLess));
  wxRichTextAttr attr;
  editor.GetStyle(0, attr);
  EXPECT_EQ(attr.GetLeftIndent(), CViewRichText::kIndentStep);
  EXPECT_TRUE(editor.IsModified());
}

TEST_F(RichTextViewTest, OptionsOpenForTheItemsDrawingInTheViewsContext)
{
  // The module object's settings, which the options start from.
  ModuleHooks hooks;
  // The application gets its settings object from this hook, so the hook is set before the
  // application is made.
  hooks.makeConfigMgr = [] { return std::make_unique<CConfigMgr>(); };
  CAppCommon app(hooks);
  app.GetConfigMgr()->GetSettings()->ApplySettingsSnapshot({{"Visual.Grid", "1"}});
  CViewRichText& view = MakeView();
  Show(view);
  std::vector<std::string> sheets;
  DrawingDialogs dialogs;
  // Replaces the options sheet: it notes the drawing's name, adds " in the view" if context and
  // parent window are the view's, and returns false without opening a window.
  dialogs.optionsSheet = [&](IDrawingWindow* parent, const std::string&, kDrawWndContext* on, kDrawing& of, UINT) {
    sheets.push_back(of.GetName() + (on == &view.Context() && parent == on->Qry_Window() ? " in the view" : ""));
    return false;
  };
  const DrawingDialogs previous = SetDrawingDialogs(dialogs);
  EXPECT_TRUE(Command(view, Commands::kOptions));
  // Put back before the list of sheets, which the function refers to, goes out of scope.
  SetDrawingDialogs(previous);
  EXPECT_EQ(sheets, std::vector<std::string>{"Incident in the view"});
}

// The default style starts at 31 points, a size activation does not set, so a 31 afterwards means
// the size was left alone. The casebook ends at 12 and the script log keeps its 31, while both get
// Arial.
TEST_F(RichTextViewTest, ActivationSetsArialAndTwelvePointsExceptForTheScriptLog)
{
  const struct {
    const char* name;
    const char* zeruriz;
    int size;
  } cases[] = {{"a casebook", "crash.brfs", 12}, {"the script log", "ScriptLog.brfs", 31}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    document->SetDocProperty(kPropZerurizName, c.zeruriz);
    CViewRichText& view = MakeView();
    wxRichTextAttr before;
    before.SetFontPointSize(31);
    view.Editor()->SetDefaultStyle(before);
    view.OnActivateView(true);
    EXPECT_EQ(view.Editor()->GetDefaultStyleEx().GetFontFaceName(), "Arial");
    EXPECT_EQ(view.Editor()->GetDefaultStyleEx().GetFontSize(), c.size);
    EXPECT_EQ(log.record.activeView, &view);
    // Leaving takes the view out of the frame's record again, so the record does not go on
    // pointing to a view that is then destroyed.
    view.OnActivateView(false);
    EXPECT_EQ(log.record.activeView, nullptr);
    view.Destroy();
  }
}

TEST_F(RichTextViewTest, PreviewWithoutAPrinterShowsTheAdvice)
{
  TempFolder jobs;
  std::unique_ptr<PrinterBackend> printers = SetPrinterBackend(std::make_unique<FilePrinterBackend>(jobs.Path(), ""));
  // The query decides whether messages are shown: 1 here, 0 in the second half, where the same
  // preview must stay silent.
  const IntSettingQuery display = SetMessageDisplayQuery([] { return 1; });
  CViewRichText& view = MakeView();
  {
    // A recorder for each half, so the second starts with an empty list.
    MessageBoxRecorder messages;
    view.OnFilePrintPreview();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Before you can print, you need to install a printer."});
  }
  SetMessageDisplayQuery([] { return 0; });
  {
    MessageBoxRecorder messages;
    view.OnFilePrintPreview();
    EXPECT_TRUE(messages.Texts().empty()) << "messages off";
  }
  SetMessageDisplayQuery(display);
  SetPrinterBackend(std::move(printers));
}

TEST_F(RichTextViewTest, FindOpensItsDialogOnceAndSelectsTheNextMatchRoundTheEnd)
{
  CViewRichText& view = MakeView();
  Show(view);
  EXPECT_TRUE(Command(view, Commands::kRichFindText));
  EXPECT_TRUE(Command(view, Commands::kRichFindText));
  int dialogs = 0;
  // The list holds the top-level windows of the whole program; the test of the parent leaves out
  // dialogs that do not belong to this frame.
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxFindReplaceDialog*>(window);
        dialog != nullptr && wxGetTopLevelParent(dialog->GetParent()) == frame)
    {
      ++dialogs;
      EXPECT_EQ(dialog->GetTitle(), "Find text");
    }
  EXPECT_EQ(dialogs, 1);
  // An equal start and end stands for no match. "A" finds the small "a" at 10, finds nothing once
  // case counts, and "once" from position 5 has to go round the end to reach 0 to 4.
  const struct {
    const char* name;
    const char* what;
    int flags;
    long caret;
    wxRichTextRange selected;
  } cases[] = {
      {"down from the caret", "A", wxFR_DOWN, 0, wxRichTextRange(10, 11)},
      {"letter case matters when asked", "A", wxFR_DOWN | wxFR_MATCHCASE, 0, wxRichTextRange(0, 0)},
      {"round the end", "once", wxFR_DOWN, 5, wxRichTextRange(0, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view.Editor()->SetSelection(c.caret, c.caret);
    // Sent straight to the view in place of a press in the dialog, which lets each case choose its
    // text and flags.
    wxFindDialogEvent find(wxEVT_FIND, wxID_ANY);
    find.SetFindString(c.what);
    find.SetFlags(c.flags);
    view.GetEventHandler()->ProcessEvent(find);
    const wxRichTextRange selection = view.Editor()->GetSelectionRange();
    if (c.selected.GetStart() == c.selected.GetEnd())
      EXPECT_FALSE(view.Editor()->HasSelection());
    else
      EXPECT_EQ(selection, c.selected);
  }
}

TEST_F(RichTextViewTest, EditsMarkTheCasebookModified)
{
  CViewRichText& view = MakeView();
  Show(view);
  // Cleared after the load, so only the typing can set it again; the casebook must be marked at
  // the edit itself, without waiting for the write-back.
  document->SetModifiedFlag(false);
  Type(view, "x");
  EXPECT_TRUE(document->IsModified());
}

TEST_F(RichTextViewTest, TheContextMenuOffersCutCopyAndPasteAsTheEditorCanDoThem)
{
  CViewRichText& view = MakeView();
  Show(view);
  const struct {
    const char* name;
    long from;
    long to;
    bool cutCopy;
  } cases[] = {{"nothing selected", 0, 0, false}, {"a word selected", 0, 4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view.Editor()->SetSelection(c.from, c.to);
    // The menu is built but not popped up, so its items can be looked at without a user to close
    // it.
    const std::unique_ptr<wxMenu> menu = view.MakeContextMenu();
    ASSERT_NE(menu, nullptr);
    // The commands sit in a submenu under the first item, as in an MFC menu resource. It belongs
    // to the outer menu, which must be kept while the popup is in use.
    wxMenu* popup = menu->FindItemByPosition(0)->GetSubMenu();
    ASSERT_NE(popup, nullptr);
    // Fatal, so that the three positions read below exist.
    ASSERT_EQ(popup->GetMenuItemCount(), 3u);
    EXPECT_EQ(popup->FindItemByPosition(0)->GetId(), static_cast<int>(Commands::kEditCut));
    EXPECT_EQ(popup->FindItemByPosition(1)->GetId(), static_cast<int>(Commands::kEditCopy));
    EXPECT_EQ(popup->FindItemByPosition(2)->GetId(), static_cast<int>(Commands::kEditPaste));
    EXPECT_EQ(popup->FindItemByPosition(2)->GetItemLabel(), "&Paste");
    EXPECT_EQ(popup->IsEnabled(static_cast<int>(Commands::kEditCut)), c.cutCopy);
    EXPECT_EQ(popup->IsEnabled(static_cast<int>(Commands::kEditCopy)), c.cutCopy);
    // Paste does not depend on the selection, so it is held against the editor's own answer in
    // both cases.
    EXPECT_EQ(popup->IsEnabled(static_cast<int>(Commands::kEditPaste)), view.Editor()->CanPaste());
  }
}

}  // namespace
}  // namespace rich_text_view_test
