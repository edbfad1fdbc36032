// The form entry view over a casebook of form pages and a frame that records what it is asked: the
// layout of the form area, the icons pane and the strip; loading the frame's target; the jump to a
// problem's item on another form; the messages and the hint; activation and the frame's record; and
// commands reaching the form entry window first.
#include "ui/views/CViewFormEntry.h"

#include "afx/MessageTarget.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/windows/kWndIcons.h"
#include "core/app/CAppCommon.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/globals/CConfigMgr.h"
#include "core/seams/model/kValidationItem.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/ui/CColorStatic.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/entry/FormEntryItems.h"
#include "forms/entry/feItem.h"
#include "forms/graphics/fiLtSeq.h"
#include "forms/items/fiText.h"
#include "forms/startup/FormServices.h"
#include "forms/ui/entry/kWndFormEntry.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/events/kBroadcastResources.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"
#include "ui/views/CDlgValidate.h"
#include "ui/views/ScrollBarMetric.h"
#include "wx/MessageEvent.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace form_entry_view_test {
namespace {

// The cases below use "7" for a casebook and "1" for a zeruriz master.
constexpr WORD kPropDocType = 22;
// A name beginning with VEMK, in any case, takes the validation strip away from a casebook.
constexpr WORD kPropZerurizName = 1;

// A text item that notes the notifications its drawing passes on.
class WitnessText : public fiText {
public:
  // The list is kept by address, so it must outlive the item; the fixture declares it before the
  // document that holds the items.
  WitnessText(const SRect& rect, const std::string& name, std::vector<std::string>& heard)
      : fiText(cfRect(rect), name), m_heard(&heard)
  {}
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override
  {
    // Key and data are joined by a colon, so a notification without data ends in one.
    m_heard->push_back(key + ":" + data);
    fiText::Ntfy_broadcast(key, data, resources);
  }

private:
  std::vector<std::string>* m_heard;
};

// Builds the target that a frame holds while it shows a form; the id is the drawing's id as
// decimal text.
NavTarget FormTarget(const std::string& id, const std::string& name)
{
  NavTarget target;
  target.kind = kNavFormEntry;
  target.id = id;
  target.name = name;
  return target;
}

// What the view did to its frame.
struct FrameLog {
  NavTarget target;
  bool jump = false;
  FormViewRecord record;
  // Each target the view asked the frame to show, with the jump flag at the time.
  std::vector<std::pair<NavTarget, bool>> shown;
  // Set once the view has been made and not owned; while it is null, showing a target updates
  // nothing.
  CViewFormEntry* view = nullptr;
};

// Shows a target as the frame does: it becomes the frame's, and the views are updated.
class FrameFake : public IFormEntryFrame {
public:
  // The view owns this object, so the test keeps the log outside it and can read the log and set
  // the jump flag at any time.
  explicit FrameFake(FrameLog& log) : m_log(log) {}
  NavTarget Target() const override { return m_log.target; }
  bool IsJumpUnderway() const override { return m_log.jump; }
  void SetJumpUnderway(bool on) override { m_log.jump = on; }
  void ShowNavTarget(int kind, const std::string& id, const std::string& name) override
  {
    NavTarget target = FormTarget(id, name);
    // FormTarget fills in the form entry kind; the kind that the view really asked for replaces
    // it.
    target.kind = kind;
    // The jump flag is noted before the view is updated, which tells whether it was set in time
    // for the form to load.
    m_log.shown.push_back({target, m_log.jump});
    // Stored before the update below, because the view fetches the target from the frame while it
    // updates. That update runs inside the view's own call to this method.
    m_log.target = target;
    if (m_log.view)
      m_log.view->OnUpdate(kNavFormEntry);
  }
  // Hands out the record itself, so that what the view writes to it can be read in the log.
  FormViewRecord* ViewRecord() override { return &m_log.record; }
  bool HasWindow() const override { return true; }
  TargetId MessageTarget() const override { return 0; }

private:
  FrameLog& m_log;
};

// Commands the form entry window sees before anything else: it takes 4242 and passes the rest on.
class EntryRecorder : public wxEvtHandler {
public:
  explicit EntryRecorder(std::function<void(int)> seen) : m_seen(std::move(seen))
  {
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
      m_seen(event.GetId());
      // A command that is not skipped counts as handled and ends here; skipping lets the window
      // and whatever follows it see the command.
      if (event.GetId() != 4242)
        event.Skip();
    });
  }

