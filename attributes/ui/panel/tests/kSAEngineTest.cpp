/*
 * Checks the attribute panel that kSAEngine builds from an XML definition and the selected shapes:
 * its keys, units, layout, fonts, focus, undo behaviour and registration. The fixture swaps two
 * panel kind builders for simple text edits, so that rectangles and ids are predictable. Each test
 * adds craters, selects some of them by id and then creates a panel. The selection, the builders
 * and g_failSize have to be set before that, because the constructor already builds the controls.
 * The expected rectangles rest on fixed metrics in which one dialog unit (DLU) is two pixels both
 * ways.
 */
#include "attributes/ui/panel/kSAEngine.h"

#include "attributes/ui/panel/AttributePanelInstall.h"
#include "attributes/ui/panel/PanelKindBuilders.h"
#include "attributes/ui/panel/kStatic.h"
#include "attributes/ui/panel/tests/FixedPanelMetrics.h"
#include "core/display/viColor.h"
#include "core/ui/AttributePanels.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/tests/RecordingDrawingWindow.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes/kinds/kMultShapePath.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/controls/kColorPicker.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

namespace sa_engine_test {

// Initialising this global registers the environment before the tests run, and GoogleTest takes
// ownership of the object. Nothing reads the pointer, hence the maybe_unused.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// The crater's class with a row of two stand-in controls and a left label, then a right label; the
// other classes name controls no builder knows.
constexpr char kDefinitions[] = R"(<propbar>
  <controls></controls>
  <class>
    <label>kcrater</label>
    <item width="20"><id>line_width</id><textp>Size</textp><tip>The size</tip></item>
    <item width="20" maxlength="5"><id>stand_in_edit</id><textp>Name</textp></item>
    <item flag="1"><id>text_static</id><textp>Left</textp></item>
    <item><id>newline</id></item>
    <item><id>text_static</id><textp>Right</textp></item>
  </class>
  <class><label>multiple</label><item width="20"><id>stand_in_edit</id></item></class>
  <class><label>kcrater:nothing</label><item width="20"><id>line_width</id></item></class>
</propbar>)";

constexpr int kSizeId = 5001;
constexpr int kNameId = 5002;
// The id a text edit gets in the right-to-left test, where the panel leaves the direction of this
// id alone but changes that of kSizeId.
constexpr int kContentId = 4682;

// What the stand-in builders do: edits made right-to-left, as in a right-to-left language; the
// size builder's control can be made to fail.
bool g_failSize = false;

wxWindow* MakeEdit(kSAEngine& panel, const wxRect& rect, int id)
{
  // The panel is the parent, so it deletes the edit; the builders keep no pointer to it.
  auto* edit = new wxTextCtrl(&panel, id, "", rect.GetPosition(), rect.GetSize());
  edit->SetLayoutDirection(wxLayout_RightToLeft);
  return edit;
}

// The panel works out the rectangle and calls the lambda to get the control. g_failSize is read
// inside the lambda, so its value counts at the moment a panel is built, not when the builder is
// registered.
void BuildSize(kSAEngine& panel, cDef& item)
{
  panel.BuildItem(item, kSizeId, [&panel](const wxRect& rect) -> wxWindow* {
    return g_failSize ? nullptr : MakeEdit(panel, rect, kSizeId);
  });
}

void BuildName(kSAEngine& panel, cDef& item)
{
  panel.BuildItem(item, kNameId, [&panel](const wxRect& rect) { return MakeEdit(panel, rect, kNameId); });
}

// A drawing window that notes when it takes the keyboard focus.
class FocusWindow : public RecordingDrawingWindow {
public:
  void SetKeyboardFocus() override { focused = true; }
  bool focused = false;
};

