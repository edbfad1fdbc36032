/*
 * Checks how the selection decides which controls a panel gets and how they are set up. Each shape
 * class and the "multiple" list define the same items, so a control that is absent or replaced is
 * due to the selection, the document or the editor's property list. The fixture adds shapes with a
 * class name and a ring state, and each test builds a new panel after changing the selection,
 * because these choices are made while the panel is built. Controls are then looked up by kind,
 * and null means that the item was left out.
 */
#include "attributes/ui/panel/kSAEngine.h"
#include "attributes/ui/panel/tests/FixedPanelMetrics.h"
#include "core/app/CEditorInstance.h"
#include "core/display/viColor.h"
#include "core/testing/CaseDataOwner.h"
#include "core/testing/ZerurizFakes.h"
#include "core/ui/CSpellEditCtrl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "geometry/figures/tests/RecordingDrawingWindow.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes-symbols/lists/kCustomList.h"
#include "shapes-symbols/lists/kCustomListColl.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/styles/ksText.h"
#include "structures/walls/seWallElement.h"
#include "tests/support/FakeStringTable.h"
#include "ui/controls/OwnerDrawnButton.h"
#include "ui/controls/kColorPicker.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

namespace panel_selection_kinds_test {
namespace {

// The kinds that depend on the selection, for a symbol and a crater alike.
constexpr char kItems[] = R"(
    <item width="20"><id>flip_ringnext</id></item>
    <item width="20"><id>nonunit_ringnext</id><texti>Next</texti></item>
    <item width="20"><id>custom_list</id><texti>List</texti></item>
    <item width="60"><id>text_contentCombo</id></item>
    <item width="20"><id>struct_length</id></item>
    <item width="20"><id>struct_half_length</id></item>
    <item width="20"><id>text_color</id></item>
    <item width="20"><id>menu_more</id><texti>More</texti></item>
    <item width="20"><id>text_bold</id><texti>B</texti></item>
    <item width="20"><id>stripe_ptrnSplit</id></item>
    <item width="20"><id>stripe_ptrn1</id></item>
    <item width="20"><id>btn_dividerType</id></item>
    <item width="20"><id>flip_frontToBack</id></item>
    <item width="20"><id>fill_color_chooser</id></item>
)";

// The same items are repeated under all four labels. If one class had a shorter list, a missing
// button could come from the definition and the tests would prove nothing.
std::string Definitions()
{
  return std::string("<propbar><controls></controls>") + "<class><label>krsymb</label>" + kItems + "</class>" +
         "<class><label>kcrater</label>" + kItems + "</class>" + "<class><label>sewallelement</label>" + kItems +
         "</class>" + "<class><label>multiple</label>" + kItems + "</class></propbar>";
}

// A symbol whose place in a ring the test gives.
class RingSymbol : public kRSymb {
public:
  bool Qry_IsRingMember() const override { return ring; }
  // Public and of the same name in both test shapes, because the fixture's Add template sets it
  // directly.
  bool ring = false;
};

// A crater whose place in a ring the test gives.
class RingCrater : public kCrater {
public:
  RingCrater() : kCrater(SRect(0, 100, 100, 0), 10.0) {}
  bool Qry_IsRingMember() const override { return ring; }
  bool ring = false;
};

// Like a panel host with an editor: the context is given the editor instance, from which the class
// lists of the content combo come, and tests may set a document on it.
class PanelSelectionKinds : public testing::Test {
protected:
  PanelSelectionKinds()
      : m_frame(new wxFrame(nullptr, wxID_ANY, "kinds", wxDefaultPosition, wxSize(900, 400))),
        m_bar(new wxWindow(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(800, 200))),
        m_drawing("Scene", kDgmScale()),
        m_context(&m_window, &m_dc)
  {
    m_layer = m_drawing.Exec_AddLayer("A");
    m_strings.Set(kCrater::kTypeName, "Crater");
    m_strings.Set(kRSymb::kTypeName, "Symbol");
    m_editor.SetOwner(&m_owner);
    // Must come before any panel is built, as the panel gets the editor only through the context.
    m_context.SetEditorInstance(&m_editor);
  }
  ~PanelSelectionKinds() override
  {
    // The panels read the fixture's drawing, so they go now, before it does; the frame goes when idle.
    m_bar->Destroy();
    m_frame->Destroy();
  }