private:
  std::function<void(int)> m_seen;
};

// A casebook of three forms, two plain and one with a sequence item, with a frame for the views.
// Tests make their own view, so document properties can be set before it exists.
class FormEntryViewTest : public ::testing::Test {
protected:
  FormEntryViewTest()
  {
    RegisterShapeCmdKinds();
    InstallFormServices();
    strings.Set(ValidationStrip::kStrNoErrors, "Validation Complete. No errors found.");
    // A fixed width of 17 makes the width of the icons pane the same on every system.
    m_previousWidth = SetScrollBarWidthSource([] { return 17; });
    auto workbook = std::make_unique<kWrkBk>();
    // The workbook owns its drawings. These plain pointers stay good when it passes to the
    // document, since only its ownership moves and not the object.
    first = workbook->Exec_AppendDrawing(Form("First", false));
    second = workbook->Exec_AppendDrawing(Form("Second", false));
    lights = workbook->Exec_AppendDrawing(Form("Lights", true));
    document = std::make_unique<CCasebookDoc>(std::move(workbook));
    document->SetDocProperty(kPropDocType, "7");
    document->SetDocProperty(kPropZerurizName, "crash.brfs");
    frame->Show();
  }
  ~FormEntryViewTest() override
  {
    // The views are children of the frame and refer to the document and the log, so they have to
    // go while these members still exist.
    frame->Destroy();
    DispatchPendingEvents();
    // The source is shared by the whole process, so the one found at the start is put back for the
    // tests that follow.
    SetScrollBarWidthSource(m_previousWidth);
    SetFormRowServices({});
  }

  // Makes a form with two text items on its entry layer, the date first and the place second, so
  // PathOf finds them at indexes 0 and 1. A sequence item, if wanted, comes third.
  std::unique_ptr<kDrawing> Form(const std::string& name, bool sequence)
  {
    auto form = std::make_unique<kDrawing>(name, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000));
    form->SetPropertyInt(kDrawing::kPropSceneType, kDrawing::kSceneForm);
    // The name matters: the view binds the entry window to the layer called Form Entry.
    kLayer* layer = form->Exec_AddLayer("Form Entry");
    layer->Exec_AddShape(std::make_unique<WitnessText>(SRect(0, 1000, 2000, 600), name + " date", heard), false);
    layer->Exec_AddShape(std::make_unique<fiText>(cfRect(SRect(0, 400, 2000, 0)), name + " place"), false);
    // Having such an item is what makes the view show its icons pane.
    if (sequence)
      layer->Exec_AddShape(std::make_unique<fiLtSeq>(cfRect(SPoint(0, -500), 1440, 4320, 0.0), "Signal"), false);
    return form;
  }
  CViewFormEntry& MakeView()
  {
    // The frame owns the view as its child window, so the pointer is not deleted here.
    auto* made = new CViewFormEntry(frame, wxRect(0, 0, 600, 400), document.get(), std::make_unique<FrameFake>(log));
    made->Show();
    // From now on the fake frame updates this view whenever it is asked to show a target.
    log.view = made;
    return *made;
  }
  // Opens a form the way the frame does: the target is set first, then the view is told to update
  // and fetches it.
  void Show(CViewFormEntry& view, const kDrawing& form)
  {
    log.target = FormTarget(std::to_string(form.Qry_Id()), form.GetName());
    view.OnUpdate(kNavFirstPage);
  }
  // The id path of an item: the layer's id, then the item's. The index follows the order in which
  // the form's items were added, and one past the last throws.
  static std::vector<DWORD> PathOf(const kDrawing& form, int index)
  {
    const kLayer* layer = const_cast<kDrawing&>(form).Qry_Layer("Form Entry");
    std::vector<DWORD> ids;
    layer->Qry_ShapeIds(ids);
    return {layer->Qry_Id(), ids.at(static_cast<std::size_t>(index))};
  }
  static std::size_t Queued(const CViewFormEntry& view, UINT message)
  {
    // Taking removes the messages from the queue, so a second call counts only what has arrived
    // since. Some tests call this just to empty the queue.
    return TakeMessages(view.EntryWindow()->Qry_MessageTarget(), message).size();
  }

  TempProfile profile;
  FakeStringTable strings;
  ScrollBarWidthSource m_previousWidth;
  std::vector<std::string> heard;
  std::unique_ptr<CCasebookDoc> document;
  kDrawing* first = nullptr;
  kDrawing* second = nullptr;
  kDrawing* lights = nullptr;
  FrameLog log;
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "view", wxDefaultPosition, wxSize(700, 500));
};