// Holds a bar window inside a frame, a drawing with one layer, and the selection the panels are
// given. Members are initialised in the order they are declared: m_frame must stay before m_bar,
// which is created as its child.
class SAEngineTest : public ::testing::Test {
protected:
  SAEngineTest()
      : m_frame(new wxFrame(nullptr, wxID_ANY, "panel", wxDefaultPosition, wxSize(800, 400))),
        m_bar(new wxWindow(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 200))),
        m_drawing("Scene", kDgmScale()),
        m_context(&m_window, nullptr)
  {
    // The builder table is shared by the whole program, so the replaced entries are kept and put
    // back by the destructor. Tests may therefore set these two kinds again without restoring
    // them.
    m_previousSize = SetPanelKindBuilder("line_width", &BuildSize);
    m_previousName = SetPanelKindBuilder("stand_in_edit", &BuildName);
    m_layer = m_drawing.Exec_AddLayer("A");
    // Reset for each test, since one test sets it to true and it is a global.
    g_failSize = false;
    m_strings.Set(kCrater::kTypeName, "Crater");
  }
  ~SAEngineTest() override
  {
    SetPanelKindBuilder("line_width", m_previousSize);
    SetPanelKindBuilder("stand_in_edit", m_previousName);
    // The panels read the fixture's drawing, so they go now, before it does; the frame goes when idle.
    m_bar->Destroy();
    m_frame->Destroy();
  }

  // The returned reference stays good after the move, because only ownership passes to the layer
  // and the crater itself stays where it is. Ids are appended, so m_ids[0] belongs to the first
  // crater added. A non-empty profile becomes the part of the key after the colon, as in
  // "kCrater:A".
  kCrater& AddCrater(const std::string& profile = "")
  {
    auto crater = std::make_unique<kCrater>(SRect(0, 100, 100, 0), 10.0);
    kCrater& added = *crater;
    if (!profile.empty())
      crater->SetProperty(70, profile);
    const DWORD id = m_layer->Exec_AddShape(std::move(crater), false);
    m_ids.push_back(id);
    return added;
  }
  void Select(const std::vector<DWORD>& ids)
  {
    // Starts from an empty path list, so a second call replaces the selection instead of adding to
    // it. Ids are not checked here, which lets a test select a shape that does not exist.
    m_paths = kMultShapePath();
    for (DWORD id : ids)
      m_paths.AddPath({m_layer->Qry_Id(), id});
  }
  // The panel is a child of m_bar, which deletes it, so tests can drop the returned pointer and
  // create several panels in a row.
  kSAEngine* Panel(PanelEnvironment environment = {kDefinitions}, bool touch = false, const wxFont& font = wxFont())
  {
    auto metrics = std::make_unique<FixedPanelMetrics>();
    metrics->touch = touch;
    return new kSAEngine(m_drawing, m_paths, &m_context, m_bar, font, std::move(environment), std::move(metrics));
  }
  // Takes edges where wxRect wants a size; right and bottom lie just outside. Rect(60, 4, 100, 30)
  // is 40 wide and 26 high.
  static wxRect Rect(int left, int top, int right, int bottom)
  {
    return wxRect(wxPoint(left, top), wxSize(right - left, bottom - top));
  }
  // The labels of the panel, in creation order.
  static std::vector<kStatic*> Labels(kSAEngine& panel)
  {
    // The cast skips the edits, so an index counts labels only. The caption is a kStatic too and
    // comes last, as it is made after the rows.
    std::vector<kStatic*> labels;
    for (wxWindow* child : panel.GetChildren())
      if (auto* label = dynamic_cast<kStatic*>(child))
        labels.push_back(label);
    return labels;
  }

  FakeStringTable m_strings;
  wxFrame* m_frame;
  wxWindow* m_bar;
  kDrawing m_drawing;
  FocusWindow m_window;
  kDrawWndContext m_context;
  kLayer* m_layer = nullptr;
  std::vector<DWORD> m_ids;
  kMultShapePath m_paths;
  PanelKindBuilder m_previousSize = nullptr;
  PanelKindBuilder m_previousName = nullptr;
};

TEST_F(SAEngineTest, TakesTheSelectionsKeysInOrderAndTheOnlyShapesHideMask)
{
  AddCrater("B").SetProperty(4, "1");
  AddCrater("A").SetProperty(4, "16");
  // The second crater is selected first, so the keys must come out as A, B; the order of creation
  // would give B, A. No shape has the id 999.
  Select({m_ids[1], m_ids[0], 999});
  kSAEngine* several = Panel();
  EXPECT_EQ(several->Qry_Keys(), (std::vector<std::string>{"kCrater:A", "kCrater:B"})) << "the missing path adds none";
  // The two shapes carry the masks 1 and 16, yet neither they nor their combination is used: a
  // mask counts only when a single shape is selected.
  EXPECT_EQ(several->Qry_HideMask(), 0u);

  Select({m_ids[1]});
  kSAEngine* one = Panel();
  EXPECT_EQ(one->Qry_Keys(), std::vector<std::string>{"kCrater:A"});
  EXPECT_EQ(one->Qry_HideMask(), 16u);
}

