// The "Measurement Points" dialog under the window toolkit: the first cell opens once it is shown,
// a marker typed into the grid is on the net after OK, a refused row keeps the dialog open on its
// cell, and the controls follow the dialog's size.

#include "core/app/CAppCommon.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/CachedSettingQueries.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/kDgmScale.h"
#include "measure/triangulation/TriangNetEditing.h"
#include "measure/triangulation/kTriangNet.h"
#include "measure/ui/cells/kComboCell.h"
#include "measure/ui/cells/kEditCell.h"
#include "measure/ui/triangulation/CDlgTriangNetPoints.h"
#include "measure/ui/triangulation/TriangNetPointsInstall.h"
#include "measure/ui/triangulation/kListCtrlTriangNet.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/tests/ModalScript.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace triang_net_points_dialog_test {

// The variable exists only for its initialiser: registration has to happen before the tests start,
// and GoogleTest then owns and deletes the environment.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// One metre is 100 logical units.
const kDgmScale kCentimetres(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 100);

using Step = std::function<void(CDlgTriangNetPoints&)>;
using UserScript = ModalScript<CDlgTriangNetPoints>;

// Usable only from a script step, when the dialog has built its grid; before that the grid pointer
// is still null.
kListCtrlTriangNet& GridOf(CDlgTriangNetPoints& dialog)
{
  return *dialog.GridWindow();
}

// Each test gets a fresh net with two reference points 1000 units apart, which is 10 m at this
// scale. Distances of 6 m and 8 m therefore form a real triangle (36 + 64 = 100).
class TriangNetPointsDialogTest : public ::testing::Test {
protected:
  // The members are initialised in declaration order, so both settings queries are replaced before
  // the application object and the net are built.
  TriangNetPointsDialogTest()
      : m_previousDisplay(SetMessageDisplayQuery([] { return 1; })), m_previousUnits(SetUnitTypeQuery([] { return 1; }))
  {
    m_net.AddRefPoint(std::make_unique<kRefPt>(SPoint(1000, 0)));
  }
  ~TriangNetPointsDialogTest() override
  {
    SetMessageDisplayQuery(m_previousDisplay);
    SetUnitTypeQuery(m_previousUnits);
  }

  // "Edit Measurements..." through the installed dialog with the steps; whether the net changed.
  bool Run(std::vector<Step> steps)
  {
    // The script must be in place before the call below, which blocks in the dialog's modal loop
    // while the steps run.
    UserScript script(std::move(steps));
    event_cmd edit(33020, nullptr);
    // The dialog is passed in directly, without the service table. The lambda drops the scale and
    // unit flag it is offered and uses fixed metric ones, so typed numbers mean metres.
    EditTriangNetMeasurements(m_net, edit, m_machine,
                              [](kTriangNet& shown, kTriangNet& copy, kDrawWndContext* context, const kDgmScale&,
                                 bool) { return RunTriangNetPointsDialog(shown, copy, context, kCentimetres, true); });
    // A queued command is the sign of a change. Nothing here empties the list, so a second run
    // within one test would still report the first run's command.
    return !m_machine.commands.empty();
  }

  TempProfile m_profile;
  IntSettingQuery m_previousDisplay;
  // Metric, so that the length format shows what was typed in metres.
  IntSettingQuery m_previousUnits;
  CAppCommon m_app{ModuleHooks()};
  FakeCmdMachine m_machine;
  kTriangNet m_net{std::make_unique<kRefPt>(SPoint(0, 0)), kCentimetres};
};

TEST_F(TriangNetPointsDialogTest, TypedMarkerIsOnTheNetAfterOk)
{
  // An impossible cell, so the check below fails if no editor ever opened.
  GridCell first{-1, -1};
  std::string caption;
  const bool changed = Run({
      [&](CDlgTriangNetPoints& dialog) {
        // The first cell opens through a queued message: wait for it, however slow the run.
        DispatchUntil([&] { return GridOf(dialog).Qry_Editor() != nullptr; });
        caption = dialog.GetTitle().utf8_string();
        if (auto* editor = dynamic_cast<kEditCell*>(GridOf(dialog).Qry_Editor()))
          first = editor->Qry_Cell();
      },
      [](CDlgTriangNetPoints& dialog) {
        // No step ends an edit explicitly: opening the next cell, or OK at the end, has to store
        // what was typed.
        wxWindow* editor = GridOf(dialog).EditCell(0, TriangNetPointsGrid::kFirstDistanceColumn);
        // A failed assertion inside a step returns from that lambda only, not from the test.
        ASSERT_NE(dynamic_cast<kEditCell*>(editor), nullptr);
        Type(*editor, "6");
      },
      [](CDlgTriangNetPoints& dialog) {
        wxWindow* editor = GridOf(dialog).EditCell(0, TriangNetPointsGrid::kSecondDistanceColumn);
        ASSERT_NE(editor, nullptr);
        // One distance is typed bare and the other with its unit; both must be read as metres.
        Type(*editor, "8 m");
      },
      [](CDlgTriangNetPoints& dialog) {
        auto* list = dynamic_cast<kComboCell*>(GridOf(dialog).EditCell(0, TriangNetPointsGrid::kDirectionColumn));
        ASSERT_NE(list, nullptr);
        // Selections count from zero, so this is the second entry, the one expected to make the
        // marker shaded.
        list->SetSelection(1);
      },
      [](CDlgTriangNetPoints& dialog) { Press(dialog, wxID_OK); },
  });
  EXPECT_EQ(caption, "Measurement Points");
  EXPECT_EQ(first, (GridCell{0, 0})) << "editing starts in the first cell";
  ASSERT_TRUE(changed);
  std::vector<kMarkerTrPt*> markers;
  m_net.Qry_Markers(markers);
  // Fatal on a mismatch, because the checks below index the first marker.
  ASSERT_EQ(markers.size(), 1u);
  // No step types a name, so the row has to supply it.
  EXPECT_EQ(markers[0]->GetName(), "1");
  // The tolerance of 0.01 m equals one logical unit at 100 units per metre.
  EXPECT_NEAR(markers[0]->Qry_FirstDistance(), 6.0, 0.01);
  EXPECT_NEAR(markers[0]->Qry_SecondDistance(), 8.0, 0.01);
  EXPECT_TRUE(markers[0]->Qry_Shaded());
  EXPECT_EQ(m_net.Qry_Editing(), 0u);
}