struct LayoutCase {
  const char* name;
  const char* docType;
  const char* zeruriz;
  bool sequence;
  bool strip;
};

TEST_F(FormEntryViewTest, TheFormAreaLeavesRoomForTheIconsPaneAndTheStripOfACasebook)
{
  // The strip goes with the document and the icons pane with the form, so the two are varied
  // separately. Three matching letters are not enough to hide the strip; it takes all four.
  const LayoutCase cases[] = {
      {"a casebook's form: the strip below", "7", "crash.brfs", false, true},
      {"a zeruriz name beginning with VEMK in any case: no strip", "7", "VEMK01.brfs", false, false},
      {"a name beginning with vem only: the strip", "7", "vem.brfs", false, true},
      {"a zeruriz master: no strip", "1", "crash.brfs", false, false},
      {"sequence items: the icons pane at the right", "7", "crash.brfs", true, true},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The properties are set before the view is made, and each case has a view of its own, so
    // nothing carries over from the case before.
    document->SetDocProperty(kPropDocType, c.docType);
    document->SetDocProperty(kPropZerurizName, c.zeruriz);
    CViewFormEntry& view = MakeView();
    ASSERT_NE(view.EntryWindow(), nullptr);
    ASSERT_NE(view.ValidateBar(), nullptr);
    Show(view, c.sequence ? *lights : *first);
    // Laid out by a direct call, so the rectangles can be read without waiting for a size event.
    view.LayOut();
    const wxSize client = view.GetClientSize();
    const wxRect entry = view.EntryWindow()->GetRect();
    EXPECT_EQ(view.IconsShown(), c.sequence);
    EXPECT_EQ(view.IconsPane()->IsShown(), c.sequence);
    // 17 + (62 + 0) + 2 × 17 / 3
    const int pane = c.sequence ? 90 : 0;
    EXPECT_EQ(entry.GetLeft(), 0);
    // The pane's last term is an integer division, 34 / 3 = 11, so 17 + 62 + 11 = 90; a client
    // area 600 wide would leave 510 for the form.
    EXPECT_EQ(entry.GetWidth(), client.x - pane) << "the form area ends the pane's width from the right";
    if (c.sequence) {
      EXPECT_EQ(view.IconsPane()->GetRect(), wxRect(client.x - 90, 0, 90, client.y));
    }
    EXPECT_EQ(view.ValidateBar()->IsShown(), c.strip);
    if (c.strip) {
      const wxRect strip = view.ValidateBar()->GetRect();
      // The bottom of a wxRect is its last row of pixels, not the one after it, so it lies one
      // less than the client height.
      EXPECT_EQ(strip.GetBottom(), client.y - 1) << "along the bottom";
      EXPECT_EQ(strip.GetWidth(), entry.GetWidth());
      // With the strip's top at 370, for example, the form area is 369 high: from row 0 it reaches
      // row 368, and row 369 stays free.
      EXPECT_EQ(entry.GetHeight(), strip.GetTop() - 1) << "the form area ends a pixel above the strip";
    } else {
      EXPECT_EQ(entry.GetHeight(), client.y);
    }
    view.Destroy();
  }
}

