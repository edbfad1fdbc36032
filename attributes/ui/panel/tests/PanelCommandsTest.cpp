/*
 * Operates the controls of an attribute panel and checks what the panel hands to its drawing. A
 * test adds shapes to a layer, which also puts their paths in the shared selection, then builds a
 * panel over that selection and clicks, types or sends a notification. The drawing double logs
 * each change as one path, all selected shapes or an editor command, and normally applies none of
 * them, so shapes keep their old values. Shapes, texts and documents are prepared before the panel
 * is built, and scripted dialogs before the click that opens them.
 */
#include "attributes/ui/panel/kSAEngine.h"
#include "attributes/ui/panel/tests/FixedPanelMetrics.h"
#include "core/app/CEditorInstance.h"
#include "core/commands/WindowMessages.h"
#include "core/display/viColor.h"
#include "core/testing/CaseDataOwner.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "geometry/figures/tests/RecordingDrawingWindow.h"
#include "measure/triangulation/kTriangNet.h"
#include "shapes-symbols/callout/kCallout.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes-symbols/lists/kCustomList.h"
#include "shapes-symbols/lists/kCustomListColl.h"
#include "shapes-symbols/lists/kCustomListItem.h"
#include "shapes/events/event_multShapeAttrib.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/stations/kStationLn.h"
#include "shapes/styles/ksText.h"
#include "streets/components/kSCDiv.h"
#include "structures/walls/seWallElement.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"
#include "ui/controls/CGenericWidthDlg.h"
#include "ui/controls/KCPColorDialog.h"
#include "ui/controls/OwnerDrawnButton.h"
#include "ui/controls/PatternComboBox.h"
#include "ui/controls/kColorPicker.h"
#include "ui/controls/kSelectCustomListDlg.h"
#include "wx/MessageEvent.h"
#include "wx/tests/ModalDialogScript.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

namespace panel_commands_test {
namespace {

// The ids are the kinds that Qry_KindControl looks up, so a test can use a control just when its
// id stands here. The caption of struct_elemLength comes back later as the title expected of the
// length dialog.
constexpr char kCraterItems[] = R"(
    <item width="20"><id>stripe_ptrnSplit</id></item>
    <item width="20"><id>stripe_ptrn1</id></item>
    <item width="20"><id>stripe_ptrn2</id></item>
    <item width="40"><id>door_show</id><texti>Door</texti></item>
    <item width="20"><id>text_bold</id></item>
    <item width="40"><id>text_cbDim</id><texti>Dim</texti></item>
    <item width="40"><id>line_pattern</id></item>
    <item width="40"><id>fill_pattern</id></item>
    <item width="20"><id>fill_color_chooser</id></item>
    <item width="20"><id>fill_patternColor</id></item>
    <item width="20"><id>color_custom1</id></item>
    <item width="20"><id>btn_remove</id></item>
    <item width="20"><id>flip_frontToBack</id></item>
    <item width="20"><id>nonunit_ringnext</id></item>
    <item width="20"><id>menu_more</id></item>
    <item width="20"><id>btn_dividerType</id></item>
    <item width="40"><id>struct_elemLength</id><texti>Length</texti></item>
    <item width="20"><id>stationln_activate</id></item>
    <item width="20"><id>stationln_editMeasurements</id></item>
    <item width="20"><id>custom_list</id></item>
    <item width="40"><id>line_width</id></item>
)";

// Kept apart from the other items because the kcallout class receives these alone.
constexpr char kTextItems[] = R"(
    <item width="40"><id>text_content</id></item>
    <item width="40"><id>text_editLeft</id></item>
    <item width="40"><id>text_editRight</id></item>
    <item width="40"><id>text_custom2</id></item>
    <item width="40"><id>text_contentCombo</id></item>
    <item width="20"><id>text_color</id></item>
)";

// Repeats one set of items under six class labels, so that tests find the same ids whichever of
// these shapes is selected. The kcallout class is added separately with just the text items,
// enough for the test of its line breaks.
std::string Definitions()
{
  std::string text = "<propbar><controls></controls>";
  for (const char* label : {"kcrater", "multiple", "kscdiv", "kstationln", "ktriangnet", "sewallelement"})
    text += std::string("<class><label>") + label + "</label>" + kCraterItems + kTextItems + "</class>";
  text += std::string("<class><label>kcallout</label>") + kTextItems + "</class>";
  return text + "</propbar>";
}

// What reached the drawing: "all", "path" or "command", with the event's values.
struct Sent {
  // Tells which of the three overridden entry points of the drawing was called.
  std::string way;
  std::string keyword;
  // Carries the text of a change, such as typed content or the key of a dimension. Text() leaves
  // it out, so tests that care about it read the record directly.
  std::string value2;
  int integer1 = 0;
  int integer2 = 0;
  // Holds one path for "path", one for each target for "all", and none for "command".
  std::vector<std::vector<DWORD>> paths;
  // Stays 0 unless the record is a "command".
  UINT command = 0;
};

