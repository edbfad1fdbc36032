/*
 * Builds panels from a small set of definitions and checks the controls that come out: their
 * class, id, label, size and first value. A test adds one or more craters, adjusts their style or
 * measurements, and then builds the panel, which reads them at that moment. The controls are
 * fetched by kind, since several share one numeric id. Nothing is clicked here; the tests look at
 * the finished panel.
 */
#include "attributes/ui/panel/PanelControlKinds.h"

#include "attributes/ui/panel/kSAEngine.h"
#include "attributes/ui/panel/kStatic.h"
#include "attributes/ui/panel/tests/FixedPanelMetrics.h"
#include "core/display/viColor.h"
#include "core/ui/CSpellEditCtrl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/tests/RecordingDrawingWindow.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes/kinds/kMultShapePath.h"
#include "tests/support/FakeStringTable.h"
#include "ui/controls/OwnerDrawnButton.h"
#include "ui/controls/kColorPicker.h"
#include "ui/controls/kEdit.h"
#include "ui/controls/kIntPatternComboBox.h"
#include "ui/controls/kLinePatternComboBox.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

namespace panel_control_kinds_test {
namespace {

// One class with one item for each kind under test. The "|" in the caption of image_attrib
// separates the headings of its two columns.
constexpr char kDefinitions[] = R"(<propbar>
  <controls></controls>
  <class>
    <label>kcrater</label>
    <item width="20"><id>line_width</id><textp>Width</textp></item>
    <item width="40"><id>line_pattern</id><textp>Pattern</textp></item>
    <item width="40"><id>fill_pattern</id></item>
    <item width="20"><id>fill_patternColor</id></item>
    <item width="20"><id>text_color</id></item>
    <item width="20"><id>fill_color_chooser</id></item>
    <item width="20"><id>line_color_chooser</id></item>
    <item width="20"><id>menu_more</id></item>
    <item width="20"><id>color_custom0</id></item>
    <item width="20"><id>color_custom1</id></item>
    <item width="20"><id>color_custom2</id></item>
    <item width="20"><id>text_bold</id></item>
    <item width="20"><id>text_italic</id></item>
    <item width="20"><id>text_underline</id></item>
    <item width="60"><id>image_attrib</id><texti>Name|Value</texti></item>
    <item width="20"><id>struct_length</id></item>
    <item width="20"><id>dim_width</id></item>
    <item width="20"><id>dim_height</id></item>
  </class>
</propbar>)";

// A crater whose measurements the test gives.
class MeasuredCrater : public kCrater {
public:
  MeasuredCrater() : kCrater(SRect(0, 100, 100, 0), 10.0) {}
  // Ignores its argument and returns the test's string, whatever the panel asks for.
  std::string Qry_Measurements(const std::string&) const override { return measurements; }
  // A list of key=value pairs, each closed by a semicolon. By default both width and height are
  // measured, so both dimension items can appear.
  std::string measurements = "_width_=100;_height_=50;";
};

// Provides a drawing with one layer and a selection that starts empty. m_window is declared before
// m_context because the context is built from its address.
class PanelControlKinds : public testing::Test {
protected:
  PanelControlKinds()
      : m_frame(new wxFrame(nullptr, wxID_ANY, "kinds", wxDefaultPosition, wxSize(800, 400))),
        m_bar(new wxWindow(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 200))),
        m_drawing("Scene", kDgmScale()),
        m_context(&m_window, nullptr)
  {
    m_layer = m_drawing.Exec_AddLayer("A");
    m_strings.Set(kCrater::kTypeName, "Crater");
  }
  ~PanelControlKinds() override
  {
    // The panels read the fixture's drawing, so they go now, before it does; the frame goes when idle.
    m_bar->Destroy();
    m_frame->Destroy();
  }

  // Keeps a reference before the move, as the layer owns the crater afterwards, and selects the
  // crater by its path of layer id and shape id. Calling it twice gives a selection of two.
  MeasuredCrater& AddCrater()
  {
    auto crater = std::make_unique<MeasuredCrater>();
    MeasuredCrater& added = *crater;
    m_paths.AddPath({m_layer->Qry_Id(), m_layer->Exec_AddShape(std::move(crater), false)});
    return added;
  }
  // The panel is a child of m_bar and is deleted with it, so the tests do not delete it
  // themselves.
  kSAEngine* Panel(const std::string& definitions = kDefinitions)
  {
    return new kSAEngine(m_drawing, m_paths, &m_context, m_bar, wxFont(), PanelEnvironment{definitions},
                         std::make_unique<FixedPanelMetrics>());
  }

