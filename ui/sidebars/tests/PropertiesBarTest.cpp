// The properties side bar: which panel it shows for the selection, its status line and tool message
// when it shows none, what its messages and a resize do, which drawing it serves, its top line and
// its installation as the frame's bar.

#include "afx/CMemFile.h"
#include "control/ui/frame/FrameParts.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/language/LoadResString.h"
#include "core/testing/ZerurizFakes.h"
#include "core/ui/AttributePanels.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/collections/kShapeManager.h"
#include "shapes/styles/ksDrawTracker.h"
#include "tests/support/BuiltEnglishStrings.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/sidebars/CPropertiesBar.h"
#include "ui/sidebars/PropertiesBarInstall.h"
#include "ui/sidebars/kToolMsgsWnd.h"
#include "wx/MessageEvent.h"

#include <array>
#include <climits>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

namespace properties_bar_test {

// GoogleTest takes ownership of the environment and deletes it after the run, so nothing here
// frees it. The namespace-scope initialiser does the registering; the pointer itself is not read
// again.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

constexpr UINT kIntersectionPanel = 1153;
constexpr UINT kGeneralPanel = CPropertiesBar::kGeneralPanel;
constexpr int kBarHeight = 60;
// With the bar 60 high and a panel 30 high, a centred panel starts at y = (60 - 30) / 2 = 15.
constexpr int kPanelHeight = 30;
constexpr UINT kSymbolHintString = 6450;

// A shape that names its panel and writes a measurement: a number and a text after it.
class PanelShape : public kShape {
public:
  PanelShape(UINT dialog, double value, std::string unit) : m_dialog(dialog), m_value(value), m_unit(std::move(unit)) {}
  UINT Qry_PropertyDialogId() const override { return m_dialog; }
  // The value is written without any format of its own, so the number of decimals is whatever the
  // caller set on the stream. That is how 12.34 comes to be expected as "12.3 ft" in the status
  // line.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale&) const override { out << m_value << m_unit; }

private:
  UINT m_dialog;
  double m_value;
  std::string m_unit;
};

// A shape being drawn: its hint, and its measurement once the mouse drags it out.
class DrawnShape : public PanelShape {
public:
  DrawnShape() : PanelShape(0, 7.5, " ft long") {}
  UINT Qry_HintText(std::string& text) const override
  {
    text = "Release to end the line.";
    return 1;
  }
};

// What a fake panel was made with and what reached it.
struct PanelRecord {
  // The maker in the fixture fills the first four members by position, so their order must match
  // its braces. They are a snapshot from the moment the panel is made; messages and commands grow
  // afterwards.
  UINT kind = 0;
  std::vector<DWORD> path;
  std::size_t selectionCount = 0;
  bool hasFont = false;
  std::vector<UINT> messages{};
  int commands = 0;
};

// A panel with one child control, noting the messages and commands it gets.
class FakePanel : public wxPanel, public IAttributePanel {
public:
  // The handlers keep a reference to the record, not a copy, so the record must stay at its
  // address for as long as the panel can receive events.
  FakePanel(wxWindow* parent, PanelRecord& record) : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(500, kPanelHeight))
  {
    child = new wxStaticText(this, wxID_ANY, "value");
    Bind(EVT_POSTED_MESSAGE, [&record](MessageEvent& event) { record.messages.push_back(event.Message()); });
    Bind(wxEVT_MENU, [&record](wxCommandEvent& event) {
      // Only 4242 is consumed. Any other command is skipped, which leaves it unprocessed, and that
      // is what lets OfferCommand report false for 4243.
      if (event.GetId() != 4242) {
        event.Skip();
        return;
      }
      ++record.commands;
    });
  }
  wxWindow* Qry_Window() override { return this; }
  TargetId Qry_MessageTargetId() const override { return 0; }
  wxStaticText* child = nullptr;
};