// A drawing that records what the panel hands it and changes nothing.
class RecordingDrawing : public kDrawing {
public:
  RecordingDrawing() : kDrawing("Scene", kDgmScale()) {}
  // Returns 1 without calling the base class, so the shape keeps its old value and a later panel
  // over it starts from the same state. The path is copied into the record and does not depend on
  // the event afterwards.
  int Exec_ShapeAttrib(event_shapeAttrib& event, const std::vector<DWORD>& path) override
  {
    sent.push_back({"path", event.Qry_Attrib(), event.Qry_Value2(), event.integer1, event.integer2, {path}, 0});
    return 1;
  }
  // With forward set, the base class makes the change and this override adds no "all" record, so
  // such a test has to check the shapes or the history instead of the log.
  int Exec_MultShapeAttrib(event_multShapeAttrib& event) override
  {
    if (forward)
      return kDrawing::Exec_MultShapeAttrib(event);
    // The keyword and values sit in the attribute event nested inside the event for several
    // shapes, next to the list of targets.
    Sent all{"all",
             event.attribute->Qry_Attrib(),
             event.attribute->Qry_Value2(),
             event.attribute->integer1,
             event.attribute->integer2,
             {},
             0};
    // Paths are copied by value in target order, so a record still holds them after the selection
    // has been emptied for the next case.
    for (std::size_t i = 0; i < event.targets->Qry_Count(); ++i)
      all.paths.push_back(*event.targets->Qry_Path(i));
    sent.push_back(all);
    return 1;
  }
  // Keeps just the command number; the empty strings, zeros and empty path list fill fields that
  // have no meaning for a command.
  int Exec_Command(event_cmd& event) override
  {
    sent.push_back({"command", "", "", 0, 0, {}, event.command});
    return 1;
  }
  std::vector<Sent> sent;
  // The changes to all selected shapes made for real.
  bool forward = false;
};

// A crater with the text, text lines, context menu and description the test gives.
class TextCrater : public kCrater {
public:
  TextCrater() : kCrater(SRect(0, 100, 100, 0), 10.0) {}
  // A tab in this text is what the refresh test expects to see split between the left and right
  // edits.
  std::string GetName() const override { return text; }
  std::string Qry_Text(int line) const override { return "line" + std::to_string(line); }
  UINT Qry_ContextMenuId() const override { return menu; }
  bool Qry_IsRingMember() const override { return ring; }
  std::string text;
  UINT menu = 0;
  bool ring = false;
};

// A drawing window that counts the times it was given the keyboard focus.
class FocusCountingWindow : public RecordingDrawingWindow {
public:
  // Replaces the real focus change with a count, which the line width test reads to see when the
  // panel hands the focus to the drawing window.
  void SetKeyboardFocus() override { ++focused; }
  int focused = 0;
};

// A panel whose pop-up menus are recorded instead of shown.
class RecordingPanel : public kSAEngine {
public:
  using kSAEngine::kSAEngine;
  // A real pop-up would wait for the user, so this one copies out what the tests compare and
  // returns at once. It picks no entry; a test that needs a choice sends the menu event itself.
  void PopUpMenu(wxMenu& menu, const wxPoint&, wxWindow& owner) override
  {
    // Cleared first so that ids from an earlier menu do not add to those of this one.
    checked.clear();
    for (const wxMenuItem* item : menu.GetMenuItems())
      if (item->IsCheckable() && item->IsChecked())
        checked.push_back(item->GetId());
    // Counts the top-level entries, separators included.
    items = menu.GetMenuItemCount();
    // The parameter hides the member of the same name, hence the explicit this.
    this->owner = &owner;
  }
  std::vector<int> checked;
  std::size_t items = 0;
  // Stays null until a menu has been popped up.
  wxWindow* owner = nullptr;
};

// Supplies one drawing with one layer, a selection that starts empty, and a drawing window double.
// The panels are children of m_bar, so wxWidgets deletes them with it unless a test destroys them
// earlier.
class PanelCommands : public testing::Test {
protected:
  PanelCommands()
      : m_frame(new wxFrame(nullptr, wxID_ANY, "commands", wxDefaultPosition, wxSize(1000, 400))),
        m_bar(new wxWindow(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(1000, 200))),
        m_context(&m_window, &m_dc)
  {
    // Every shape of the tests goes into this layer, and its id is the first element of their
    // paths.
    m_layer = m_drawing.Exec_AddLayer("A");
    m_strings.Set(kCrater::kTypeName, "Crater");
    m_strings.Set(kCallout::kTypeName, "Callout");
    m_editor.SetOwner(&m_owner);
    // The panel receives the context and not the editor, so this link is its way to the property
    // list that a test loads into m_editor.
    m_context.SetEditorInstance(&m_editor);
  }
  ~PanelCommands() override
  {
    // The panels read the fixture's drawing, so they go now, before it does; the frame goes when idle.
    m_bar->Destroy();
    m_frame->Destroy();
  }

  // Gives the shape to the layer and selects it in one step. The returned reference stays usable
  // as long as the layer keeps the shape, even when m_paths.RemoveAll() has taken it out of the
  // selection.
  template <typename Shape>
  Shape& Add(std::unique_ptr<Shape> shape)
  {
    // Taken before the move, because the unique_ptr is null afterwards.
    Shape& added = *shape;
    // A path is the layer's id followed by the id that the layer returned for the new shape.
    m_paths.AddPath({m_layer->Qry_Id(), m_layer->Exec_AddShape(std::move(shape), false)});
    return added;
  }
  TextCrater& AddCrater(const std::string& text = "")
  {
    TextCrater& crater = Add(std::make_unique<TextCrater>());
    crater.text = text;
    return crater;
  }
  // The panel, and nothing recorded of what its build sent.
  RecordingPanel* Panel()
  {
    RecordingPanel* panel = Built();
    m_drawing.sent.clear();
    return panel;
  }
  // Leaves the records of the build in place, which lets the refresh test prove that building
  // sends nothing. Other tests go through Panel(), which clears them.
  RecordingPanel* Built()
  {
    return new RecordingPanel(m_drawing, m_paths, &m_context, m_bar, wxFont(), PanelEnvironment{Definitions()},
                              std::make_unique<FixedPanelMetrics>());
  }
  // Delivers the event at once. As a command event it travels from the control up through its
  // parents, so handlers on the panel see it too.
  static void Send(wxWindow* control, wxEventType type, int value = 0)
  {
    // A failed assertion here leaves this helper but not the calling test, which carries on with
    // its own checks.
    ASSERT_NE(control, nullptr);
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(value);
    control->ProcessWindowEvent(event);
  }
  static void Check(wxWindow* control, bool checked)
  {
    auto* box = dynamic_cast<wxCheckBox*>(control);
    ASSERT_NE(box, nullptr);
    // SetValue changes the box without raising an event, so the event a user's click would cause
    // is sent separately.
    box->SetValue(checked);
    Send(box, wxEVT_CHECKBOX, checked ? 1 : 0);
  }
  static void Press(wxWindow* control)
  {
    auto* button = dynamic_cast<OwnerDrawnButton*>(control);
    ASSERT_NE(button, nullptr);
    // Runs the button's own click handling instead of a hand-made event, so a button that stays
    // pressed changes its state as well.
    button->Click();
  }
  // Returns a copy; the index follows the order of adding since the last RemoveAll and must be
  // below the number of selected shapes.
  std::vector<DWORD> Path(std::size_t index) const { return *m_paths.Qry_Path(index); }