  FakeStringTable m_strings;
  wxFrame* m_frame;
  wxWindow* m_bar;
  kDrawing m_drawing;
  RecordingDrawingWindow m_window;
  kDrawWndContext m_context;
  kLayer* m_layer = nullptr;
  kMultShapePath m_paths;
};

// Tests the dynamic type, so a control of a derived class passes as well. As a plain function it
// can be stored in the case table by address.
template <typename Control>
bool Is(const wxWindow* window)
{
  return dynamic_cast<const Control*>(window) != nullptr;
}

TEST_F(PanelControlKinds, EachKindMakesItsControlWithItsIdentifierLabelAndFirstValue)
{
  MeasuredCrater& crater = AddCrater();
  // The fill and line colours are set before the build, because the pickers are expected to show
  // them as their first values.
  crater.Qry_Style().SetFill(0x123456, 1, 0);
  crater.Qry_Style().SetLineColor(0x00FF00, std::int16_t{0});
  kSAEngine* panel = Panel();
  ASSERT_TRUE(panel->IsBuilt());
  // A text colour that is not set is expected as white in the picker, so the expected value is
  // converted in the same way.
  const auto shown = [&crater](int index) {
    const COLORREF colour = crater.Qry_TextColor(index);
    return colour == viColor::kNotSet ? COLORREF{0xFFFFFF} : colour;
  };
  struct Case {
    const char* kind;
    std::function<bool(const wxWindow*)> isClass;
    int id;
    // -1 marks a kind without a label of its own; otherwise this is the id of the kStatic next to
    // the control.
    int label;
    bool enabled;
    std::optional<COLORREF> colour;
  };
  // Four of these kinds share the id 4572, so the id alone does not identify a control. The text
  // colour picker is the one disabled entry, as this crater has no text to colour.
  const std::vector<Case> cases{
      {"line_width", &Is<wxTextCtrl>, 4228, 4225, true, {}},
      {"line_pattern", &Is<kLinePatternComboBox>, 4223, 4224, true, {}},
      {"fill_pattern", &Is<kIntPatternComboBox>, 4150, -1, true, {}},
      {"fill_patternColor", &Is<kColorPicker>, 4151, -1, true, 0xFFFFFF},
      {"text_color", &Is<kColorPicker>, 4572, -1, false, 0},
      {"fill_color_chooser", &Is<kColorPicker>, 4572, -1, true, 0x123456},
      {"line_color_chooser", &Is<kColorPicker>, 4572, -1, true, 0x00FF00},
      {"menu_more", &Is<OwnerDrawnButton>, 4572, -1, true, {}},
      {"color_custom0", &Is<kColorPicker>, 4696, -1, true, shown(0)},
      {"color_custom1", &Is<kColorPicker>, 4697, -1, true, shown(1)},
      {"color_custom2", &Is<kColorPicker>, 4698, -1, true, shown(2)},
      {"text_bold", &Is<OwnerDrawnButton>, 4674, -1, true, {}},
      {"text_italic", &Is<OwnerDrawnButton>, 4675, -1, true, {}},
      {"text_underline", &Is<OwnerDrawnButton>, 4677, -1, true, {}},
      {"image_attrib", &Is<wxListCtrl>, 4233, -1, true, {}},
      {"struct_length", &Is<wxTextCtrl>, 40711, -1, true, {}},
      {"dim_width", &Is<kEdit>, 4076, -1, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    wxWindow* control = panel->Qry_KindControl(c.kind);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(c.isClass(control));
    EXPECT_EQ(control->GetId(), c.id);
    EXPECT_EQ(control->IsEnabled(), c.enabled);
    if (c.label != -1) {
      EXPECT_TRUE(Is<kStatic>(panel->FindWindow(c.label)));
    }
    // A colour is given for picker kinds alone, which is what makes the cast below valid.
    if (c.colour) {
      EXPECT_EQ(static_cast<kColorPicker*>(control)->GetColor(), *c.colour);
    }
  }
  // The spinners are refreshed controls too.
  const std::vector<int>& ids = panel->Qry_ControlIds();
  // Spinners have no kind of their own in the table, so they are looked for among the ids that the
  // panel refreshes.
  for (int spinner : {4232, 4077, 4065})
    EXPECT_NE(std::find(ids.begin(), ids.end(), spinner), ids.end()) << spinner;
}

// The open list has room for every entry and two more rows: the 12 fill patterns need 14 times the
// height of an item. The closed control must not grow with it.
TEST_F(PanelControlKinds, PatternListsDropDownAsHighAsTheirEntriesAndTwoMore)
{
  AddCrater();
  kSAEngine* panel = Panel();
  auto* lines = static_cast<kLinePatternComboBox*>(panel->Qry_KindControl("line_pattern"));
  auto* fills = static_cast<kIntPatternComboBox*>(panel->Qry_KindControl("fill_pattern"));
  ASSERT_NE(lines, nullptr);
  ASSERT_NE(fills, nullptr);
  // Fixes the count on which the 14 rows below depend.
  EXPECT_EQ(fills->GetCount(), 12u) << "no blended fills";
  EXPECT_EQ(lines->Qry_DropDownHeight(), static_cast<int>(lines->GetCount() + 2) * lines->MeasureItemHeight());
  EXPECT_EQ(fills->Qry_DropDownHeight(), 14 * fills->MeasureItemHeight());
  // The controls themselves stay one row high.
  EXPECT_LT(lines->GetSize().y, 2 * lines->MeasureItemHeight());
  EXPECT_LT(fills->GetSize().y, 2 * fills->MeasureItemHeight());
}

TEST_F(PanelControlKinds, TheImageListIsThreeRowsHighWithTwoColumnsFromItsCaption)
{
  AddCrater();
  kSAEngine* panel = Panel();
  auto* list = static_cast<wxListCtrl*>(panel->Qry_KindControl("image_attrib"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetColumnCount(), 2);
  const int width = list->GetSize().x;
  EXPECT_EQ(list->GetColumnWidth(0), width / 3);
  // The second column gives up the width of a vertical scroll bar. At a width of 300, the columns
  // are 100 and 200 less the bar, so both stay visible beside it.
  EXPECT_EQ(list->GetColumnWidth(1), width * 2 / 3 - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list));
  EXPECT_TRUE(list->HasFlag(wxLC_NO_HEADER));
  // The other controls keep the row's height: 13 dialog units of 2 pixels.
  EXPECT_EQ(list->GetSize().y, 3 * 26);
}

TEST_F(PanelControlKinds, DimensionGroupsFollowTheMeasurementsAndReportTheirKeys)
{
  MeasuredCrater& crater = AddCrater();
  // Leaves the height as the sole measurement, so the width item has no value to show and must be
  // left out.
  crater.measurements = "_height_=50;";
  kSAEngine* panel = Panel();
  EXPECT_EQ(panel->Qry_KindControl("dim_width"), nullptr) << "no width measured";
  auto* height = dynamic_cast<kEdit*>(panel->Qry_KindControl("dim_height"));
  ASSERT_NE(height, nullptr);
  EXPECT_EQ(height->Qry_NotifyMessage(), 1738u);
  // The edit reports with the same number under which its key is stored, so 4064 leads from the
  // notification back to "_height_".
  EXPECT_EQ(height->Qry_NotifyWParam(), 4064u);
  EXPECT_EQ(panel->Qry_DimKeys(), (std::map<int, std::string>{{4064, "_height_"}}));

  // A multiple selection has no measurements.
  AddCrater();
  // Now two craters are selected, and the dimension item that one crater had must be gone along
  // with its key.
  kSAEngine* several = Panel();
  EXPECT_EQ(several->Qry_KindControl("dim_height"), nullptr);
  EXPECT_TRUE(several->Qry_DimKeys().empty());
}

TEST_F(PanelControlKinds, TheDimensionHideBitHidesEveryDimensionItem)
{
  MeasuredCrater& crater = AddCrater();
  // The property is text, so the bit 0x800000 is written in decimal as "8388608".
  crater.SetProperty(4, std::to_string(0x800000));
  kSAEngine* panel = Panel();
  EXPECT_EQ(panel->Qry_KindControl("dim_width"), nullptr);
  EXPECT_EQ(panel->Qry_KindControl("dim_height"), nullptr);
  // A control that is not a dimension stays, which shows that the bit does not empty the whole
  // panel.
  EXPECT_NE(panel->Qry_KindControl("line_width"), nullptr);
}

}  // namespace
}  // namespace panel_control_kinds_test