// A bar in a frame over a casebook whose drawing "Scene" has the layers "Shapes" (active) and
// "Symbol"; the panels 1153 and 1163 are fakes that note what they were made with.
class PropertiesBarTest : public ::testing::Test {
protected:
  // The fake makers are registered before the bar exists, so no refresh can reach the real ones.
  // The bar is then pointed at drawing number 1, the number under which "Scene" is found.
  PropertiesBarTest()
  {
    for (const UINT kind : {kIntersectionPanel, kGeneralPanel}) {
      // Saved in loop order: index 0 is the intersection panel's maker and index 1 the general
      // one's. The destructor relies on these positions.
      m_previousMakers.push_back(Qry_AttributePanelMaker(kind));
      RegisterAttributePanel(kind, [this, kind](const AttributePanelArgs& args) -> IAttributePanel* {
        // The record goes in first because the panel binds to made.back(). A deque keeps
        // references to its elements valid when more are added at the end, so the records of
        // earlier panels do not move; a vector could move them.
        made.push_back({kind, args.path, args.selection ? args.selection->Qry_Count() : 0, args.font != nullptr});
        auto* panel = new FakePanel(args.parent, made.back());
        panels.push_back(panel);
        return panel;
      });
    }
    auto drawing = std::make_unique<kDrawing>("Scene", kDgmScale());
    m_symbolLayer = drawing->Exec_AddLayer("Symbol");
    m_layer = drawing->Exec_AddLayer("Shapes");
    drawing->Exec_ActivateLayer("Shapes");
    // The raw pointer is taken before the workbook receives the unique_ptr. From then on the
    // workbook owns the drawing and its layers, and the fixture only points into them.
    m_drawing = drawing.get();
    m_document.workbook.AddDrawing(std::move(drawing));

    m_frame = new wxFrame(nullptr, wxID_ANY, "editor", wxPoint(0, 0), wxSize(700, 200));
    m_bar = new CPropertiesBar();
    EXPECT_TRUE(m_bar->Create(m_frame));
    m_bar->SetSize(0, 0, 600, kBarHeight);
    m_bar->SetTarget(&m_document, 1, &m_context);
  }
  // Destroy() on a top-level window is deferred, so the pending events are run here, while the
  // records, document and context that the bar and its panels refer to still exist. The makers
  // capture this fixture and therefore have to be replaced before it is gone.
  ~PropertiesBarTest() override
  {
    m_frame->Destroy();
    DispatchPendingEvents();
    RegisterAttributePanel(kIntersectionPanel, m_previousMakers[0]);
    RegisterAttributePanel(kGeneralPanel, m_previousMakers[1]);
  }

  // The shape is added selected and joins what is already selected: two calls in a row give a
  // selection of two. The result is the new shape's id.
  DWORD Add(kLayer& layer, UINT dialog, double value = 12.34, const std::string& unit = " ft")
  {
    return layer.Exec_AddShape(std::make_unique<PanelShape>(dialog, value, unit), true);
  }
  // A path is the layer's id followed by the shape's id, the form in which the bar reports the
  // shape it edits.
  std::vector<DWORD> PathTo(DWORD id) const { return {m_layer->Qry_Id(), id}; }
  void Deselect() { m_layer->Qry_Shapes().Exec_DeselectAll(m_context); }
  // The event is processed directly and not queued, so its effect on the bar can be checked on the
  // next line without dispatching.
  void Send(UINT message)
  {
    MessageEvent event(message, 0, 0);
    m_bar->GetEventHandler()->ProcessEvent(event);
  }

  TempProfile m_profile;
  BuiltEnglishStrings m_strings;
  std::vector<AttributePanelMaker> m_previousMakers;
  std::deque<PanelRecord> made;
  // Weak references, which turn null once the toolkit has deleted the panel; a test can so tell a
  // destroyed panel from a hidden one.
  std::vector<wxWeakRef<FakePanel>> panels;
  FakeDocument m_document;
  kDrawWndContext m_context;
  kDrawing* m_drawing = nullptr;
  kLayer* m_layer = nullptr;
  kLayer* m_symbolLayer = nullptr;
  wxFrame* m_frame = nullptr;
  CPropertiesBar* m_bar = nullptr;
};