TEST_F(SAEngineTest, TheUnitsFollowTheUnitTypeAndTheScene)
{
  AddCrater();
  Select({m_ids[0]});
  EXPECT_EQ(Panel({kDefinitions, false})->Qry_Units(), (PanelUnits{2, 4}));
  EXPECT_EQ(Panel({kDefinitions, true})->Qry_Units(), (PanelUnits{3, 5}));
  // Property 82 of the scene changes only the second unit, from 5 to 6; the first follows the
  // environment's flag alone.
  m_drawing.SetProperty(82, "4");
  EXPECT_EQ(Panel({kDefinitions, true})->Qry_Units(), (PanelUnits{3, 6}));
}

TEST_F(SAEngineTest, SitsAtTheLeftFullWidthAndCentredDown)
{
  AddCrater();
  // The bar is 200 high and the panel 100, so the top is (200 - 100) / 2 = 50. With a bar 90 high
  // the same sum gives -5, which is raised to 1.
  Select({m_ids[0]});
  // The template's 50 dialog units are 100 pixels.
  EXPECT_EQ(Panel()->GetRect(), wxRect(0, 50, 600, 100));
  m_bar->SetSize(300, 90);
  EXPECT_EQ(Panel()->GetRect(), wxRect(0, 1, 300, 100)) << "at least one pixel down";
}

TEST_F(SAEngineTest, BuildsTheRowsWithLabelsControlsAndTheCaption)
{
  AddCrater();
  Select({m_ids[0]});
  kSAEngine* panel = Panel();
  ASSERT_TRUE(panel->IsBuilt());
  // Ids are listed in the order the controls were made. The plain text labels are not among them,
  // but the caption is.
  EXPECT_EQ(panel->Qry_ControlIds(), (std::vector<int>{kSizeId, kNameId, kSAEngine::kCaptionId}));

  // "line_width" starts the row: a label of at least 30 DLU, the control, room for its spinner.
  wxWindow* size = panel->FindWindow(kSizeId);
  ASSERT_NE(size, nullptr);
  // The label takes 30 DLU, or 60 pixels, so the control starts at 60 and its width of 20 DLU ends
  // it at 100. The row runs from 4 to 30, 13 DLU high.
  EXPECT_EQ(size->GetRect(), Rect(60, 4, 100, 30));
  EXPECT_EQ(size->GetToolTipText(), "The size");
  // The next item starts at 100 + 17 + 1: its label is its text (4 × 6 + 2) and a 3-DLU gap.
  wxWindow* name = panel->FindWindow(kNameId);
  ASSERT_NE(name, nullptr);
  // The label starts at 118 and is 26 wide, ending at 144. The gap of 6 pixels puts the edit at
  // 150, and 40 more pixels end it at 190.
  EXPECT_EQ(name->GetRect(), Rect(150, 4, 190, 30));
  EXPECT_EQ(name->GetToolTipText(), "") << "no tip, no tooltip";

  const std::vector<kStatic*> labels = Labels(*panel);
  // Two labels belong to the edits, two are text_static items, and the last is the caption.
  ASSERT_EQ(labels.size(), 5u);
  // The label that starts the row with its control is left-aligned and the one further along is
  // right-aligned. A text_static is right-aligned unless its flag is 1, even at the start of a
  // row, as "Right" shows.
  struct Expected {
    std::string text;
    wxRect rect;
    bool right;
  } const expected[] = {
      {"Size", Rect(0, 4, 60, 30), false},
      {"Name", Rect(118, 4, 144, 30), true},
      {"Left", Rect(191, 4, 217, 30), false},  // flag 1
      {"Right", Rect(0, 42, 60, 68), true},    // row 1 at 19 DLU
      {"Shape: Crater", Rect(77, 42, 77 + 6 * 13 + 2, 68), true},
  };
  for (std::size_t index = 0; index < labels.size(); ++index) {
    EXPECT_EQ(labels[index]->GetLabel().utf8_string(), expected[index].text) << index;
    EXPECT_EQ(labels[index]->GetRect(), expected[index].rect) << expected[index].text;
    EXPECT_EQ(labels[index]->HasFlag(wxALIGN_RIGHT), expected[index].right) << expected[index].text;
  }
  EXPECT_EQ(labels[4]->GetId(), kSAEngine::kCaptionId);
}