  // The order of these members matters: m_context is built from the addresses of m_window and m_dc
  // and therefore has to follow them. The frame likewise comes before the bar, which is its child.
  FakeStringTable m_strings;
  wxFrame* m_frame;
  wxWindow* m_bar;
  RecordingDrawing m_drawing;
  FocusCountingWindow m_window;
  FakeFigureContext m_dc;
  kDrawWndContext m_context;
  CaseDataOwner m_owner;
  CEditorInstance m_editor;
  kLayer* m_layer = nullptr;
  kMultShapePath m_paths;
};

kColorPicker* Picker(kSAEngine& panel, const char* kind)
{
  // Gives null when the panel has no such kind or its control is of another class, so callers that
  // use the result directly rely on the definitions containing the kind.
  return dynamic_cast<kColorPicker*>(panel.Qry_KindControl(kind));
}

// The keyword and integers of what was sent, for short comparisons.
std::string Text(const std::vector<Sent>& sent)
{
  std::string text;
  for (const Sent& one : sent) {
    // The separator stands between records, so an empty log gives an empty string, which the tests
    // use for "nothing was sent".
    if (!text.empty())
      text += "; ";
    // A command becomes for instance "command 33354"; a change of two shapes becomes "all
    // SETNPATTERNS 2 0 paths 2", with integer1 before integer2.
    text += one.way == "command" ? "command " + std::to_string(one.command)
                                 : one.way + " " + one.keyword + " " + std::to_string(one.integer1) + " " +
                                       std::to_string(one.integer2) + " paths " + std::to_string(one.paths.size());
  }
  return text;
}

// Runs each action on a fresh panel over the same two craters and compares the whole log. The
// craters can be shared because the drawing changes nothing.
TEST_F(PanelCommands, ControlsOfTwoShapesSendTheirKeywordsToBoth)
{
  struct Case {
    const char* name;
    std::function<void(kSAEngine&)> act;
    // The complete expected log, so an extra record fails the case just as a missing one does.
    const char* sent;
  };
  const std::vector<Case> cases{
      {"split pressed", [](kSAEngine& p) { Press(p.Qry_KindControl("stripe_ptrnSplit")); },
       "all SETNPATTERNS 2 0 paths 2"},
      {"split pressed and released",
       [](kSAEngine& p) {
         // The first click sends 2 and the second sends 1, although the drawing applied neither:
         // the value follows the state of the button, not the shapes.
         Press(p.Qry_KindControl("stripe_ptrnSplit"));
         Press(p.Qry_KindControl("stripe_ptrnSplit"));
       },
       "all SETNPATTERNS 2 0 paths 2; all SETNPATTERNS 1 0 paths 2"},
      {"first pattern", [](kSAEngine& p) { Press(p.Qry_KindControl("stripe_ptrn1")); }, "all NEXTPATTERN 0 0 paths 2"},
      {"second pattern", [](kSAEngine& p) { Press(p.Qry_KindControl("stripe_ptrn2")); }, "all NEXTPATTERN 1 0 paths 2"},
      {"door shown", [](kSAEngine& p) { Check(p.Qry_KindControl("door_show"), true); }, "all SHOWDOOR 1 0 paths 2"},
      {"line pattern chosen",
       [](kSAEngine& p) {
         // Selects by pattern number, not by list position, and the same 3 is expected in
         // integer1. The event is sent separately to stand for the user's choice.
         dynamic_cast<PatternComboBox*>(p.Qry_KindControl("line_pattern"))->SelectNumber(3);
         Send(p.Qry_KindControl("line_pattern"), wxEVT_COMBOBOX);
       },
       "all LINEPATTERN 3 0 paths 2"},
      {"line pattern without a selection",
       [](kSAEngine& p) {
         // With no entry selected there is no pattern number to send, so the event has to end
         // without a record.
         dynamic_cast<PatternComboBox*>(p.Qry_KindControl("line_pattern"))->SetSelection(wxNOT_FOUND);
         Send(p.Qry_KindControl("line_pattern"), wxEVT_COMBOBOX);
       },
       ""},
      {"fill pattern with a red fill",
       [](kSAEngine& p) {
         // A COLORREF keeps red in its low byte, so 0x0000FF is red and arrives as 255. The
         // pattern number 106 travels with it in integer2.
         Picker(p, "fill_color_chooser")->SetColor(0x0000FF);
         dynamic_cast<PatternComboBox*>(p.Qry_KindControl("fill_pattern"))->SelectNumber(106);
         Send(p.Qry_KindControl("fill_pattern"), wxEVT_COMBOBOX);
       },
       "all FILLCOLOR 255 106 paths 2"},
      {"transparent fill",
       [](kSAEngine& p) {
         // The transparent colour is expected as -1 with pattern 0, unlike a real colour, which
         // goes out together with a pattern.
         Picker(p, "fill_color_chooser")->SetColor(viColor::kTransparent);
         // The first argument says which picker has changed: 0 is the fill, 3 the pattern colour
         // and 11 the custom colour 1. Index 7 further down belongs to none that sends.
         p.Ntfy_ColourPicked(0, 0);
       },
       "all FILLCOLOR -1 0 paths 2"},
      {"fill pattern colour",
       [](kSAEngine& p) {
         // 0x00FF00 is 65280 in decimal, the form in which Text() prints it.
         Picker(p, "fill_patternColor")->SetColor(0x00FF00);
         p.Ntfy_ColourPicked(3, 0);
       },
       "all FILLPTRNCOLOR 65280 0 paths 2"},
      {"custom colour 1",
       [](kSAEngine& p) {
         // 0x123456 is 1193046 in decimal; the 1 after it in the expected text is the number of
         // the custom colour.
         Picker(p, "color_custom1")->SetColor(0x123456);
         p.Ntfy_ColourPicked(11, 0);
       },
       "all CUSTOMCOLORSET 1193046 1 paths 2"},
      {"picker index 7", [](kSAEngine& p) { p.Ntfy_ColourPicked(7, 0); }, ""},
      {"flip with two shapes", [](kSAEngine& p) { Press(p.Qry_KindControl("flip_frontToBack")); }, ""},
      {"more without a single shape", [](kSAEngine& p) { Press(p.Qry_KindControl("menu_more")); }, ""},
      {"element length without wall elements", [](kSAEngine& p) { Send(p.Qry_ElementButton(), wxEVT_BUTTON); }, ""},
  };
  AddCrater();
  AddCrater();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new panel for each case keeps a pressed button or a chosen colour from reaching the next
    // one, and Panel() empties the log as well.
    RecordingPanel* panel = Panel();
    c.act(*panel);
    EXPECT_EQ(Text(m_drawing.sent), c.sent);
    panel->Destroy();
  }
}