TEST_F(PropertiesBarTest, OneIntersectionShowsItsPanelCentredInTheBarWithThePanelFont)
{
  const DWORD id = Add(*m_layer, kIntersectionPanel);
  m_bar->RefreshTarget();
  ASSERT_EQ(m_bar->Qry_PanelKind(), kIntersectionPanel);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].path, PathTo(id));
  EXPECT_FALSE(made[0].hasFont) << "a street panel takes the font on its controls from the bar";
  // Kept by the bar as well as handed to the maker, and both must name the same layer and shape.
  EXPECT_EQ(m_bar->Qry_EditedPath(), PathTo(id));
  wxWindow* panel = m_bar->Qry_Panel();
  EXPECT_EQ(panel->GetPosition(), wxPoint(0, (kBarHeight - kPanelHeight) / 2));
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(panels[0]->child->GetFont(), m_bar->Qry_PanelFont());
  EXPECT_EQ(m_bar->Qry_PanelFont().GetWeight(), wxFONTWEIGHT_NORMAL);
  // The whole list is compared, so a second message, or a different one, would fail here too.
  EXPECT_EQ(made[0].messages, std::vector<UINT>{Messages::kIdleUpdate}) << "the idle update after it was made";
  EXPECT_FALSE(m_bar->Qry_StatusLine()->IsShown()) << "the panel in place of the status line";
}

TEST_F(PropertiesBarTest, ASecondShapeReplacesTheStreetPanelWithTheGeneralOne)
{
  Add(*m_layer, kIntersectionPanel);
  m_bar->RefreshTarget();
  ASSERT_EQ(m_bar->Qry_PanelKind(), kIntersectionPanel);
  // This shape names no panel of its own, yet the bar still has to leave the street panel: with
  // more than one shape selected the general panel is used.
  Add(*m_layer, 0);
  m_bar->RefreshTarget();
  // The replaced panel is deleted through the event queue, so its weak reference turns null only
  // after this dispatch.
  DispatchPendingEvents();
  EXPECT_FALSE(panels[0]) << "the street panel destroyed";
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1].kind, kGeneralPanel);
  EXPECT_EQ(made[1].selectionCount, 2u) << "the bar's selection lent to it";
  EXPECT_TRUE(made[1].hasFont);
  EXPECT_EQ(m_bar->Qry_PanelKind(), kGeneralPanel);
  EXPECT_EQ(m_bar->Qry_Selection().Qry_Count(), 2u);
}

TEST_F(PropertiesBarTest, WithoutAPanelTheStatusLineTellsWhatIsSelected)
{
  struct Case {
    const char* name;
    bool select;
    double value;
    std::string unit;
    bool readOnly;
    int suppression;
    std::string expected;
  };
  const std::string selectHint = LoadResString(CPropertiesBar::kSelectShapeString);
  const std::string readOnly = LoadResString(CPropertiesBar::kReadOnlyString);
  // Both texts are pinned to literals first. Otherwise two failed loads could give equal strings
  // and the cases below would pass without proving anything.
  ASSERT_EQ(selectHint, "Select a shape to view its properties here");
  ASSERT_EQ(readOnly, "THIS CASEBOOK IS READ ONLY!");
  // The order of precedence shows in the pairs: read-only wins over a measurement, and suppression
  // empties the text while the line itself stays visible. In the last case "1.0" takes 3
  // characters, so kStatusLimit - 3 of the 300 x's are left after the cut.
  const std::vector<Case> cases{
      {"a shape without a panel", true, 12.34, " ft", false, 0, "12.3 ft"},
      {"nothing selected", false, 0, "", false, 0, selectHint},
      {"read-only casebook", false, 0, "", true, 0, readOnly},
      {"read-only casebook with a measurement", true, 7, " ft", true, 0, readOnly},
      {"status suppressed", true, 7, " ft", false, 1, ""},
      {"a long measurement", true, 1, std::string(300, 'x'), false, 0,
       "1.0" + std::string(CPropertiesBar::kStatusLimit - 3, 'x')},
  };
  for (const Case& c : cases) {
    // Shapes of earlier cases stay in the layer but are no longer selected. The refresh that
    // follows makes the bar start each case from an empty selection, before the flags of the new
    // case are set.
    Deselect();
    m_bar->RefreshTarget();
    m_document.viewOnly = c.readOnly;
    m_context.SetStatusSuppression(c.suppression);
    if (c.select)
      Add(*m_layer, 0, c.value, c.unit);
    m_bar->RefreshTarget();
    EXPECT_EQ(m_bar->Qry_PanelKind(), CPropertiesBar::kNoPanel) << c.name;
    EXPECT_EQ(m_bar->Qry_StatusText(), c.expected) << c.name;
    EXPECT_TRUE(m_bar->Qry_StatusLine()->IsShown()) << c.name;
  }
  // Covers all the cases together: none of them called a panel maker.
  EXPECT_TRUE(made.empty());
}

