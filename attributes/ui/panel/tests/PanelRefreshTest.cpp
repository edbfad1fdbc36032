/*
 * Checks what a built kSAEngine panel shows for the selected shapes and how it follows later
 * changes. The fixture puts shapes into one layer of a drawing, selects them by path and builds a
 * panel from an XML definition, which fills the controls at once. After that a test changes a
 * shape and calls Ntfy_AttributesChanged, which rewrites ordinary controls, or Ntfy_Idle, which
 * compares measurements, description and figure kind. A shape's state must therefore be set before
 * the panel is built, or be followed by one of these two calls.
 */
#include "attributes/panelvalues/CommonValues.h"
#include "attributes/ui/panel/PanelLayout.h"
#include "attributes/ui/panel/kSAEngine.h"
#include "attributes/ui/panel/tests/FixedPanelMetrics.h"
#include "core/commands/WindowMessages.h"
#include "core/display/viColor.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "gdi/dc/CDC.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "geometry/figures/tests/RecordingDrawingWindow.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kMultShapePath.h"
#include "streets/components/kSCStrp.h"
#include "structures/circuits/ceElement.h"
#include "structures/openings/seDoor.h"
#include "structures/structure/scStructure.h"
#include "tests/support/FakeStringTable.h"
#include "ui/controls/OwnerDrawnButton.h"
#include "ui/controls/PatternComboBox.h"
#include "wx/MessageEvent.h"

#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace panel_refresh_test {
namespace {

// The label is the shape's class name in lower case; two or more selected shapes use the list
// under "multiple", so a kind tested with two craters must stand there too. The textp entries give
// the width and the pattern the labels that the transparent line test looks for.
constexpr char kDefinitions[] = R"(<propbar>
  <controls></controls>
  <class>
    <label>kcrater</label>
    <item width="20"><id>line_width</id><textp>Width</textp></item>
    <item width="40"><id>line_pattern</id><textp>Pattern</textp></item>
    <item width="20"><id>text_bold</id></item>
    <item width="20"><id>text_italic</id></item>
    <item width="20"><id>text_underline</id></item>
    <item width="20"><id>text_height</id></item>
    <item width="60"><id>image_attrib</id><texti>Name|Value</texti></item>
    <item width="20"><id>dim_rotation</id></item>
    <item width="20"><id>dim_pitch</id></item>
  </class>
  <class>
    <label>multiple</label>
    <item width="20"><id>line_width</id></item>
    <item width="40"><id>line_pattern</id></item>
  </class>
</propbar>)";

// The kinds whose refresh depends on the shape's class, one class each.
constexpr char kClassDefinitions[] = R"(<propbar>
  <controls></controls>
  <class>
    <label>kscstrp</label>
    <item width="20"><id>stripe_ptrnSplit</id></item>
    <item width="20"><id>stripe_ptrn1</id></item>
    <item width="20"><id>stripe_ptrn2</id></item>
  </class>
  <class>
    <label>sedoor</label>
    <item width="40"><id>door_show</id><texti>Door</texti></item>
    <item width="80"><id>dim_text</id></item>
  </class>
  <class>
    <label>ceelement</label>
    <item width="20"><id>flip_frontToBack</id></item>
    <item width="20"><id>flip_topToBottom</id></item>
  </class>
  <class>
    <label>scstructure</label>
    <item width="20"><id>text_bold</id></item>
    <item width="20"><id>text_height</id></item>
  </class>
  <class>
    <label>kcrater</label>
    <item width="20"><id>line_width</id></item>
    <item width="20"><id>text_height</id></item>
    <item width="20"><id>arrow_width</id></item>
    <item width="80"><id>dim_text</id></item>
  </class>
  <class>
    <label>multiple</label>
    <item width="20"><id>arrow_width</id></item>
  </class>
</propbar>)";

// A crater whose description the test gives.
class DescribedCrater : public kCrater {
public:
  DescribedCrater() : kCrater(SRect(0, 100, 100, 0), 10.0) {}
  // The arguments are ignored and the current string is returned, so a test can change the answer
  // between two passes of the same panel.
  std::string Qry_Description(int, int) const override { return description; }
  std::string Qry_Measurements(const std::string&) const override { return measurements; }
  std::string Qry_FigureKind() const override { return figureKind; }
  std::string description;
  std::string measurements;
  std::string figureKind;
};