TEST_F(SAEngineTest, TheSideBarsFontGoesToThePanelsControls)
{
  AddCrater();
  Select({m_ids[0]});
  const wxFont font(wxFontInfo(17).FaceName("Sans").Bold());
  kSAEngine* panel = Panel({kDefinitions}, false, font);
  ASSERT_FALSE(panel->GetChildren().empty());
  for (wxWindow* child : panel->GetChildren())
    EXPECT_EQ(child->GetFont().GetPointSize(), 17) << child->GetLabel();
  // Guards against setting the font on the panel itself.
  EXPECT_NE(panel->GetFont().GetPointSize(), 17) << "the panel keeps its own";
}

TEST_F(SAEngineTest, SeveralShapesNameEveryTypeInTheCaption)
{
  AddCrater();
  AddCrater();
  Select({m_ids[0], m_ids[1]});
  kSAEngine* panel = Panel();
  wxWindow* caption = panel->FindWindow(kSAEngine::kCaptionId);
  ASSERT_NE(caption, nullptr);
  // Names are not merged when the types are equal. A space follows each name, the last one
  // included, so the text ends in a blank.
  EXPECT_EQ(caption->GetLabel().utf8_string(), "Shapes: Crater ,Crater ");
}

TEST_F(SAEngineTest, AHiddenItemMakesNothingAndLeavesTheCursor)
{
  // The mask must be set before the panel is created, since the items are built in its
  // constructor.
  AddCrater().SetProperty(4, "1");  // hides "line_width"
  Select({m_ids[0]});
  kSAEngine* panel = Panel();
  EXPECT_EQ(panel->FindWindow(kSizeId), nullptr);
  // The edit's label now starts the row: left-aligned and 30 DLU wide.
  wxWindow* name = panel->FindWindow(kNameId);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetRect(), Rect(60, 4, 100, 30));
  const std::vector<kStatic*> labels = Labels(*panel);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels[0]->GetLabel(), "Name");
  EXPECT_FALSE(labels[0]->HasFlag(wxALIGN_RIGHT));
}

TEST_F(SAEngineTest, AControlThatFailsLeavesAGap)
{
  AddCrater();
  Select({m_ids[0]});
  // Unlike a hidden item, a failed one still moves the cursor on: the name edit stays at 150,
  // where it is when the size edit exists, and only the failed id is absent from the list.
  g_failSize = true;
  kSAEngine* panel = Panel();
  EXPECT_EQ(panel->FindWindow(kSizeId), nullptr);
  EXPECT_EQ(panel->Qry_ControlIds(), (std::vector<int>{kNameId, kSAEngine::kCaptionId}));
  ASSERT_NE(panel->FindWindow(kNameId), nullptr);
  EXPECT_EQ(panel->FindWindow(kNameId)->GetRect(), Rect(150, 4, 190, 30));
}

TEST_F(SAEngineTest, TouchScreenControlsAreFourPixelsTaller)
{
  AddCrater();
  Select({m_ids[0]});
  kSAEngine* panel = Panel({kDefinitions}, true);
  ASSERT_NE(panel->FindWindow(kNameId), nullptr);
  // The bottom moves from 30 to 34, while the left, top and right edges stay as they are without
  // touch.
  EXPECT_EQ(panel->FindWindow(kSizeId)->GetRect(), Rect(60, 4, 100, 34));
}

TEST_F(SAEngineTest, MaxLengthLimitsAnEdit)
{
  AddCrater();
  Select({m_ids[0]});
  kSAEngine* panel = Panel();
  auto* name = dynamic_cast<wxTextCtrl*>(panel->FindWindow(kNameId));
  ASSERT_NE(name, nullptr);
  name->ChangeValue("abcde");
  EXPECT_EQ(name->GetValue(), "abcde");
  // Toolkits differ in how they treat a text that is too long, so the test accepts any result of
  // at most five characters.
  name->ChangeValue("abcdefgh");
  EXPECT_LE(name->GetValue().length(), 5u) << "the toolkit refuses or cuts a longer text";
  auto* size = dynamic_cast<wxTextCtrl*>(panel->FindWindow(kSizeId));
  ASSERT_NE(size, nullptr);
  size->ChangeValue("abcdefgh");
  EXPECT_EQ(size->GetValue(), "abcdefgh") << "no limit without maxlength";
}