// The first selected shape alone decides the new value, which then goes to all. Exactly one crater
// is bold in each case, so a result taken from the second shape would give the other number.
TEST_F(PanelCommands, TheStyleToggleMakesEveryShapeTheOppositeOfTheFirst)
{
  LOGFONT bold{};
  bold.lfHeight = -240;
  bold.lfWeight = 700;
  struct Case {
    const char* name;
    bool firstBold;
    const char* sent;
  };
  for (const Case& c : {Case{"plain first", false, "all TOGGLETEXTBOLD 1 0 paths 2"},
                        Case{"bold first", true, "all TOGGLETEXTBOLD 0 0 paths 2"}})
  {
    SCOPED_TRACE(c.name);
    // Empties the selection but not the layer, so the craters of the previous case still exist and
    // are merely no longer selected.
    m_paths.RemoveAll();
    TextCrater& first = AddCrater("a");
    TextCrater& second = AddCrater("b");
    (c.firstBold ? first : second).Qry_Style().Exec_EnsureText(bold, 1, 1)->SetFont(bold);
    RecordingPanel* panel = Panel();
    Press(panel->Qry_KindControl("text_bold"));
    EXPECT_EQ(Text(m_drawing.sent), c.sent);
  }
}

// Lets the drawing make the change for real, then checks both the undo history and the fonts of
// the shapes.
TEST_F(PanelCommands, OneClickOnThreeShapesIsOneUndoStep)
{
  RegisterShapeCmdKinds();
  // Without this the drawing would just log the click, leaving the history empty and the fonts
  // unchanged.
  m_drawing.forward = true;
  LOGFONT bold{};
  bold.lfHeight = -240;
  bold.lfWeight = 700;
  std::vector<TextCrater*> craters{&AddCrater("a"), &AddCrater("b"), &AddCrater("c")};
  // Just the middle crater starts bold. Flipping each shape by itself would make it plain, while
  // following the plain first shape makes all three bold.
  craters[1]->Qry_Style().Exec_EnsureText(bold, 1, 1)->SetFont(bold);
  RecordingPanel* panel = Panel();
  Press(panel->Qry_KindControl("text_bold"));
  // The count of 1 also depends on the three additions leaving no undo step of their own.
  EXPECT_EQ(m_drawing.Qry_History().Qry_Count(), 1);
  for (TextCrater* crater : craters) {
    LOGFONT font{};
    // Two of the craters were given no text style by the test, so the click must have created it
    // before the font can be read.
    ASSERT_NE(crater->Qry_Style().Qry_Text(), nullptr);
    ASSERT_TRUE(crater->Qry_Style().Qry_Text()->Qry_Font(font));
    EXPECT_EQ(font.lfWeight, 700) << "the plain first shape made every shape bold";
  }
}