TEST_F(PropertiesBarTest, AnUnchangedSelectionRebuildsAndRepaintsNothing)
{
  // A hidden window gets no paint events, so without this the count would be zero whatever the bar
  // did.
  m_frame->Show();
  Add(*m_layer, 0, 5);
  m_bar->RefreshTarget();
  // The condition is never true, so this runs events for the full 300 ms. The paints caused by
  // showing the frame and by the first refresh are thus over before the counters are bound.
  DispatchUntil([] { return false; }, std::chrono::milliseconds(300));
  int paints = 0;
  const auto count = [&paints](wxPaintEvent& event) {
    ++paints;
    // Skipping passes the event on to the window's normal painting; the counter only watches.
    event.Skip();
  };
  m_bar->Bind(wxEVT_PAINT, count);
  m_bar->Qry_StatusLine()->Bind(wxEVT_PAINT, count);
  for (int pass = 0; pass < 5; ++pass)
    m_bar->RefreshTarget();
  DispatchUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(paints, 0);
  EXPECT_EQ(m_bar->Qry_StatusText(), "5.0 ft");
  EXPECT_TRUE(made.empty());
}

TEST_F(PropertiesBarTest, MessagesResetOrRebuildThePanel)
{
  Add(*m_layer, 0);
  Add(*m_layer, 0);
  m_bar->RefreshTarget();
  ASSERT_EQ(made.size(), 1u);

  Send(Messages::kDrawingChanged);
  // Only the last message is looked at, because the panel was already sent others, such as the
  // idle update after it was made.
  EXPECT_EQ(made[0].messages.back(), Messages::kDrawingChanged) << "1726 relayed to the panel";

  Send(Messages::kRebuildPanel);
  // No events are dispatched between the message and this check, so the rebuild has to happen
  // inside the handler. The selection survives it, as the count of two shows.
  ASSERT_EQ(made.size(), 2u) << "1736: built anew at once";
  EXPECT_EQ(made[1].selectionCount, 2u);
  EXPECT_EQ(m_bar->Qry_PanelKind(), kGeneralPanel);

  Send(Messages::kViewReset);
  // INT_MAX takes the place of the drawing number after a reset. The two shapes are still selected
  // in the layer, but the bar has dropped its own selection and has no drawing to read it from
  // again.
  EXPECT_EQ(m_bar->Qry_DrawingId(), static_cast<DWORD>(INT_MAX));
  EXPECT_EQ(m_bar->Qry_Panel(), nullptr);
  EXPECT_EQ(m_bar->Qry_Selection().Qry_Count(), 0u);
  m_bar->RefreshTarget();
  EXPECT_EQ(m_bar->Qry_Panel(), nullptr) << "no drawing until one is set";
  EXPECT_EQ(made.size(), 2u);

  m_bar->SetTarget(&m_document, 1, &m_context);
  m_bar->RefreshTarget();
  // Setting the target again is enough: the refresh finds the two shapes still selected in the
  // layer and makes a third panel.
  EXPECT_EQ(made.size(), 3u);
  EXPECT_NE(m_bar->Qry_Panel(), nullptr);
}

