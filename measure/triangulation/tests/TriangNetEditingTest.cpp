// "Edit Measurements..." around the triangulation points dialog: the dialog works on a copy while
// the net is marked as edited with its highlight cleared, OK puts the copy in place as one
// undoable edit, Cancel leaves the net as it was, and a net of one reference point only says so.

#include "measure/triangulation/TriangNetEditing.h"

#include "core/app/CAppCommon.h"
#include "core/seams/module/ModuleHooks.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "measure/triangulation/TriangNetServices.h"
#include "measure/triangulation/tests/TriangNetFixture.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <memory>

namespace triang_net_editing_test {

using triang_net_fixture::kCentimetres;

// Both highlight properties start non-empty, so a later check for an empty string can pass only if
// the edit cleared them.
class TriangNetEditingTest : public triang_net_fixture::TriangNetTest {
protected:
  TriangNetEditingTest()
  {
    m_net->SetProperty(kTriangNet::kPropHighlightFirst, "1");
    m_net->SetProperty(kTriangNet::kPropHighlightSecond, "2");
  }

  CAppCommon m_app{ModuleHooks()};
  triang_net_fixture::RecordingWindowContext m_window;
  FakeCmdMachine m_machine;
};

TEST_F(TriangNetEditingTest, OkPutsTheEditedCopyInPlaceAsOneUndoableEdit)
{
  // Taken before the edit, because the edit changes m_net itself; the recorded command's snapshot
  // must match these bytes exactly.
  const GlobalBlock before = SaveObjectToGlobalMem(*m_net);
  event_cmd edit(33020, &m_window.context);
  // Holds an address only. It is compared with m_net after the call and must not be dereferenced
  // there, as the copy belongs to the edit.
  const kTriangNet* edited = nullptr;
  EditTriangNetMeasurements(
      *m_net, edit, m_machine,
      [&](kTriangNet& shown, kTriangNet& copy, kDrawWndContext* context, const kDgmScale& scale, bool) {
        edited = &copy;
        EXPECT_EQ(&shown, m_net.get());
        EXPECT_EQ(context, &m_window.context);
        EXPECT_EQ(scale, kCentimetres);
        EXPECT_EQ(shown.Qry_Editing(), 1u) << "the net draws the highlight";
        EXPECT_EQ(shown.Qry_Property(kTriangNet::kPropHighlightFirst), "") << "cleared before";
        // Setting the highlight again, as the dialog does while it is open, makes the empty string
        // expected after the call prove a second clearing on the way out.
        shown.SetProperty(kTriangNet::kPropHighlightFirst, "2");
        // The marker goes into the copy alone, so the count of 1 found in m_net afterwards can
        // only have come from the copy. Distances 6 and 8 fit the 10 m between A and B (36 + 64 =
        // 100), so the circles meet.
        AddMarkerTo(copy, m_a, 6.0, m_b, 8.0, true, "P1");
        return true;
      });
  EXPECT_NE(edited, m_net.get()) << "the dialog works on a copy";
  EXPECT_EQ(m_net->Qry_MarkerCount(), 1u);
  EXPECT_EQ(m_net->Qry_Editing(), 0u);
  EXPECT_EQ(m_net->Qry_Property(kTriangNet::kPropHighlightFirst), "") << "cleared after";
  // ASSERT rather than EXPECT, since the next line indexes the first command.
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5126"});
  EXPECT_EQ(BlockBytes(m_machine.commands[0].snapshot), BlockBytes(before)) << "the net as it was";
}

TEST_F(TriangNetEditingTest, CancelLeavesTheNetAndRecordsNothing)
{
  AddMarker(6, 8);
  event_cmd edit(33020, &m_window.context);
  EditTriangNetMeasurements(*m_net, edit, m_machine,
                            [](kTriangNet& shown, kTriangNet& copy, kDrawWndContext*, const kDgmScale&, bool) {
                              // The copy is emptied and the shown net's highlight set before
                              // returning false: the marker must survive because the copy is
                              // dropped, while the highlight must still be cleared.
                              copy.RemoveAllMarkers();
                              shown.SetProperty(kTriangNet::kPropHighlightSecond, "1");
                              return false;
                            });
  EXPECT_EQ(m_net->Qry_MarkerCount(), 1u);
  EXPECT_EQ(m_net->Qry_Editing(), 0u);
  EXPECT_EQ(m_net->Qry_Property(kTriangNet::kPropHighlightSecond), "");
  EXPECT_TRUE(m_machine.commands.empty());
}

TEST_F(TriangNetEditingTest, TheCommandRunsTheInstalledDialogOnlyWithTwoReferencePoints)
{
  int runs = 0;
  // The services outlive the test and the lambda installed next refers to the local runs, so the
  // previous ones must go back before the test returns. Keep the checks in between as EXPECT: a
  // failing ASSERT would return early and skip that.
  const TriangNetServices previous = GetTriangNetServices();
  SetTriangNetServices({[&runs](kTriangNet& net, event_cmd& event, ICmdMachine& machine) {
    EditTriangNetMeasurements(net, event, machine,
                              [&runs](kTriangNet&, kTriangNet&, kDrawWndContext*, const kDgmScale&, bool) {
                                ++runs;
                                return false;
                              });
  }});
  m_strings.Set(5837, "needs two");
  // Has only the point given to the constructor, so the command must show string 5837 instead of
  // running the dialog.
  kTriangNet lone(std::make_unique<kRefPt>(SPoint(0, 0)), kCentimetres);
  MessageBoxRecorder boxes;
  event_cmd edit(33020, &m_window.context);
  lone.Ntfy_event(edit, m_machine);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"needs two"});
  m_net->Ntfy_event(edit, m_machine);
  EXPECT_EQ(runs, 1);
  SetTriangNetServices(previous);
}

}  // namespace triang_net_editing_test