TEST_F(TriangNetPointsDialogTest, RefusedRowKeepsTheDialogOpenOnItsCell)
{
  // Has to exist before the run, since the refusal message appears while the dialog is still
  // modal.
  MessageBoxRecorder boxes;
  GridCell cell{-1, -1};
  const bool changed = Run({
      [](CDlgTriangNetPoints& dialog) {
        DispatchUntil([&] { return GridOf(dialog).Qry_Editor() != nullptr; });
        // Both distances go straight into the grid without an editor, leaving the direction as the
        // one value the row lacks when OK is pressed.
        GridOf(dialog).Grid().EndEdit({0, TriangNetPointsGrid::kFirstDistanceColumn}, std::string("6"));
        GridOf(dialog).Grid().EndEdit({0, TriangNetPointsGrid::kSecondDistanceColumn}, std::string("8"));
        Press(dialog, wxID_OK);
      },
      [&](CDlgTriangNetPoints& dialog) {
        // The refused cell opens through a queued message as well.
        DispatchUntil([&] {
          // Waiting for just any editor could succeed at once, as the first cell's is already
          // open; the column tells them apart. The cast is to the common editor type because the
          // direction cell is a list, not an edit box.
          auto* editor = dynamic_cast<CellEditor*>(GridOf(dialog).Qry_Editor());
          return editor != nullptr && editor->Qry_Cell().column == TriangNetPointsGrid::kDirectionColumn;
        });
        // Checked again so that a wait that ended without the editor leaves the cell at -1 and
        // fails the comparison instead of dereferencing null.
        if (auto* editor = dynamic_cast<CellEditor*>(GridOf(dialog).Qry_Editor()))
          cell = editor->Qry_Cell();
      },
  });
  EXPECT_FALSE(changed);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Please select a region (shaded/unshaded) for point 1"});
  EXPECT_EQ(cell, (GridCell{0, TriangNetPointsGrid::kDirectionColumn}));
  // The distances entered before the refusal must not reach the net either.
  EXPECT_EQ(m_net.Qry_MarkerCount(), 0u);
}

TEST_F(TriangNetPointsDialogTest, ControlsFollowTheDialogsSize)
{
  wxRect gridBefore;
  wxRect gridAfter;
  wxRect okBefore;
  wxRect okAfter;
  wxSize minimum;
  wxSize opened;
  Run({
      [&](CDlgTriangNetPoints& dialog) {
        opened = dialog.GetSize();
        minimum = dialog.GetMinSize();
        gridBefore = GridOf(dialog).GetRect();
        okBefore = dialog.FindWindow(wxID_OK)->GetRect();
        dialog.SetSize(opened + wxSize(40, 30));
        // The new layout may arrive after the resize call returns, so the next step measures only
        // once the grid has moved or grown.
        DispatchUntil([&] { return GridOf(dialog).GetRect() != gridBefore; });
      },
      [&](CDlgTriangNetPoints& dialog) {
        gridAfter = GridOf(dialog).GetRect();
        okAfter = dialog.FindWindow(wxID_OK)->GetRect();
      },
  });
  EXPECT_EQ(minimum, opened) << "never smaller than it opened";
  EXPECT_EQ(gridAfter.GetWidth(), gridBefore.GetWidth()) << "the grid grows in height only";
  // The grid must grow by exactly as much as OK moves down, which keeps the gap between them
  // constant.
  EXPECT_EQ(gridAfter.GetHeight() - gridBefore.GetHeight(), okAfter.GetTop() - okBefore.GetTop());
  EXPECT_GT(okAfter.GetLeft(), okBefore.GetLeft());
  // Rules out the case where nothing moved, which would satisfy the equality above as 0 = 0.
  EXPECT_GT(gridAfter.GetHeight(), gridBefore.GetHeight());
}

}  // namespace triang_net_points_dialog_test