TEST_F(FormEntryViewTest, LoadingTheTargetBindsTheFormByNameOnItsFormEntryLayer)
{
  CViewFormEntry& view = MakeView();
  Show(view, *second);
  EXPECT_EQ(view.EntryWindow()->Qry_Drawing(), second);
  EXPECT_EQ(view.DrawingId(), second->Qry_Id());
  EXPECT_EQ(view.LayerName(), "Form Entry");
  // Loading also makes the entry layer the drawing's active one.
  EXPECT_EQ(second->Qry_ActiveLayerId(), second->Qry_Layer("Form Entry")->Qry_Id());
  EXPECT_EQ(log.record.activeView, &view);
  EXPECT_FALSE(view.IconsPane()->IsShown()) << "no sequence items";
  // Counting also empties the queue, so the zero expected after the second update means that
  // nothing new was sent.
  EXPECT_EQ(Queued(view, Messages::kEnterItem), 1u) << "the first item takes the focus";

  // The form shows already: a target of the same id loads nothing, whatever its name.
  log.target = FormTarget(std::to_string(second->Qry_Id()), "First");
  // The target now carries the second form's id with the first form's name, and the id decides.
  view.OnUpdate(kNavFormEntry);
  EXPECT_EQ(view.EntryWindow()->Qry_Drawing(), second);
  EXPECT_EQ(Queued(view, Messages::kEnterItem), 0u);
}

TEST_F(FormEntryViewTest, NoItemIsEnteredDuringAJumpOrOnAZerurizMaster)
{
  CViewFormEntry& view = MakeView();
  log.jump = true;
  Show(view, *first);
  EXPECT_EQ(view.EntryWindow()->Qry_Drawing(), first);
  EXPECT_EQ(Queued(view, Messages::kEnterItem), 0u) << "a jump is under way";
  log.jump = false;
  document->SetDocProperty(kPropDocType, "1");
  // The other form is opened here, because the first is showing already and a target of the same
  // id would load nothing.
  Show(view, *second);
  EXPECT_EQ(view.EntryWindow()->Qry_Drawing(), second);
  EXPECT_EQ(Queued(view, Messages::kEnterItem), 0u) << "a zeruriz master";
}

TEST_F(FormEntryViewTest, AProblemOnAnotherFormSwitchesTheFormFirstThenGoesToItsItem)
{
  CViewFormEntry& view = MakeView();
  Show(view, *first);
  // Drops the message that opening the first form queued, so the count further down belongs to the
  // jump alone.
  Queued(view, Messages::kEnterItem);
  // Names the second item of the other form, which opening that form would not enter by itself.
  const kValidationItem problem(static_cast<int>(second->Qry_Id()), PathOf(*second, 1), "Second place is required.");
  // The message carries just the address of the record, which is enough because sending returns
  // only after the view has handled it.
  view.SendMessage(Messages::kGoToValidationItem, reinterpret_cast<WPARAM>(&problem), 0);

  // The entry is read below, so the test stops here unless exactly one target was shown.
  ASSERT_EQ(log.shown.size(), 1u);
  EXPECT_EQ(log.shown[0].first, FormTarget(std::to_string(second->Qry_Id()), "Second"));
  EXPECT_TRUE(log.shown[0].second) << "the frame knew of the jump while it showed the form";
  // The flag covers the opening of the form only; left on, it would keep later forms from entering
  // their first item.
  EXPECT_FALSE(log.jump) << "and no longer after";
  EXPECT_EQ(view.EntryWindow()->Qry_Drawing(), second);
  EXPECT_EQ(Queued(view, Messages::kEnterItem), 0u) << "the form opened without entering its first item";
  DWORD drawingId = 0;
  std::vector<DWORD> path;
  ASSERT_TRUE(view.EntryWindow()->Qry_FocusedItem(drawingId, path));
  EXPECT_EQ(path, PathOf(*second, 1));

  // A problem without a path goes nowhere.
  const kValidationItem empty(static_cast<int>(first->Qry_Id()), {}, "");
  view.SendMessage(Messages::kGoToValidationItem, reinterpret_cast<WPARAM>(&empty), 0);
  // Still the single target from the jump before, so the empty path asked the frame for nothing.
  EXPECT_EQ(log.shown.size(), 1u);
  EXPECT_EQ(view.EntryWindow()->Qry_Drawing(), second);
}