// A fill colour is sent with a pattern in integer2. A shape with pattern 0 gets 1, since a colour
// without a pattern would not show, and a shape with pattern 5 keeps 5.
TEST_F(PanelCommands, AFillColourTakesTheShapesPatternOrSolidForNone)
{
  struct Case {
    const char* name;
    WORD pattern;
    const char* sent;
  };
  for (const Case& c :
       {Case{"no pattern", 0, "all FILLCOLOR 255 1 paths 1"}, Case{"pattern 5", 5, "all FILLCOLOR 255 5 paths 1"}})
  {
    SCOPED_TRACE(c.name);
    m_paths.RemoveAll();
    AddCrater().Qry_Style().SetFill(viColor(0x00FFFFFF), c.pattern);
    RecordingPanel* panel = Panel();
    Picker(*panel, "fill_color_chooser")->SetColor(0x0000FF);
    panel->Ntfy_ColourPicked(0, 0);
    EXPECT_EQ(Text(m_drawing.sent), c.sent);
  }
}

TEST_F(PanelCommands, ChoosingNoneInTheFillDialogLeavesTheFillsAsTheyAre)
{
  // Holds the colour picker's settings for the length of the test, with an empty list of custom
  // colours.
  TempProfile profile("[ColorPicker]\r\nCustomColors=\r\n");
  AddCrater().Qry_Style().SetFill(viColor(0x0000FF), 5);
  AddCrater().Qry_Style().SetFill(viColor(0x00FF00), 5);
  RecordingPanel* panel = Panel();
  kColorPicker* fill = Picker(*panel, "fill_color_chooser");
  ASSERT_NE(fill, nullptr);
  bool offered = false;
  // The script must exist before OnClicked, because the dialog is modal and its step runs while
  // that call is still waiting.
  ModalDialogScript<KCPColorDialog> user({[&offered](KCPColorDialog& dialog) {
    wxWindow* none = dialog.FindWindow(KCPColorDialog::kNoneId);
    // Noted in a local, since the dialog is gone by the time the expectation is checked.
    offered = none != nullptr;
    if (none)
      Send(none, wxEVT_BUTTON);
  }});
  fill->OnClicked();
  EXPECT_TRUE(offered) << "the fill colour dialog offers None";
  // Black is the colour value 0, so "no colour" needs a value of its own to be told apart from it.
  EXPECT_EQ(fill->GetColor(), kColorPicker::kNone) << "none is kept as none, not black";
  EXPECT_EQ(Text(m_drawing.sent), "") << "choosing none sends nothing";

  // A fill pattern chosen now has no fill colour to go with and sends nothing either.
  dynamic_cast<PatternComboBox*>(panel->Qry_KindControl("fill_pattern"))->SelectNumber(106);
  Send(panel->Qry_KindControl("fill_pattern"), wxEVT_COMBOBOX);
  EXPECT_EQ(Text(m_drawing.sent), "");
}

// The checkbox has to do two things: send the change to the shape and move the keyboard focus to
// the content edit.
TEST_F(PanelCommands, UncheckingTheDimensionsPutsTheFocusInTheContent)
{
  // A window can take the keyboard focus only while it is shown, so this test shows the frame.
  m_frame->Show();
  AddCrater("text");
  RecordingPanel* panel = Panel();
  Check(panel->Qry_KindControl("text_cbDim"), false);
  // Lets pending window events run, so that a focus change still under way is finished before
  // FindFocus looks.
  wxTheApp->Yield();
  EXPECT_EQ(Text(m_drawing.sent), "all TOGGLEDIMENSIONS 0 0 paths 1");
  EXPECT_EQ(wxWindow::FindFocus(), panel->Qry_KindControl("text_content"));
}

TEST_F(PanelCommands, TypedTextGoesToTheOneShapeWithItsLineBreaks)
{
  AddCrater();
  RecordingPanel* panel = Panel();
  ASSERT_FALSE(panel->Qry_KindControl("text_color")->IsEnabled()) << "no text yet";
  auto* content = dynamic_cast<wxTextCtrl*>(panel->Qry_KindControl("text_content"));
  ASSERT_NE(content, nullptr);
  // SetValue raises a text event, as typing does, while ChangeValue would not.
  content->SetValue("a~b");
  ASSERT_EQ(m_drawing.sent.size(), 1u);
  // A text typed for one selected shape goes to its own path and not through the event for several
  // shapes.
  EXPECT_EQ(m_drawing.sent[0].way, "path");
  EXPECT_EQ(m_drawing.sent[0].keyword, "SETTEXT");
  // The "~" typed into the edit stands for a line break and is sent as "\r\n".
  EXPECT_EQ(m_drawing.sent[0].value2, "a\r\nb");
  EXPECT_EQ(m_drawing.sent[0].paths, std::vector<std::vector<DWORD>>{Path(0)});
  // The crater itself still has an empty text, as the drawing only logged the change, so the
  // picker must follow what was typed.
  EXPECT_TRUE(panel->Qry_KindControl("text_color")->IsEnabled()) << "a text has a colour";

  // A callout keeps the "~".
  m_paths.RemoveAll();
  Add(std::make_unique<kCallout>(olLn(SPoint(0, 0), SPoint(100, 100))));
  RecordingPanel* callout = Panel();
  dynamic_cast<wxTextCtrl*>(callout->Qry_KindControl("text_content"))->SetValue("a~b");
  ASSERT_EQ(m_drawing.sent.size(), 1u);
  EXPECT_EQ(m_drawing.sent[0].value2, "a~b");
}

// Both edits feed one text, and a change in either sends the two parts joined by a tab.
TEST_F(PanelCommands, TheLeftAndRightTextsJoinAboutATab)
{
  AddCrater();
  RecordingPanel* panel = Panel();
  auto* left = dynamic_cast<wxTextCtrl*>(panel->Qry_KindControl("text_editLeft"));
  auto* right = dynamic_cast<wxTextCtrl*>(panel->Qry_KindControl("text_editRight"));
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  // Each SetValue sends a record of its own, which is why the checks read the last one.
  left->SetValue("one");
  right->SetValue("two");
  ASSERT_FALSE(m_drawing.sent.empty());
  EXPECT_EQ(m_drawing.sent.back().value2, "one\ttwo");
  right->SetValue("");
  // The tab stays when the right part is empty, so "one" remains recognisable as the left text.
  EXPECT_EQ(m_drawing.sent.back().value2, "one\t");
}