// A door whose description the test gives.
class DescribedDoor : public seDoor {
public:
  DescribedDoor() : seDoor(1, olLn(SPoint(0, 0), SPoint(1000, 0)), 200.0, 90.0, seDoor::kHingedAtStart, 4, 0, 0) {}
  std::string Qry_Description(int, int) const override { return "Door 3 ft"; }
};

// Holds one drawing with one layer, the selection and the parent window of the panels. The panel
// gets the drawing, the selection and the context from here, so a change made to them in a test is
// seen by panels already built.
class PanelRefresh : public testing::Test {
protected:
  PanelRefresh()
      : m_frame(new wxFrame(nullptr, wxID_ANY, "refresh", wxDefaultPosition, wxSize(800, 400))),
        m_bar(new wxWindow(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 200))),
        m_drawing("Scene", kDgmScale()),
        m_context(&m_window, &m_dc)
  {
    // Each selected path starts with this layer's id, so the layer has to exist before a shape is
    // added.
    m_layer = m_drawing.Exec_AddLayer("A");
    m_strings.Set(kCrater::kTypeName, "Crater");
  }
  ~PanelRefresh() override
  {
    // The panels read the fixture's drawing, so they go now, before it does; the frame goes when idle.
    m_bar->Destroy();
    m_frame->Destroy();
  }

  // Adds a crater to the layer and to the selection. The reference is taken before the pointer is
  // moved away and stays good because the layer then holds the same object.
  DescribedCrater& AddCrater()
  {
    auto crater = std::make_unique<DescribedCrater>();
    DescribedCrater& added = *crater;
    m_paths.AddPath({m_layer->Qry_Id(), m_layer->Exec_AddShape(std::move(crater), false)});
    return added;
  }
  // The panel is a child of m_bar and is deleted with it, so tests do not delete it. Several
  // panels may live side by side with equal control ids, which is why controls are looked up
  // through their own panel.
  kSAEngine* Panel(const char* definitions = kDefinitions)
  {
    return new kSAEngine(m_drawing, m_paths, &m_context, m_bar, wxFont(), PanelEnvironment{definitions},
                         std::make_unique<FixedPanelMetrics>());
  }
  // Does the same as AddCrater for other shapes and returns the concrete type, so that a test can
  // call setters the base class lacks.
  template <typename Shape>
  Shape& Add(std::unique_ptr<Shape> shape)
  {
    Shape& added = *shape;
    m_paths.AddPath({m_layer->Qry_Id(), m_layer->Exec_AddShape(std::move(shape), false)});
    return added;
  }
  // Gives null both when the panel has no control of that kind and when the control is not a text
  // edit; tests assert on it before they read the value.
  static wxTextCtrl* Edit(kSAEngine& panel, const char* kind)
  {
    return dynamic_cast<wxTextCtrl*>(panel.Qry_KindControl(kind));
  }

  // Declared first, so it is constructed before the windows and the drawing and destroyed after
  // them.
  FakeStringTable m_strings;
  // Both windows belong to wxWidgets and are released with Destroy, not delete.
  wxFrame* m_frame;
  wxWindow* m_bar;
  kDrawing m_drawing;
  RecordingDrawingWindow m_window;
  FakeFigureContext m_dc;
  // Made from the addresses of m_window and m_dc, so it must stay declared after them.
  kDrawWndContext m_context;
  kLayer* m_layer = nullptr;
  kMultShapePath m_paths;
};

TEST_F(PanelRefresh, TheWidthShowsOnlyWhenTheShapesAgree)
{
  struct Case {
    const char* name;
    WORD second;
    bool shown;
  };
  for (const Case& c : {Case{"equal", 30, true}, Case{"different", 40, false}}) {
    SCOPED_TRACE(c.name);
    // Only the selection is emptied, so each case compares its own two craters and not those of
    // the case before.
    m_paths.RemoveAll();
    AddCrater().Qry_Style().SetProfile(30);
    AddCrater().Qry_Style().SetProfile(c.second);
    kSAEngine* panel = Panel();
    ASSERT_NE(Edit(*panel, "line_width"), nullptr);
    // The expected text comes from the drawing's own scale, so the test does not depend on the
    // unit format. With 30 and 40 the edit must be blank rather than show one of them.
    const std::string expected = c.shown ? m_drawing.Qry_Scale().FormatLengthAuto(30) : "";
    EXPECT_EQ(Edit(*panel, "line_width")->GetValue().utf8_string(), expected);
  }
}