TEST_F(FormEntryViewTest, TheStripsCleanValidationSendsTheFocusBackThroughTheView)
{
  CViewFormEntry& view = MakeView();
  Show(view, *first);
  // The focus goes to the second item, so finding it there afterwards cannot be mistaken for the
  // entering of the first item on opening.
  ASSERT_TRUE(view.EntryWindow()->Exec_GoToItem(PathOf(*first, 1)));
  // No item in these forms has a rule, so the validation finds no problem and takes the path that
  // sends the focus back.
  wxCommandEvent validate(wxEVT_BUTTON, CDlgValidate::kValidateButtonId);
  view.ValidateBar()->ProcessWindowEvent(validate);
  EXPECT_EQ(view.ValidateBar()->MessageStatic().GetText(), "Validation Complete. No errors found.");
  EXPECT_EQ(view.ValidateBar()->MessageStatic().GetTextColor(), 0x008000u);
  DWORD drawingId = 0;
  std::vector<DWORD> path;
  ASSERT_TRUE(view.EntryWindow()->Qry_FocusedItem(drawingId, path));
  EXPECT_EQ(path, PathOf(*first, 1));
  EXPECT_TRUE(log.shown.empty()) << "the item's form shows already";
}

TEST_F(FormEntryViewTest, AfterAValidationWithProblemsTheIdleMessageShowsTheFocusedItemsOwnMessage)
{
  // The %1 is replaced by the item's name, so First place gives the sentence expected below.
  strings.Set(8300, "%1 is required.");
  // Only the place item gets a rule, with the same number that the strip validates at; the date
  // item keeps none and serves as the silent one.
  dynamic_cast<formItem*>(first->Qry_FindByPath(PathOf(*first, 1)))->SetProperty(formItem::kPropValidationRule, "32");
  CViewFormEntry& view = MakeView();
  Show(view, *first);
  wxCommandEvent validate(wxEVT_BUTTON, CDlgValidate::kValidateButtonId);
  view.ValidateBar()->ProcessWindowEvent(validate);
  // A reference to the live control, so later reads see each change of its text.
  const CColorStatic& message = view.ValidateBar()->MessageStatic();
  EXPECT_EQ(message.GetText(), "First place is required.");
  DWORD drawingId = 0;
  std::vector<DWORD> path;
  ASSERT_TRUE(view.EntryWindow()->Qry_FocusedItem(drawingId, path));
  EXPECT_EQ(path, PathOf(*first, 1)) << "the view went to the problem's item";

  // The update goes to the view and not to the strip, so the view has to pass it on for the text
  // to change.
  const auto idle = [&view] {
    MessageEvent update(Messages::kIdleUpdate, 0, 0);
    view.ProcessWindowEvent(update);
  };
  // The validation found a problem and so kept no focus path; the strip therefore asks for this
  // item's message and does not leave the old text standing.
  ASSERT_TRUE(view.EntryWindow()->Exec_GoToItem(PathOf(*first, 0)));
  idle();
  EXPECT_EQ(message.GetText(), "") << "an item without a rule";
  ASSERT_TRUE(view.EntryWindow()->Exec_GoToItem(PathOf(*first, 1)));
  idle();
  EXPECT_EQ(message.GetText(), "First place is required.");
  EXPECT_EQ(message.GetTextColor(), 0x0000FFu);
}

TEST_F(FormEntryViewTest, MessagesCloseTheFormAreSwallowedOrReachTheFormsDrawing)
{
  CViewFormEntry& view = MakeView();
  Show(view, *first);
  MessageEvent layers(Messages::kLayersChanged, 1, 0);
  EXPECT_TRUE(view.ProcessWindowEvent(layers)) << "1733 is handled and goes no further";

  view.OnUpdate(Messages::kDocumentRenamed);
  // The date items of all three forms write to the same list, so a single entry shows that the two
  // hidden forms were not told.
  EXPECT_EQ(heard, std::vector<std::string>{"DOCNAME_CHANGE:"}) << "only the shown form's drawing hears it";

  MessageEvent leave(Messages::kViewLeaving, 0, 0);
  view.ProcessWindowEvent(leave);
  // The drawing itself still belongs to the document; only the window has let go of it.
  EXPECT_EQ(view.EntryWindow()->Qry_Drawing(), nullptr);
  EXPECT_EQ(view.DrawingId(), 0u);
  EXPECT_EQ(view.LayerName(), "");
}