TEST_F(PropertiesBarTest, AResizeBuildsTheGeneralPanelAnewAndCentresAStreetPanel)
{
  Add(*m_layer, 0);
  Add(*m_layer, 0);
  m_bar->RefreshTarget();
  ASSERT_EQ(made.size(), 1u);
  // Only the width changes, from 600 to 400. The general panel is made anew for it, with the same
  // two shapes.
  m_bar->SetSize(0, 0, 400, kBarHeight);
  DispatchPendingEvents();
  ASSERT_EQ(made.size(), 2u) << "fitted to the new width";
  EXPECT_EQ(made[1].selectionCount, 2u);
  // The toolkit repeats the size event of an unchanged size as the frame lays its bars out again.
  wxSizeEvent again(m_bar->GetSize(), m_bar->GetId());
  again.SetEventObject(m_bar);
  m_bar->GetEventHandler()->ProcessEvent(again);
  EXPECT_EQ(made.size(), 2u) << "the same size keeps the panel";
  EXPECT_EQ(m_bar->Qry_ToolMessages()->GetSize(), m_bar->GetClientSize());
  // wxRect::GetRight() is the last column inside the rectangle, so one is added to compare it with
  // a width: a line ending at column 399 fills a client width of 400.
  EXPECT_EQ(m_bar->Qry_StatusLine()->GetRect().GetRight() + 1, m_bar->GetClientSize().x) << "to the right edge";

  Deselect();
  Add(*m_layer, kIntersectionPanel);
  m_bar->RefreshTarget();
  ASSERT_EQ(m_bar->Qry_PanelKind(), kIntersectionPanel);
  const std::size_t before = made.size();
  m_bar->SetSize(0, 0, 400, 100);
  DispatchPendingEvents();
  EXPECT_EQ(made.size(), before) << "a street panel stays";
  // The same panel has moved to y = (100 - 30) / 2 = 35; before the resize it was at 15.
  EXPECT_EQ(m_bar->Qry_Panel()->GetPosition().y, (100 - kPanelHeight) / 2);
}

TEST_F(PropertiesBarTest, CommandsReachThePanelFirst)
{
  Add(*m_layer, 0);
  Add(*m_layer, 0);
  m_bar->RefreshTarget();
  wxCommandEvent taken(wxEVT_MENU, 4242);
  EXPECT_TRUE(m_bar->OfferCommand(taken));
  EXPECT_EQ(made[0].commands, 1);
  wxCommandEvent other(wxEVT_MENU, 4243);
  // False tells the caller that the panel did not take the command, so it can be offered
  // elsewhere.
  EXPECT_FALSE(m_bar->OfferCommand(other));
}

TEST_F(PropertiesBarTest, TheDrawingIsFoundByItsNumberOrByItsAttachmentsGuid)
{
  EXPECT_EQ(m_bar->CurrentDrawing(), m_drawing);
  // The casebook holds one drawing, number 1. An unknown number gives null and does not fall back
  // to another drawing.
  m_bar->SetTarget(&m_document, 7, &m_context);
  EXPECT_EQ(m_bar->CurrentDrawing(), nullptr);
  m_bar->SetTarget(nullptr, 1, &m_context);
  EXPECT_EQ(m_bar->CurrentDrawing(), nullptr);

  kAttachColl attachments;
  auto empty = std::make_unique<kWrkBk>();
  // Property 60 holds the Guid that SetAttachmentTarget's key is matched against.
  empty->SetProperty(60, "{EMPTY}");
  attachments.InsertTail(std::move(empty));
  auto photos = std::make_unique<kWrkBk>();
  photos->SetProperty(60, "{PHOTOS}");
  kDrawing* first = photos->Exec_AppendDrawing(std::make_unique<kDrawing>("Photo 1", kDgmScale()));
  photos->Exec_AppendDrawing(std::make_unique<kDrawing>("Photo 2", kDgmScale()));
  attachments.InsertTail(std::move(photos));
  m_document.attachments = &attachments;
  struct Case {
    const char* key;
    kDrawing* expected;
  };
  // "{PHOTOS}" has two drawings and yields the first. "{EMPTY}" is found but has no drawing, and
  // "{OTHER}" is not found; both give null. In each case the drawing number reads 0, since the key
  // does the finding.
  for (const Case& c : {Case{"{PHOTOS}", first}, Case{"{EMPTY}", nullptr}, Case{"{OTHER}", nullptr}}) {
    m_bar->SetAttachmentTarget(&m_document, c.key, &m_context);
    EXPECT_EQ(m_bar->CurrentDrawing(), c.expected) << c.key;
    EXPECT_EQ(m_bar->Qry_DrawingId(), 0u);
  }
  // The collection is local and dies before the fixture does, so the bar and the fake document
  // both have to let go of it here.
  m_bar->SetTarget(nullptr, 0, nullptr);
  m_document.attachments = nullptr;
}