TEST_F(PanelRefresh, DifferentLinePatternsLeaveNoSelection)
{
  AddCrater().Qry_Style().SetLinePattern(1);
  AddCrater().Qry_Style().SetLinePattern(2);
  kSAEngine* panel = Panel();
  auto* combo = dynamic_cast<PatternComboBox*>(panel->Qry_KindControl("line_pattern"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetSelection(), wxNOT_FOUND);

  m_paths.RemoveAll();
  AddCrater().Qry_Style().SetLinePattern(2);
  // A new panel is needed because the first one was built for two shapes, from the "multiple"
  // list; one crater uses the kcrater list.
  kSAEngine* one = Panel();
  auto* selected = dynamic_cast<PatternComboBox*>(one->Qry_KindControl("line_pattern"));
  ASSERT_TRUE(selected->Qry_SelectedNumber().has_value());
  // The pattern number is in the low 16 bits of the selected value, so the rest is masked off
  // before comparing.
  EXPECT_EQ(*selected->Qry_SelectedNumber() & 0xFFFF, 2u);
}

TEST_F(PanelRefresh, ASecondRefreshOfUnchangedShapesWritesNothing)
{
  AddCrater().Qry_Style().SetProfile(30);
  kSAEngine* panel = Panel();
  int changes = 0;
  bool refreshingSeen = false;
  // The counters are bound after the panel is built, so the writes of the first fill are not
  // counted. They do not skip the event, so it ends there and does not travel on to the panel.
  for (wxWindow* child : panel->GetChildren()) {
    child->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++changes; });
    child->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent&) { ++changes; });
  }
  panel->Ntfy_AttributesChanged(0, 0);
  EXPECT_EQ(changes, 0);

  // A changed width is written once, inside the refresh.
  Edit(*panel, "line_width")->Bind(wxEVT_TEXT, [&](wxCommandEvent& event) {
    refreshingSeen = panel->IsRefreshing();
    // Handlers bound later run first. Without Skip the counter bound above would not see the event
    // and changes would stay 0.
    event.Skip();
  });
  // The reference to the crater was not kept, so it is found again by its path: element 0 is the
  // layer's id, element 1 the shape's.
  m_drawing.Qry_ShapeByPath(m_paths.Qry_FirstPath()->at(0), m_paths.Qry_FirstPath()->at(1))->Qry_Style().SetProfile(60);
  panel->Ntfy_AttributesChanged(0, 0);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(refreshingSeen);
  EXPECT_FALSE(panel->IsRefreshing());
}

TEST_F(PanelRefresh, ATransparentLineDisablesItsPatternWidthSpinnerAndLabels)
{
  AddCrater().Qry_Style().SetLineColor(viColor::kTransparent, std::int16_t{0});
  kSAEngine* panel = Panel();
  for (int id : {4223, 4228, 4232, 4224, 4225}) {
    SCOPED_TRACE(id);
    // FindWindow gives null for an id that is not there, so a missing label or spinner fails here
    // instead of crashing on the next line.
    ASSERT_NE(panel->FindWindow(id), nullptr);
    EXPECT_FALSE(panel->FindWindow(id)->IsEnabled());
  }
}

TEST_F(PanelRefresh, AShapeWithoutTextDisablesTheTextControls)
{
  // A plain crater has no text component in its style, and that is what disables the controls.
  AddCrater();
  kSAEngine* panel = Panel();
  for (const char* kind : {"text_bold", "text_italic", "text_underline", "text_height"}) {
    SCOPED_TRACE(kind);
    ASSERT_NE(panel->Qry_KindControl(kind), nullptr);
    EXPECT_FALSE(panel->Qry_KindControl(kind)->IsEnabled());
  }
  EXPECT_FALSE(panel->FindWindow(4686)->IsEnabled()) << "the height spinner";
}