TEST_F(PanelCommands, ARefreshWritingTheShapesTextsSendsNothing)
{
  AddCrater("x\ty");
  // Uses Built() and not Panel(), because Panel() would throw away the very records this test
  // looks for.
  RecordingPanel* panel = Built();
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(panel->Qry_KindControl("text_editLeft"))->GetValue(), "x");
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(panel->Qry_KindControl("text_editRight"))->GetValue(), "y");
  EXPECT_EQ(Text(m_drawing.sent), "");
}

TEST_F(PanelCommands, ACustomTextThatDiffersFromItsLineIsSentWithItsIndex)
{
  AddCrater();
  RecordingPanel* panel = Panel();
  // The crater holds "line2" here, so "new" is a real change. The 2 at the end of the kind is the
  // index expected in integer1.
  dynamic_cast<wxTextCtrl*>(panel->Qry_KindControl("text_custom2"))->SetValue("new");
  ASSERT_EQ(m_drawing.sent.size(), 1u);
  EXPECT_EQ(m_drawing.sent[0].keyword, "SETCUSTOMTEXT");
  EXPECT_EQ(m_drawing.sent[0].value2, "new");
  EXPECT_EQ(m_drawing.sent[0].integer1, 2);
}

TEST_F(PanelCommands, AChosenListItemBreaksItsLines)
{
  // The property list and the crater's property must both be set before the panel is built, and
  // both name "Unit", which ties the entry "x~y" to this shape.
  ASSERT_TRUE(m_editor.SetDocPropList("Class=Unit;Name1=x~y").m_ok);
  AddCrater().SetProperty(21, "Unit");
  RecordingPanel* panel = Panel();
  auto* combo = dynamic_cast<wxComboBox*>(panel->Qry_KindControl("text_contentCombo"));
  ASSERT_NE(combo, nullptr);
  combo->SetSelection(0);
  // Drops whatever was logged so far, so the size check counts the event sent next and nothing
  // else.
  m_drawing.sent.clear();
  Send(combo, wxEVT_COMBOBOX);
  ASSERT_EQ(m_drawing.sent.size(), 1u);
  EXPECT_EQ(m_drawing.sent[0].value2, "x\r\ny");
}

TEST_F(PanelCommands, RemoveRegionGoesToTheOnePathWithTheShapesId)
{
  TextCrater& crater = AddCrater();
  RecordingPanel* panel = Panel();
  Press(panel->Qry_KindControl("btn_remove"));
  ASSERT_EQ(m_drawing.sent.size(), 1u);
  EXPECT_EQ(m_drawing.sent[0].way, "path");
  EXPECT_EQ(m_drawing.sent[0].keyword, "REMOVEREGION");
  // The shape's own id is sent as the value, in addition to the path that leads to it.
  EXPECT_EQ(m_drawing.sent[0].integer1, static_cast<int>(crater.Qry_Id()));
  EXPECT_EQ(m_drawing.sent[0].paths, std::vector<std::vector<DWORD>>{Path(0)});
}

// Covers both halves of the menu: the entry checked for the current kind, and the change sent for
// a chosen entry.
TEST_F(PanelCommands, TheDividerMenuChecksTheKindAndSendsTheChosenOneToTheStreet)
{
  // Kind 3 is checked as entry 33012, while entry 33010 sends kind 2. The ids are thus no fixed
  // distance from the kinds and need a mapping in both directions.
  Add(std::make_unique<kSCDiv>(100, BYTE{3}));
  RecordingPanel* panel = Panel();
  Press(panel->Qry_KindControl("btn_dividerType"));
  EXPECT_EQ(panel->items, 3u);
  EXPECT_EQ(panel->checked, std::vector<int>{33012}) << "painted";
  EXPECT_EQ(panel->owner, panel);

  // The recorded menu picks nothing, so the choice is delivered to the panel, which was the owner
  // of the menu.
  wxCommandEvent wide(wxEVT_MENU, 33010);
  panel->ProcessWindowEvent(wide);
  ASSERT_EQ(m_drawing.sent.size(), 1u);
  EXPECT_EQ(m_drawing.sent[0].keyword, "SETDIVIDER");
  EXPECT_EQ(m_drawing.sent[0].integer1, 2);
  // The path holds just the layer's id: the divider's own id is cut off, and the change goes to
  // what contains the divider.
  EXPECT_EQ(m_drawing.sent[0].paths, std::vector<std::vector<DWORD>>{{m_layer->Qry_Id()}}) << "the parent's path";
}

TEST_F(PanelCommands, EditorCommandsOfOneShape)
{
  TextCrater& crater = AddCrater();
  // Set before the panel is built, so the ring button has a ring member to work on.
  crater.ring = true;
  RecordingPanel* panel = Panel();
  Press(panel->Qry_KindControl("flip_frontToBack"));
  Press(panel->Qry_KindControl("nonunit_ringnext"));
  EXPECT_EQ(Text(m_drawing.sent), "command 33354; command 33381");

  m_paths.RemoveAll();
  Add(std::make_unique<kStationLn>());
  RecordingPanel* station = Panel();
  // Removes the window calls made while building, leaving those caused by the activation.
  m_window.calls.clear();
  Send(station->Qry_KindControl("stationln_activate"), wxEVT_BUTTON);
  EXPECT_EQ(Text(m_drawing.sent), "command 33280");
  // Activating a station line does more than send its command: it also notifies the drawing
  // window.
  EXPECT_EQ(m_window.calls, std::vector<std::string>{"NotifyGrid 0"});
}