TEST_F(FormEntryViewTest, ActivationKeepsTheFramesRecordAndRedrawsTheFocusFrame)
{
  CViewFormEntry& view = MakeView();
  Show(view, *first);
  Queued(view, Messages::kEnterItem);
  // Cleared by hand, because loading the form has already entered the view and activation must be
  // seen to do so itself.
  log.record.activeView = nullptr;
  view.OnActivateView(true);
  EXPECT_EQ(log.record.activeView, &view);
  EXPECT_EQ(Queued(view, Messages::kRedrawFocusFrame), 1u);

  wxWindow other(frame, wxID_ANY);
  // On being deactivated a view may clear the record only where it names that view, or it would
  // wipe out the view that was activated before.
  log.record.activeView = &other;
  view.OnActivateView(false);
  EXPECT_EQ(log.record.activeView, &other) << "the record names another view";
  log.record.activeView = &view;
  view.OnActivateView(false);
  EXPECT_EQ(log.record.activeView, nullptr);
  // The activation's message was taken above, so a zero here covers both deactivations.
  EXPECT_EQ(Queued(view, Messages::kRedrawFocusFrame), 0u);
}

TEST_F(FormEntryViewTest, OptionsOpenForTheShownFormInTheFormEntryWindowsContext)
{
  // The module object's settings, which the options start from.
  ModuleHooks hooks;
  hooks.makeConfigMgr = [] { return std::make_unique<CConfigMgr>(); };
  CAppCommon app(hooks);
  app.GetConfigMgr()->GetSettings()->ApplySettingsSnapshot({{"Visual.Grid", "1"}});
  CViewFormEntry& view = MakeView();
  Show(view, *second);
  std::vector<std::string> sheets;
  DrawingDialogs dialogs;
  // Stands in for the options sheet and notes which drawing it was opened for. The suffix is added
  // only when the context is the form entry window's own.
  dialogs.optionsSheet = [&](IDrawingWindow*, const std::string&, kDrawWndContext* on, kDrawing& of, UINT) {
    sheets.push_back(of.GetName() + (on == view.EntryWindow()->Qry_Context() ? " in the form entry window" : ""));
    return false;
  };
  // The replacement refers to locals of this test, so the previous dialogs are put back before
  // those go, and before the final check.
  const DrawingDialogs previous = SetDrawingDialogs(dialogs);
  wxCommandEvent options(wxEVT_MENU, Commands::kOptions);
  EXPECT_TRUE(view.TakeCommand(options));
  SetDrawingDialogs(previous);
  EXPECT_EQ(sheets, std::vector<std::string>{"Second in the form entry window"});
}

TEST_F(FormEntryViewTest, CommandsReachTheFormEntryWindowFirst)
{
  CViewFormEntry& view = MakeView();
  Show(view, *first);
  std::vector<std::string> order;
  // The word late would be added if the strip already had a message, that is, if it had acted
  // before the form entry window saw the command.
  auto* recorder = new EntryRecorder([&](int id) {
    order.push_back("entry " + std::to_string(id) +
                    (view.ValidateBar()->MessageStatic().GetText().empty() ? "" : " late"));
  });
  // A pushed handler gets events before the window's own handling does.
  view.EntryWindow()->PushEventHandler(recorder);

  wxCommandEvent taken(wxEVT_MENU, 4242);
  EXPECT_TRUE(view.TakeCommand(taken)) << "the form entry window took it";
  // The recorder skips this one, so it goes on to the strip. That has no problems yet, and Next
  // then validates.
  wxCommandEvent next(wxEVT_MENU, Commands::kNextValidation);
  EXPECT_TRUE(view.TakeCommand(next));
  EXPECT_EQ(order, (std::vector<std::string>{"entry 4242", "entry 40047"}));
  EXPECT_EQ(view.ValidateBar()->MessageStatic().GetText(), "Validation Complete. No errors found.")
      << "40047 went on to the strip's Next, which validated";

  wxCommandEvent unknown(wxEVT_MENU, 4343);
  EXPECT_FALSE(view.TakeCommand(unknown)) << "neither takes it";
  // The recorder is removed and deleted here, before the window is destroyed and while the locals
  // it writes to still exist.
  view.EntryWindow()->PopEventHandler(true);
}

}  // namespace
}  // namespace form_entry_view_test