TEST_F(PropertiesBarTest, AToolHintShowsOverTheBarAndGoesWithIt)
{
  m_drawing->Exec_ActivateLayer("Symbol");
  m_bar->RefreshTarget();
  kToolMsgsWnd* tool = m_bar->Qry_ToolMessages();
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(tool->IsShown());
  EXPECT_EQ(tool->Qry_Text(), LoadResString(kSymbolHintString));
  // With no measurement shown, the hint covers the whole client area from the top left corner.
  EXPECT_EQ(tool->GetRect(), wxRect(wxPoint(0, 0), m_bar->GetClientSize()));
  EXPECT_FALSE(m_bar->Qry_StatusLine()->IsShown()) << "no measurement to show beside it";
  EXPECT_FALSE(tool->HasImage());

  m_drawing->Exec_ActivateLayer("Shapes");
  m_bar->RefreshTarget();
  EXPECT_FALSE(tool->IsShown());
  EXPECT_TRUE(m_bar->Qry_StatusLine()->IsShown());
}

TEST_F(PropertiesBarTest, WhileAShapeIsDraggedOutItsHintSitsTwoPixelsBelowItsMeasurement)
{
  Add(*m_layer, 0);
  auto drawn = std::make_unique<DrawnShape>();
  // The tracker is fetched before the layer takes the shape. It belongs to the shape's style, so
  // the pointer is good only until the pending shape is cleared.
  ksDrawTracker* tracker = drawn->Qry_Style().Exec_EnsureDrawTracker();
  m_layer->Exec_SetPendingShape(std::move(drawn), Commands::kLineTool);
  m_bar->RefreshTarget();
  kToolMsgsWnd* tool = m_bar->Qry_ToolMessages();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->Qry_Text(), "Release to end the line.");
  // A selected shape that measures 12.3 ft is present as well, but while a shape is pending its
  // measurement is not shown and the hint has the whole bar.
  EXPECT_EQ(tool->GetRect(), wxRect(wxPoint(0, 0), m_bar->GetClientSize())) << "nothing measured before the drag";
  EXPECT_FALSE(m_bar->Qry_StatusLine()->IsShown());

  // The mouse goes down and drags: the shape measures itself as it grows.
  tracker->SetState(1);
  m_bar->RefreshTarget();
  EXPECT_EQ(m_bar->Qry_StatusText(), "7.5 ft long");
  const wxStaticText* status = m_bar->Qry_StatusLine();
  EXPECT_TRUE(status->IsShown());
  // GetBottom() is the last row inside the rectangle, so + 1 gives the first row below it and + 2
  // the gap. A line covering rows 0 to 14 puts the hint at y = 17.
  const int top = status->GetRect().GetBottom() + 1 + 2;
  EXPECT_EQ(tool->GetRect(), wxRect(0, top, m_bar->GetClientSize().x, m_bar->GetClientSize().y - top));
  EXPECT_TRUE(tool->IsShown());

  // Released: the shape is done and the hint goes.
  m_layer->Exec_ClearPendingShape();
  m_bar->RefreshTarget();
  EXPECT_FALSE(tool->IsShown());
}