// Presses both station buttons on a net. The edit button sends its command and the activate button
// adds nothing, so the log holds a single entry.
TEST_F(PanelCommands, EditMeasurementsOfATriangulationNet)
{
  Add(std::make_unique<kTriangNet>());
  RecordingPanel* panel = Panel();
  Send(panel->Qry_KindControl("stationln_editMeasurements"), wxEVT_BUTTON);
  Send(panel->Qry_KindControl("stationln_activate"), wxEVT_BUTTON);
  EXPECT_EQ(Text(m_drawing.sent), "command 33020") << "only a station line is activated";
}

TEST_F(PanelCommands, TheElementLengthButtonAsksForTheCommonLengthAndSendsTheAnswer)
{
  m_strings.Set(2768, ":");
  // The two walls differ in their third argument but share 120 in the fourth, which is the length
  // the dialog is expected to show.
  Add(std::make_unique<seWallElement>(1, olLn(SPoint(0, 0), SPoint(1000, 0)), 100.0, 120.0));
  Add(std::make_unique<seWallElement>(1, olLn(SPoint(0, 0), SPoint(1000, 0)), 300.0, 120.0));
  RecordingPanel* panel = Panel();
  wxWindow* button = panel->Qry_ElementButton();
  ASSERT_NE(button, nullptr);
  std::string shown;
  std::string title;
  wxRect placed;
  // Runs while the dialog is open and copies its text, title and position to locals, as the dialog
  // cannot be asked after it closes.
  ModalDialogScript<CGenericWidthDlg> user({[&](CGenericWidthDlg& d) {
    shown = d.Qry_WidthText();
    title = d.GetTitle().utf8_string();
    placed = d.GetScreenRect();
    d.SetWidthText("5 in");
    d.Exec_OK();
  }});
  Send(button, wxEVT_BUTTON);
  EXPECT_EQ(shown, m_drawing.Qry_Scale().FormatLength(120));
  EXPECT_EQ(title, "Length");
  EXPECT_EQ(placed.GetBottom(), button->GetScreenRect().GetBottom());
  // The expected value comes from the drawing's own scale, so the test does not depend on how many
  // units five inches make.
  kDgmScale::ParsedLength five;
  ASSERT_TRUE(m_drawing.Qry_Scale().ParseLength(0, "5 in", kDgmScale::kInch, five, false, kDgmScale::TypedUnitWords()));
  EXPECT_EQ(Text(m_drawing.sent), "all ELEMSIZE " + std::to_string(five.logical) + " 0 paths 2");

  // Elements of different lengths ask nothing.
  m_paths.RemoveAll();
  Add(std::make_unique<seWallElement>(1, olLn(SPoint(0, 0), SPoint(1000, 0)), 100.0, 120.0));
  Add(std::make_unique<seWallElement>(1, olLn(SPoint(0, 0), SPoint(1000, 0)), 300.0, 140.0));
  RecordingPanel* different = Panel();
  // No step is scripted, because lengths of 120 and 140 have no common value to offer and no
  // dialog may open.
  ModalDialogScript<CGenericWidthDlg> nobody({});
  Send(different->Qry_ElementButton(), wxEVT_BUTTON);
  EXPECT_EQ(nobody.StepsPlayed(), 0u);
  EXPECT_EQ(Text(m_drawing.sent), "");
}

// Ticking an entry must link it to the crater in both scenes, but a marker shape is added just in
// the drawing and not on the form page.
TEST_F(PanelCommands, TheCustomListButtonLinksTheTicksMarksThemOutsideFormsAndRefreshesTheMarkers)
{
  struct Case {
    const char* name;
    const char* sceneType;
    bool marked;
  };
  for (const Case& c : {Case{"a drawing", "3", true}, Case{"a form page", "1", false}}) {
    SCOPED_TRACE(c.name);
    m_paths.RemoveAll();
    m_drawing.SetProperty(82, c.sceneType);
    TextCrater& crater = AddCrater();
    auto lists = std::make_shared<kCustomListColl>();
    auto list = std::make_unique<kCustomList>("L1", "", "Evidence", "");
    list->AddItem(std::make_unique<kCustomListItem>("I1", "7", "Knife", ""));
    // Taken before the list is moved into the collection, for use in the link check below.
    const kCustomList& evidence = *list;
    lists->AddList(std::move(list));
    FakeDocument document;
    document.customLists = lists;
    m_context.SetDocument(&document, nullptr, &m_drawing);
    RecordingPanel* panel = Panel();
    // Craters of the earlier case remain in the layer, so the marker is detected by growth and not
    // by an absolute count.
    const std::size_t shapesBefore = m_layer->Qry_Shapes().Qry_Count();
    ModalDialogScript<kSelectCustomListDlg> user({[](kSelectCustomListDlg& d) {
      d.Qry_ItemList()->Check(0, true);
      d.Exec_OK();
    }});
    Press(panel->Qry_KindControl("custom_list"));
    EXPECT_EQ(user.StepsPlayed(), 1u);
    EXPECT_TRUE(
        lists->Qry_IsLinked(m_drawing.Qry_Id(), *m_layer, crater, evidence, *evidence.Qry_Items().Qry_Items().front()));
    EXPECT_EQ(m_layer->Qry_Shapes().Qry_Count() > shapesBefore, c.marked) << "a marker for the link";
    EXPECT_EQ(Text(m_drawing.sent), "command 40828");
    // The document is local to this round of the loop, so the context must let go of it before it
    // is destroyed.
    m_context.SetDocument(nullptr, nullptr, nullptr);
    panel->Destroy();
  }
}