TEST_F(SAEngineTest, RightToLeftLayoutLeavesEditsButNotTheTextEdits)
{
  // Replaces the fixture's builder so that the second edit gets kContentId. The destructor still
  // restores the entry from before the fixture, because m_previousName is not touched.
  SetPanelKindBuilder("stand_in_edit", [](kSAEngine& panel, cDef& item) {
    panel.BuildItem(item, kContentId, [&panel](const wxRect& rect) { return MakeEdit(panel, rect, kContentId); });
  });
  AddCrater();
  Select({m_ids[0]});
  kSAEngine* panel = Panel({kDefinitions, false, 0, true});
  ASSERT_NE(panel->FindWindow(kSizeId), nullptr);
  ASSERT_NE(panel->FindWindow(kContentId), nullptr);
  // Both edits are created right-to-left, so a left-to-right result can only come from the panel,
  // and a right-to-left one means it kept its hands off.
  EXPECT_EQ(panel->FindWindow(kSizeId)->GetLayoutDirection(), wxLayout_LeftToRight);
  EXPECT_EQ(panel->FindWindow(kContentId)->GetLayoutDirection(), wxLayout_RightToLeft);

  kSAEngine* plain = Panel({kDefinitions, false, 0, false});
  EXPECT_EQ(plain->FindWindow(kSizeId)->GetLayoutDirection(), wxLayout_RightToLeft) << "only with LayoutRTL";
}

TEST_F(SAEngineTest, WithoutUsableDefinitionsThePanelStaysEmpty)
{
  AddCrater("nothing");
  AddCrater("unknown");
  struct Case {
    const char* name;
    std::string definitions;
    DWORD shape;
  } const cases[] = {
      {"no definitions", "", m_ids[1]},
      {"not well formed", "<propbar><class>", m_ids[1]},
      {"neither the key nor generic", kDefinitions, m_ids[1]},
      {"a class whose items no builder knows", kDefinitions, m_ids[0]},
  };
  // With no builder for "line_width", the one item of the class "kcrater:nothing" becomes unknown.
  // The last case needs this; the class itself is still found through the profile "nothing".
  SetPanelKindBuilder("line_width", nullptr);
  for (const Case& c : cases) {
    Select({c.shape});
    kSAEngine* panel = Panel({c.definitions});
    // A class that is found may still produce its caption although none of its items could be
    // built, so both an empty list and the caption alone are accepted.
    EXPECT_TRUE(panel->Qry_ControlIds().empty() || panel->Qry_ControlIds() == std::vector<int>{kSAEngine::kCaptionId})
        << c.name;
    EXPECT_EQ(panel->FindWindow(kSizeId), nullptr) << c.name;
  }
  Select({m_ids[1]});
  EXPECT_FALSE(Panel({""})->IsBuilt());
  EXPECT_FALSE(Panel({"<propbar><class>"})->IsDefinitionsOk());
  EXPECT_TRUE(Panel({"<propbar><class>"})->GetChildren().empty());
  EXPECT_TRUE(Panel({kDefinitions})->GetChildren().empty());
}

TEST_F(SAEngineTest, FocusFirstEditPutsTheCaretAtTheEnd)
{
  AddCrater();
  Select({m_ids[0]});
  m_frame->Show();
  kSAEngine* panel = Panel();
  auto* size = dynamic_cast<wxTextCtrl*>(panel->FindWindow(kSizeId));
  ASSERT_NE(size, nullptr);
  size->ChangeValue("1234");
  // Moves the caret to the front first, so that the end position 4, the length of "1234", must
  // come from FocusFirstEdit. Equal ends of the selection mean that no text is selected.
  size->SetInsertionPoint(0);
  panel->FocusFirstEdit();
  long from = -1;
  long to = -1;
  size->GetSelection(&from, &to);
  EXPECT_EQ(from, 4);
  EXPECT_EQ(to, 4);
}

TEST_F(SAEngineTest, EnterGivesTheFocusToTheDrawingWindowAndEscapeDoesNothing)
{
  AddCrater();
  Select({m_ids[0]});
  kSAEngine* panel = Panel();
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  // The event is handed straight to the panel, so the test does not depend on which window really
  // has the focus.
  panel->ProcessWindowEvent(escape);
  EXPECT_FALSE(m_window.focused);
  EXPECT_TRUE(panel->IsShown());
  wxKeyEvent enter(wxEVT_CHAR_HOOK);
  enter.m_keyCode = WXK_RETURN;
  panel->ProcessWindowEvent(enter);
  // The panel reaches this window through m_context, which was made with its address.
  EXPECT_TRUE(m_window.focused);
}