// A 24-bit BMP file of 2 by 2 white pixels.
std::vector<BYTE> WhiteBmp()
{
  std::vector<BYTE> file{'B', 'M', 70, 0, 0,    0,    0, 0, 0,    0,    54, 0, 0, 0,  // file header
                         40,  0,   0,  0, 2,    0,    0, 0, 2,    0,    0,  0, 1, 0, 24, 0, 0, 0, 0, 0,
                         16,  0,   0,  0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0};
  for (int row = 0; row < 2; ++row) {
    // Two pixels of three bytes make 6 bytes, and BMP rows are padded to a multiple of four, so 2
    // bytes follow. Each row is 8 bytes long.
    file.insert(file.end(), 6, 0xFF);
    file.insert(file.end(), 2, 0x00);
  }
  return file;
}

TEST_F(PropertiesBarTest, OnAPictureDrawingTheHintTellsTheScaleAndShowsTheIcon)
{
  m_drawing->SetPropertyInt(82, 9);
  const std::vector<BYTE> bmp = WhiteBmp();
  // The bytes are held in a named vector declared before the file, so they outlive it.
  CMemFile icon(bmp.data(), bmp.size());
  m_drawing->Exec_SetIconFromFile(icon);
  m_drawing->Exec_ActivateLayer("Symbol");
  m_bar->RefreshTarget();
  kToolMsgsWnd* tool = m_bar->Qry_ToolMessages();
  // The scale's description follows the usual hint on a line of its own.
  EXPECT_EQ(tool->Qry_Text(), LoadResString(kSymbolHintString) + "\n" + m_drawing->Qry_Scale().Qry_Description());
  EXPECT_TRUE(tool->HasImage());
}

TEST(PropertiesBarPainting, TheBackgroundHasALightGreyLineAlongTheTop)
{
  wxBitmap bitmap(20, 6, 24);
  {
    // The inner scope ends the DC's life before the bitmap is converted, because a bitmap should
    // not be read while it is still selected into a memory DC.
    wxMemoryDC dc(bitmap);
    CPropertiesBar::PaintBackground(dc, wxSize(20, 6), *wxWHITE);
  }
  const wxImage image = bitmap.ConvertToImage();
  // First, middle and last column of a 20 pixel wide bitmap, so a line that stops short at either
  // end is noticed. Row 1 must be white already, which makes the line one pixel high.
  for (const int x : {0, 10, 19}) {
    EXPECT_EQ(image.GetRed(x, 0), 0xC0) << x;
    EXPECT_EQ(image.GetGreen(x, 0), 0xC0) << x;
    EXPECT_EQ(image.GetBlue(x, 0), 0xC0) << x;
    EXPECT_EQ(image.GetRed(x, 1), 0xFF) << x;
  }
}

TEST(PropertiesBarInstall, TheFrameMakesThisBar)
{
  // The slot is shared by the whole program, so the parts found here are put back at the end for
  // the tests that follow.
  const FrameParts previous = FramePartsSlot().Get();
  InstallPropertiesBar();
  EXPECT_TRUE(IsPropertiesBarInstalled());
  auto* frame = new wxFrame(nullptr, wxID_ANY, "editor");
  std::unique_ptr<IFramePropertiesBar> part = FramePartsSlot().Get().propertiesBar(frame);
  ASSERT_NE(part, nullptr);
  EXPECT_NE(dynamic_cast<CPropertiesBar*>(part->Window()), nullptr);
  EXPECT_NE(part->Window()->FindWindow(CPropertiesBar::kStatusLineId), nullptr) << "its status line";
  FramePartsSlot().Set(previous);
  frame->Destroy();
  DispatchPendingEvents();
}

}  // namespace
}  // namespace properties_bar_test