TEST_F(PanelCommands, TheMoreButtonShowsTheShapesMenuForTheMainWindow)
{
  // The default of 0 gives the crater no menu id; the test supplies one so that there is a menu to
  // show.
  AddCrater().menu = 2516;
  RecordingPanel* panel = Panel();
  Press(panel->Qry_KindControl("menu_more"));
  EXPECT_GT(panel->items, 0u);
  // Commands chosen here are meant for the main window, unlike those of the divider menu, which
  // the panel owns and handles itself.
  EXPECT_EQ(panel->owner, wxTheApp->GetTopWindow());
  EXPECT_NE(panel->owner, panel);
  EXPECT_TRUE(m_drawing.sent.empty());
}

// Typed into the line width edit, then the focus leaves it.
void TypeAndLeave(wxWindow* control, const std::string& text)
{
  auto* edit = dynamic_cast<wxTextCtrl*>(control);
  ASSERT_NE(edit, nullptr);
  // ChangeValue raises no text event, so whatever is sent afterwards comes from losing the focus.
  edit->ChangeValue(wxString::FromUTF8(text));
  // A focus event does not travel up to the parents as a command event does, so it is delivered to
  // the edit itself.
  wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
  leave.SetEventObject(edit);
  edit->ProcessWindowEvent(leave);
}

// A spin button's command as the spinner sends it to the panel.
void Spin(kSAEngine& panel, int command)
{
  // The command number travels in the first parameter, and the second stays 0.
  MessageEvent event(Messages::kCommand, static_cast<WPARAM>(command), 0);
  panel.ProcessWindowEvent(event);
}

TEST_F(PanelCommands, ATypedLineWidthGoesToAllShapesOnceAndAnUnreadableOneNowhere)
{
  AddCrater();
  AddCrater();
  RecordingPanel* panel = Panel();
  wxWindow* edit = panel->Qry_KindControl("line_width");
  ASSERT_NE(edit, nullptr);

  TypeAndLeave(edit, "4");
  ASSERT_EQ(m_drawing.sent.size(), 1U);
  EXPECT_EQ(m_drawing.sent[0].keyword, "LINEWIDTH");
  EXPECT_EQ(m_drawing.sent[0].paths, (std::vector<std::vector<DWORD>>{Path(0), Path(1)}));
  // The edit no longer shows the bare "4", so the panel has rewritten the field after reading it.
  const std::string shown = dynamic_cast<wxTextCtrl*>(edit)->GetValue().utf8_string();
  EXPECT_NE(shown, "4");
  m_drawing.sent.clear();

  // The recording drawing changed nothing, so the typed width is sent again only once typed again.
  TypeAndLeave(edit, "");
  EXPECT_TRUE(m_drawing.sent.empty());
  // Leaving the edit must not pull the focus into the drawing window.
  EXPECT_EQ(m_window.focused, 0);

  TypeAndLeave(edit, "abc");
  EXPECT_TRUE(m_drawing.sent.empty());
  // The same command has two outcomes here. Now it sends nothing and gives the drawing window the
  // focus; after "4 in" it sends a width and leaves the focus count at 1.
  Spin(*panel, 4231);
  EXPECT_TRUE(m_drawing.sent.empty());
  EXPECT_EQ(m_window.focused, 1);

  dynamic_cast<wxTextCtrl*>(edit)->ChangeValue("4 in");
  Spin(*panel, 4231);
  ASSERT_EQ(m_drawing.sent.size(), 1U);
  EXPECT_EQ(m_drawing.sent[0].keyword, "LINEWIDTH");
  EXPECT_EQ(m_window.focused, 1);
}

TEST_F(PanelCommands, ADimensionOfSeveralShapesGoesToAllWithItsKey)
{
  AddCrater();
  AddCrater();
  RecordingPanel* panel = Panel();
  // A plain edit made by the test is enough, as the method takes the control and the key as
  // arguments. The panel is its parent and deletes it.
  auto* edit = new wxTextCtrl(panel, wxID_ANY, "400");
  EXPECT_TRUE(panel->Exec_ApplyDimension(edit, "_rotation_", 0));
  ASSERT_EQ(m_drawing.sent.size(), 1U);
  EXPECT_EQ(m_drawing.sent[0].way, "all");
  EXPECT_EQ(m_drawing.sent[0].keyword, "SETDIMENSION");
  // The key tells the drawing which dimension is meant, while the typed number goes in integer1.
  EXPECT_EQ(m_drawing.sent[0].value2, "_rotation_");
  EXPECT_EQ(m_drawing.sent[0].integer1, 400);
  EXPECT_EQ(m_drawing.sent[0].paths.size(), 2U);
  EXPECT_TRUE(panel->Qry_Measurements().empty());
  m_drawing.sent.clear();

  edit->ChangeValue("  ");
  // Blank input counts as handled and sends nothing, whereas the unreadable "long" is reported as
  // false. Neither reaches the drawing.
  EXPECT_TRUE(panel->Exec_ApplyDimension(edit, "_length_", 0));
  edit->ChangeValue("long");
  EXPECT_FALSE(panel->Exec_ApplyDimension(edit, "_length_", 0));
  EXPECT_TRUE(m_drawing.sent.empty());
}

}  // namespace
}  // namespace panel_commands_test