TEST_F(SAEngineTest, APickerOnThePanelShowsWhatThePanelAnswers)
{
  AddCrater();
  Select({m_ids[0]});
  kSAEngine* panel = Panel();
  auto* picker = new kColorPicker(panel, 4572, wxPoint(0, 0), wxSize(80, 24), 0);
  // Sets a colour other than white first, so the white read at the end must have come from the
  // panel while the picker was drawn.
  picker->SetColor(0x00123456);
  wxBitmap target(80, 24, 24);
  {
    wxMemoryDC dc(target);
    picker->Render(dc);
  }
  EXPECT_EQ(picker->GetColor(), 0x00FFFFFFu) << "no common colour yet: white, and the picker keeps it";
}

TEST_F(SAEngineTest, AChangeReachesEverySelectedShapeAsOneUndoStep)
{
  // Registers the shape command kinds before ApplyAttribute changes the shapes through the undo
  // history.
  RegisterShapeCmdKinds();
  for (int index = 0; index < 3; ++index)
    AddCrater().Qry_Style().SetLineColor(0x00112233, 0);
  // Leaves out the middle crater, so a change applied to the whole layer would show up in it.
  Select({m_ids[0], m_ids[2]});
  kSAEngine* panel = Panel();
  panel->ApplyAttribute("LineColor", "", "", "", 0x000000FF);
  // Two shapes change but the history holds one entry, so a single undo covers both.
  EXPECT_EQ(m_drawing.Qry_History().Qry_Count(), 1);
  // Gives kNotSet when the shape is not found or has no line colour, so either case fails the
  // comparison instead of reading a null pointer.
  const auto lineColour = [this](DWORD id) {
    kShape* shape = nullptr;
    viColor colour(viColor::kNotSet);
    if (!m_layer->Qry_Shapes().Qry_FindById(id, shape) || !shape->Qry_Style().Qry_LineColor(colour))
      return viColor::kNotSet;
    return colour.Qry_RGB();
  };
  EXPECT_EQ(lineColour(m_ids[0]), 0x000000FFu);
  EXPECT_EQ(lineColour(m_ids[1]), 0x00112233u) << "not selected";
  EXPECT_EQ(lineColour(m_ids[2]), 0x000000FFu);
}

TEST_F(SAEngineTest, LabelsGoWithTheirWindows)
{
  AddCrater();
  Select({m_ids[0]});
  kSAEngine* panel = Panel();
  const std::vector<kStatic*> labels = Labels(*panel);
  ASSERT_FALSE(labels.empty());
  // Weak references turn null when their window is deleted. Destroy deletes a child window at
  // once, so both can be checked straight after it without running the event loop.
  wxWeakRef<kStatic> label(labels.front());
  wxWeakRef<kSAEngine> weakPanel(panel);
  panel->Destroy();
  EXPECT_FALSE(label) << "the label deleted itself with its window";
  EXPECT_FALSE(weakPanel);
}

}  // namespace sa_engine_test

namespace sa_engine_test {

TEST_F(SAEngineTest, StartUpRegistersThePanelForTheSideBar)
{
  // The maker table outlives the test, so the entry found here is put back at the end.
  const AttributePanelMaker previous = Qry_AttributePanelMaker(1163);
  InstallAttributePanel();
  EXPECT_TRUE(IsAttributePanelInstalled());
  const AttributePanelMaker make = Qry_AttributePanelMaker(1163);
  ASSERT_TRUE(make);
  AddCrater();
  // The same shape is selected twice on purpose: the panel is expected to list two entries, so
  // duplicates are kept.
  Select({m_ids[0], m_ids[0]});
  AttributePanelArgs args;
  args.context = &m_context;
  args.parent = m_bar;
  // A context and a parent are not enough: without a drawing and a selection the maker returns
  // null and creates no window.
  EXPECT_EQ(make(args), nullptr) << "no drawing and no selection";
  args.drawing = &m_drawing;
  args.selection = &m_paths;
  const wxFont font(wxFontInfo(9));
  args.font = &font;
  IAttributePanel* panel = make(args);
  ASSERT_NE(panel, nullptr);
  auto* engine = dynamic_cast<kSAEngine*>(panel->Qry_Window());
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->GetParent(), m_bar);
  EXPECT_EQ(engine->Qry_Shapes().size(), 2u) << "the bar's selection, lent";
  engine->Destroy();
  RegisterAttributePanel(1163, previous);
}

}  // namespace sa_engine_test