// A text height the shape inherits as a point size shows as the length the window draws it at: the
// twips zoomed by the text scale factor of the window's drawing context.
TEST_F(PanelRefresh, TheTextHeightShowsAtTheWindowsTextScale)
{
  LOGFONT font{};
  font.lfHeight = -240;
  // The font goes into the layer's style and not the crater's, so the crater inherits its height.
  // The -240 is a height of 240 twips, which is 12 points.
  m_layer->Qry_Style().Exec_EnsureText(font, 1, 1)->SetFont(font);
  AddCrater();
  m_drawing.GetScale() = kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1000);
  const kDgmScale& scale = m_drawing.Qry_Scale();
  const auto length = [&](int twips) { return scale.FormatLogical(scale.TwipsToLogical(twips), false); };
  // If both lengths were formatted alike, the checks below could not tell a scaled height from an
  // unscaled one.
  ASSERT_NE(length(240), length(480));
  EXPECT_EQ(CommonTextHeight(Panel()->Qry_Selection()).value, length(240)) << "a context that is no window's";

  CBitmap bitmap(40, 40, 32);
  CDC dc = CDC::ForBitmap(bitmap);
  SDC window(&dc, scale, false);
  // With a factor of 2 the 240 twips must show as the length of 480.
  window.SetTextScale(2.0);
  kDrawWndContext zoomed(&m_window, &window);
  kSAEngine* panel = new kSAEngine(m_drawing, m_paths, &zoomed, m_bar, wxFont(), PanelEnvironment{kDefinitions},
                                   std::make_unique<FixedPanelMetrics>());
  EXPECT_EQ(CommonTextHeight(panel->Qry_Selection()).value, length(480));
  // This panel was given the address of a local context, so it goes now, before zoomed, window and
  // dc leave the scope; the fixture's destructor would come too late.
  panel->Destroy();
}

TEST_F(PanelRefresh, TheImageListHasARowPerItemAndIsFilledOnce)
{
  struct Case {
    const char* name;
    const char* description;
  };
  // A closing bar must not add an empty fourth row, so both spellings give three. Each item is
  // split at the equals sign: "c=3" becomes "c:" in the first column and "3" in the second.
  for (const Case& c : {Case{"items closed by bars", "a=1|b=2|c=3|"}, Case{"items between bars", "a=1|b=2|c=3"}}) {
    SCOPED_TRACE(c.name);
    m_paths.RemoveAll();
    AddCrater().description = c.description;
    kSAEngine* panel = Panel();
    auto* list = dynamic_cast<wxListCtrl*>(panel->Qry_KindControl("image_attrib"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(2, 0), "c:");
    EXPECT_EQ(list->GetItemText(2, 1), "3");
    // Refreshing again must not append the items a second time, which would give six rows.
    panel->Ntfy_AttributesChanged(0, 0);
    EXPECT_EQ(list->GetItemCount(), 3);
  }
}

TEST_F(PanelRefresh, TheIdlePassWritesTheDimensionEditsWhenTheMeasurementsChange)
{
  DescribedCrater& crater = AddCrater();
  // The degree sign is read from the string table, so without this entry the expected "90" with
  // its sign could not appear.
  m_strings.Set(5722, "\xC2\xB0");
  // The rotation is in radians, 1.5707963 being 90 degrees, and the pitch is shown as a rise over
  // 12, so 6 becomes "6:12".
  crater.measurements = "_rotation_=1.5707963;_pitch_=6;";
  kSAEngine* panel = Panel();
  auto* rotation = dynamic_cast<wxTextCtrl*>(panel->Qry_KindControl("dim_rotation"));
  ASSERT_NE(rotation, nullptr);
  EXPECT_EQ(rotation->GetValue(), "") << "the refresh leaves the dimensions to the idle pass";
  panel->Ntfy_Idle(0, 0);
  EXPECT_EQ(rotation->GetValue().utf8_string(), "90\xC2\xB0");
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(panel->Qry_KindControl("dim_pitch"))->GetValue(), "6:12");

  // Unchanged measurements leave a typed text alone; emptied ones rewrite every edit.
  rotation->ChangeValue("typed");
  panel->Ntfy_Idle(0, 0);
  EXPECT_EQ(rotation->GetValue(), "typed");
  // The crater's measurements are still the same, but the panel's remembered copy is now empty, so
  // the next idle pass finds a difference and overwrites "typed".
  panel->ClearMeasurements();
  panel->Ntfy_Idle(0, 0);
  EXPECT_EQ(rotation->GetValue().utf8_string(), "90\xC2\xB0");
}

TEST_F(PanelRefresh, AChangedFigureKindAsksTheParentForANewPanel)
{
  DescribedCrater& crater = AddCrater();
  kSAEngine* panel = Panel();
  int rebuilds = 0;
  // The request reaches the parent as a posted message, so it is counted only once the pending
  // events have run. Other messages add 0.
  m_bar->Bind(EVT_POSTED_MESSAGE, [&](MessageEvent& event) { rebuilds += event.Message() == 1736 ? 1 : 0; });
  // The kind is still the one the panel was built with, so this pass must ask for nothing; it
  // shows that the later request comes from the change.
  panel->Ntfy_Idle(0, 0);
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(rebuilds, 0);
  crater.figureKind = "other";
  panel->Ntfy_Idle(0, 0);
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(rebuilds, 1);
}