  // Works only for shapes with a ring member. The class name goes into property 21, and both are
  // set before the shape is moved into the layer and selected.
  template <typename Shape>
  Shape& Add(std::unique_ptr<Shape> shape, const std::string& className, bool ring)
  {
    Shape& added = *shape;
    added.SetProperty(21, className);
    added.ring = ring;
    m_paths.AddPath({m_layer->Qry_Id(), m_layer->Exec_AddShape(std::move(shape), false)});
    return added;
  }
  RingSymbol& AddSymbol(const std::string& className = "", bool ring = false)
  {
    return Add(std::make_unique<RingSymbol>(), className, ring);
  }
  RingCrater& AddCrater(const std::string& className = "", bool ring = false)
  {
    return Add(std::make_unique<RingCrater>(), className, ring);
  }
  kSAEngine* Panel()
  {
    return new kSAEngine(m_drawing, m_paths, &m_context, m_bar, wxFont(), PanelEnvironment{Definitions()},
                         std::make_unique<FixedPanelMetrics>());
  }

  FakeStringTable m_strings;
  wxFrame* m_frame;
  wxWindow* m_bar;
  kDrawing m_drawing;
  RecordingDrawingWindow m_window;
  FakeFigureContext m_dc;
  kDrawWndContext m_context;
  // Declared before m_editor, which is given its address, so the owner is destroyed after the
  // editor.
  CaseDataOwner m_owner;
  CEditorInstance m_editor;
  kLayer* m_layer = nullptr;
  kMultShapePath m_paths;
};

TEST_F(PanelSelectionKinds, TheRingButtonsFollowTheShapesClassAndRing)
{
  struct Case {
    const char* name;
    bool symbol;
    const char* className;
    bool ring;
    bool unitButton;
    bool otherButton;
  };
  // The unit button needs a symbol, a class equal to "unit" in any case, and a ring. The other
  // button needs a ring and a class that is not "unit", so a crater of class "UNIT" gets neither.
  const std::vector<Case> cases{
      {"a unit symbol in a ring, its class in lower case", true, "unit", true, true, false},
      {"a vehicle symbol in a ring", true, "Vehicle", true, false, true},
      {"a unit symbol outside any ring", true, "Unit", false, false, false},
      {"a crater of class unit in a ring", false, "UNIT", true, false, false},
      {"a crater without a class in a ring", false, "", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_paths.RemoveAll();
    if (c.symbol)
      AddSymbol(c.className, c.ring);
    else
      AddCrater(c.className, c.ring);
    kSAEngine* panel = Panel();
    // Without this check a panel that failed to build would pass the cases that expect no button.
    ASSERT_TRUE(panel->IsBuilt());
    EXPECT_EQ(panel->Qry_KindControl("flip_ringnext") != nullptr, c.unitButton);
    EXPECT_EQ(panel->Qry_KindControl("nonunit_ringnext") != nullptr, c.otherButton);
    if (c.unitButton) {
      // The same id with which the layout makes the flip_ringnext button square.
      EXPECT_EQ(panel->Qry_KindControl("flip_ringnext")->GetId(), 33381);
    }
  }

  // Two shapes in rings get neither.
  AddSymbol("Unit", true);
  // The paths were not cleared after the loop, so the last case's crater, also in a ring, is still
  // selected and the symbol makes two shapes.
  kSAEngine* several = Panel();
  EXPECT_EQ(several->Qry_KindControl("flip_ringnext"), nullptr);
  EXPECT_EQ(several->Qry_KindControl("nonunit_ringnext"), nullptr);
}

TEST_F(PanelSelectionKinds, TheCustomListButtonNeedsADocumentWithALists)
{
  FakeDocument document;
  struct Case {
    const char* name;
    bool hasDocument;
    // No value means that the document has no collection at all, while 0 means a collection
    // without lists; the button must be absent in both.
    std::optional<int> lists;
    bool shown;
  };
  const std::vector<Case> cases{{"no document", false, std::nullopt, false},
                                {"a document without a collection", true, std::nullopt, false},
                                {"an empty collection", true, 0, false},
                                {"one list", true, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_paths.RemoveAll();
    AddCrater();
    // One document serves all cases, so the collection of an earlier case is taken away before the
    // next one is set.
    document.customLists.reset();
    if (c.lists) {
      auto lists = std::make_shared<kCustomListColl>();
      for (int i = 0; i < *c.lists; ++i)
        lists->AddList(std::make_unique<kCustomList>());
      document.customLists = lists;
    }
    // The context must know the document before the panel is built, since the button is created or
    // left out at that point.
    m_context.SetDocument(c.hasDocument ? &document : nullptr, nullptr, nullptr);
    kSAEngine* panel = Panel();
    EXPECT_EQ(panel->Qry_KindControl("custom_list") != nullptr, c.shown);
  }
}

TEST_F(PanelSelectionKinds, TheContentComboOffersTheClasssListElseAPlainEditStandsIn)
{
  // The list is for class "Unit" and the crater's class is "unit", so the match ignores case. Each
  // NameN entry becomes one line of the combo, in order.
  ASSERT_TRUE(m_editor.SetDocPropList("Class=Unit;Name1=Engine 7;Name2=Ladder 3").m_ok);
  AddCrater("unit");
  kSAEngine* listed = Panel();
  auto* combo = dynamic_cast<wxComboBox*>(listed->Qry_KindControl("text_contentCombo"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetId(), 4681);
  ASSERT_EQ(combo->GetCount(), 2u);
  EXPECT_EQ(combo->GetString(0), "Engine 7");
  EXPECT_EQ(combo->GetString(1), "Ladder 3");
  // Only one of the two kinds may exist: the combo replaces the plain edit.
  EXPECT_EQ(listed->Qry_KindControl("text_content"), nullptr);

  struct Case {
    const char* name;
    const char* className;
    int shapes;
  };
  // The last case has a class with a list, but two shapes, and still gets the plain edit, so both
  // a single shape and a listed class are needed.
  for (const Case& c : {Case{"a class without a list", "Vehicle", 1}, Case{"no class", "", 1},
                        Case{"several shapes of a listed class", "Unit", 2}})
  {
    SCOPED_TRACE(c.name);
    m_paths.RemoveAll();
    for (int i = 0; i < c.shapes; ++i)
      AddCrater(c.className);
    kSAEngine* panel = Panel();
    EXPECT_EQ(panel->Qry_KindControl("text_contentCombo"), nullptr);
    // The definition names only text_contentCombo. The edit that stands in is found under
    // text_content, so code that looks for the content must try both kinds.
    wxWindow* plain = panel->Qry_KindControl("text_content");
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(dynamic_cast<CSpellEditCtrl*>(plain), nullptr);
    EXPECT_EQ(plain->GetId(), 4682);
  }
}

TEST_F(PanelSelectionKinds, TheLengthAndHalfLengthShareTheFirstOnesEdit)
{
  auto element = std::make_unique<seWallElement>(1, olLn(SPoint(0, 0), SPoint(1000, 0)), 100.0, 120.0);
  // Added by hand because the wall element has no ring member and so cannot go through Add.
  m_paths.AddPath({m_layer->Qry_Id(), m_layer->Exec_AddShape(std::move(element), false)});
  kSAEngine* panel = Panel();
  wxWindow* length = panel->Qry_KindControl("struct_length");
  ASSERT_NE(length, nullptr);
  // Both kinds lead to the same window. The half length comes later in the definition and makes no
  // controls of its own, so its ids must not be found.
  EXPECT_EQ(panel->Qry_KindControl("struct_half_length"), length);
  EXPECT_EQ(length->GetId(), 40711);
  EXPECT_EQ(panel->FindWindow(40746), nullptr) << "no second edit";
  EXPECT_EQ(panel->FindWindow(40749), nullptr) << "no second spinner";
  // The length shown is the wall's 120, not the 1000 between its two points; a half length would
  // have been 60.
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(length)->GetValue().utf8_string(), m_drawing.Qry_Scale().FormatLength(120))
      << "the whole length, as the edit is the length's";
}

TEST_F(PanelSelectionKinds, TheTextColourKeepsItsDefaultWithoutATextComponent)
{
  AddCrater();
  kSAEngine* panel = Panel();
  auto* picker = dynamic_cast<kColorPicker*>(panel->Qry_KindControl("text_color"));
  ASSERT_NE(picker, nullptr);
  // A fresh picker made with the same last argument gives the default to compare with, so the
  // colour itself need not be written down here.
  const COLORREF untouched = kColorPicker(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2).GetColor();
  EXPECT_EQ(picker->GetColor(), untouched);

  // A text component with a colour of its own gives it.
  m_paths.RemoveAll();
  RingCrater& crater = AddCrater();
  LOGFONT font{};
  font.lfHeight = -240;
  // Exec_EnsureText creates the text component that the first crater lacked, and the colour is set
  // on it before the panel is built.
  crater.Qry_Style().Exec_EnsureText(font, 1, 1)->SetTextColor(viColor(0x0000FF));
  kSAEngine* coloured = Panel();
  EXPECT_EQ(dynamic_cast<kColorPicker*>(coloured->Qry_KindControl("text_color"))->GetColor(), 0x0000FFu);
}

TEST_F(PanelSelectionKinds, IconButtonsAreSetUpByTheirKind)
{
  AddCrater();
  kSAEngine* panel = Panel();
  using Look = OwnerDrawnButton::Look;
  using Place = OwnerDrawnButton::IconPlace;
  struct Case {
    const char* kind;
    Look look;
    Place place;
    bool hover;
  };
  // Only the bold and the split button are plain. The two stripe buttons have no hover colour, and
  // the icon stands right of the caption for menu_more, fill_color_chooser and stripe_ptrn1.
  const std::vector<Case> cases{
      {"menu_more", Look::kThemed, Place::kRightOfCaption, true},
      {"fill_color_chooser", Look::kThemed, Place::kRightOfCaption, true},
      {"text_bold", Look::kPlain, Place::kLeftOfCaption, true},
      {"stripe_ptrnSplit", Look::kPlain, Place::kLeftOfCaption, false},
      {"stripe_ptrn1", Look::kThemed, Place::kRightOfCaption, false},
      {"btn_dividerType", Look::kThemed, Place::kLeftOfCaption, true},
      {"flip_frontToBack", Look::kThemed, Place::kLeftOfCaption, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto* button = dynamic_cast<OwnerDrawnButton*>(panel->Qry_KindControl(c.kind));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLook(), c.look);
    EXPECT_EQ(button->GetIconPlace(), c.place);
    // Only the presence of a hover colour is checked, not which colour it is.
    EXPECT_EQ(button->GetHoverColour().has_value(), c.hover);
  }
  auto* bold = dynamic_cast<OwnerDrawnButton*>(panel->Qry_KindControl("text_bold"));
  // Bold shows a state and not just an action, so the button must be able to stay pressed.
  EXPECT_TRUE(bold->IsPushLike());
}

}  // namespace
}  // namespace panel_selection_kinds_test