TEST_F(PanelRefresh, TheSideBarsMessagesReachThePanel)
{
  DescribedCrater& crater = AddCrater();
  m_strings.Set(5722, "\xC2\xB0");
  crater.measurements = "_rotation_=1.5707963;";
  kSAEngine* panel = Panel();
  auto* rotation = dynamic_cast<wxTextCtrl*>(panel->Qry_KindControl("dim_rotation"));
  ASSERT_NE(rotation, nullptr);
  MessageEvent idle(Messages::kIdleUpdate, 0, 0);
  // ProcessEvent runs the handler before it returns, so the edit can be read straight away without
  // handling pending events.
  panel->Qry_Window()->GetEventHandler()->ProcessEvent(idle);
  EXPECT_EQ(rotation->GetValue().utf8_string(), "90\xC2\xB0") << "1725: the idle pass";

  int changes = 0;
  Edit(*panel, "line_width")->Bind(wxEVT_TEXT, [&](wxCommandEvent& event) {
    ++changes;
    event.Skip();
  });
  // Changing the style alone does not touch the edit; the message sent next makes the panel
  // refresh.
  crater.Qry_Style().SetProfile(60);
  MessageEvent changed(Messages::kDrawingChanged, 0, 0);
  panel->Qry_Window()->GetEventHandler()->ProcessEvent(changed);
  EXPECT_EQ(changes, 1) << "1726: the changed width rewritten";
}

TEST_F(PanelRefresh, TheStripeSplitIsPressedAndShowsTheSecondPatternWhileTheStripeHasTwo)
{
  kSCStrp& stripe = Add(std::make_unique<kSCStrp>(SPoint(0, 0), SPoint(3000, 0)));
  stripe.Qry_Main().SetPatternCount(2);
  kSAEngine* panel = Panel(kClassDefinitions);
  auto* split = dynamic_cast<OwnerDrawnButton*>(panel->Qry_KindControl("stripe_ptrnSplit"));
  wxWindow* second = panel->Qry_KindControl("stripe_ptrn2");
  ASSERT_NE(split, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(split->IsChecked());
  EXPECT_TRUE(second->IsShown());

  // The same panel is refreshed, not rebuilt: the second pattern's button is only hidden, so the
  // pointer taken earlier is still valid, and the first one stays visible.
  stripe.Qry_Main().SetPatternCount(1);
  panel->Ntfy_AttributesChanged(0, 0);
  EXPECT_FALSE(split->IsChecked());
  EXPECT_FALSE(second->IsShown());
  EXPECT_TRUE(panel->Qry_KindControl("stripe_ptrn1")->IsShown());
}

TEST_F(PanelRefresh, TheDoorBoxIsCheckedWhileTheDoorIsShown)
{
  // A plain doorway counts as a door that is not shown, so the box starts unchecked; giving it a
  // hinged swing checks it at the next refresh.
  seDoor& door =
      Add(std::make_unique<seDoor>(1, olLn(SPoint(0, 0), SPoint(1000, 0)), 200.0, 90.0, seDoor::kDoorway, 4, 0, 0));
  kSAEngine* panel = Panel(kClassDefinitions);
  auto* box = dynamic_cast<wxCheckBox*>(panel->Qry_KindControl("door_show"));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->GetValue());
  door.SetSwing(seDoor::kHingedAtStart, 0, 0);
  panel->Ntfy_AttributesChanged(0, 0);
  EXPECT_TRUE(box->GetValue());
}

TEST_F(PanelRefresh, TheFlipButtonsPointAlongTheElementAndAQuarterTurnFurther)
{
  ceElement& element = Add(std::make_unique<ceElement>(1, olLn(SPoint(0, 0), SPoint(1000, 1000)), 100.0, 200.0));
  kSAEngine* panel = Panel(kClassDefinitions);
  // The angle is read from the element's own rectangle, so the test does not assume which way the
  // diagonal is counted. A quarter turn is six icon steps of twelve, so the two icons must differ.
  const double angle = element.Qry_Rect().Qry_Rotation();
  EXPECT_EQ(panel->Qry_DirectionIcon("flip_frontToBack"), DirectionIconFor(angle));
  EXPECT_EQ(panel->Qry_DirectionIcon("flip_topToBottom"), DirectionIconFor(angle + std::numbers::pi / 2));
  EXPECT_NE(panel->Qry_DirectionIcon("flip_frontToBack"), panel->Qry_DirectionIcon("flip_topToBottom"));
}

TEST_F(PanelRefresh, AStructureThatPrintsItsDimensionLinesEnablesTheTextControls)
{
  struct Case {
    const char* name;
    BYTE flags;
    bool enabled;
  };
  for (const Case& c :
       {Case{"no dimension lines", 0, false}, Case{"exterior lines", 1, true}, Case{"interior lines", 2, true}})
  {
    SCOPED_TRACE(c.name);
    m_paths.RemoveAll();
    // The flags are set before the panel is built, since enabling is decided when it is filled.
    // Either bit alone is enough.
    Add(std::make_unique<scStructure>()).SetPrintFlags(c.flags);
    kSAEngine* panel = Panel(kClassDefinitions);
    for (const char* kind : {"text_bold", "text_height"}) {
      ASSERT_NE(panel->Qry_KindControl(kind), nullptr) << kind;
      EXPECT_EQ(panel->Qry_KindControl(kind)->IsEnabled(), c.enabled) << kind;
    }
  }
}

TEST_F(PanelRefresh, SeveralShapesShowNoEndMarkWidth)
{
  AddCrater();
  kSAEngine* one = Panel(kClassDefinitions);
  ASSERT_NE(Edit(*one, "arrow_width"), nullptr);
  // One crater shows a width of 0 in the scale's format, not a blank, which sets it apart from the
  // empty edit expected for two.
  EXPECT_EQ(Edit(*one, "arrow_width")->GetValue().utf8_string(), m_drawing.Qry_Scale().FormatLengthAuto(0));
  // The second crater is just like the first, yet the edit goes blank. The end mark width is left
  // out for several shapes even when they agree, unlike the line width.
  AddCrater();
  kSAEngine* several = Panel(kClassDefinitions);
  ASSERT_NE(Edit(*several, "arrow_width"), nullptr);
  EXPECT_EQ(Edit(*several, "arrow_width")->GetValue(), "");
}

TEST_F(PanelRefresh, TheFocusFlagPutsTheCaretInTheFirstEditOnce)
{
  // A hidden window cannot take the focus, so the frame must be shown before the panel is built.
  m_frame->Show();
  DescribedCrater& crater = AddCrater();
  // The request has to be on the shape before the panel is built; the panel clears it once it has
  // moved the focus.
  crater.SetFlag(1, 0x10000, true);
  kSAEngine* panel = Panel(kClassDefinitions);
  // Lets waiting window events run, so that the focus has really moved before it is checked.
  wxTheApp->Yield();
  wxTextCtrl* width = Edit(*panel, "line_width");
  ASSERT_NE(width, nullptr);
  EXPECT_EQ(wxWindow::FindFocus(), width);
  EXPECT_EQ(width->GetInsertionPoint(), width->GetLastPosition());
  EXPECT_EQ(crater.Qry_Flags() & 0x10000, 0u) << "asked once";

  // The next refresh leaves the focus where the user put it.
  wxTextCtrl* arrow = Edit(*panel, "arrow_width");
  arrow->SetFocus();
  wxTheApp->Yield();
  ASSERT_EQ(wxWindow::FindFocus(), arrow);
  panel->Ntfy_AttributesChanged(0, 0);
  EXPECT_EQ(wxWindow::FindFocus(), arrow);
}

TEST_F(PanelRefresh, TheDescriptionLineShowsOnlyShapesThatHaveOne)
{
  DescribedCrater& crater = AddCrater();
  crater.description = "Crater 12 ft";
  kSAEngine* plain = Panel(kClassDefinitions);
  auto* line = dynamic_cast<wxStaticText*>(plain->Qry_KindControl("dim_text"));
  ASSERT_NE(line, nullptr);
  // The line is written by the idle pass, so the blank label is checked after one. The crater's
  // description is not empty, which shows that the kind of shape decides and not the text.
  plain->Ntfy_Idle(0, 0);
  EXPECT_EQ(line->GetLabel(), "");

  m_paths.RemoveAll();
  Add(std::make_unique<DescribedDoor>());
  kSAEngine* described = Panel(kClassDefinitions);
  described->Ntfy_Idle(0, 0);
  EXPECT_EQ(dynamic_cast<wxStaticText*>(described->Qry_KindControl("dim_text"))->GetLabel(), "Door 3 ft");
}

}  // namespace
}  // namespace panel_refresh_test
