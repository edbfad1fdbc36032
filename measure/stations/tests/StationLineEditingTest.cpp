// "Edit Measurements..." around the sheet: the sheet works on a copy, OK puts the copy in place as
// one undoable edit and repaints, Cancel leaves everything as it was.

#include "measure/stations/StationLineEditing.h"

#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/tests/RecordingDrawingWindow.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/stations/kStationLn.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace station_line_editing_test {

const kDgmScale kFeet(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);

class StationLineEditingTest : public ::testing::Test {
protected:
  StationLineEditingTest() { m_line.Qry_StationPoints().push_back(std::make_unique<kStationPt>(500, 20, "1", "")); }

  // Counts recorded calls by the start of their text, so the arguments of a refresh do not matter.
  int Refreshes() const
  {
    return static_cast<int>(std::count_if(m_window.calls.begin(), m_window.calls.end(),
                                          [](const std::string& call) { return call.starts_with("Refresh"); }));
  }

  // The order of these members matters: the device uses the bitmap, m_dc points to the device, and
  // the context points to the window and m_dc, so each must be built before its user.
  TempProfile m_profile;
  CBitmap m_bitmap{64, 64, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  SDC m_dc{&m_device, kFeet, false};
  RecordingDrawingWindow m_window;
  kDrawWndContext m_context{&m_window, &m_dc};
  FakeCmdMachine m_machine;
  kStationLn m_line{SPoint(0, 0), 0.0, 0.0};
};

TEST_F(StationLineEditingTest, OkPutsTheEditedCopyInPlaceAsOneUndoableEdit)
{
  // Taken before the edit, to be compared with the snapshot that the undo command holds.
  const GlobalBlock before = SaveObjectToGlobalMem(m_line);
  event_cmd edit(33020, &m_context);
  const kStationLn* edited = nullptr;
  kDgmScale seen;
  // The callback plays the sheet: it changes the object it receives, and returning true stands for
  // OK.
  EditStationLineMeasurements(m_line, edit, m_machine, [&](kStationLn& copy, const kDgmScale& scale, bool) {
    // The address is kept for comparison alone and is never followed after the call, when the copy
    // may be gone.
    edited = &copy;
    seen = scale;
    copy.Qry_StationPoints().push_back(std::make_unique<kStationPt>(900, -40, "2", "glass"));
    copy.SetIncrement(25);
    return true;
  });
  EXPECT_NE(edited, &m_line) << "the sheet works on a copy";
  EXPECT_EQ(seen, kFeet);
  ASSERT_EQ(m_line.Qry_StationPoints().size(), 2u);
  EXPECT_EQ(m_line.Qry_StationPoints()[1]->GetDescription(), "glass");
  // The increment set on the copy reaches the line together with the new point.
  EXPECT_EQ(m_line.Qry_Increment(), 25);
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5126"});
  // Undo needs the state before the edit, so the command must hold the old bytes and not the
  // edited line.
  EXPECT_EQ(BlockBytes(m_machine.commands[0].snapshot), BlockBytes(before)) << "the line as it was";
  EXPECT_EQ(Refreshes(), 2) << "where the line was and where it is";
}

TEST_F(StationLineEditingTest, CancelLeavesTheLineAndRecordsNothing)
{
  const GlobalBlock before = SaveObjectToGlobalMem(m_line);
  event_cmd edit(33020, &m_context);
  // The copy is emptied before false is returned, so a change that leaked into the line would show
  // in the bytes below.
  EditStationLineMeasurements(m_line, edit, m_machine, [](kStationLn& copy, const kDgmScale&, bool) {
    copy.DeleteAllPoints();
    return false;
  });
  // Comparing serialized bytes covers whatever the line stores, not just its points.
  EXPECT_EQ(BlockBytes(SaveObjectToGlobalMem(m_line)), BlockBytes(before));
  EXPECT_TRUE(m_machine.commands.empty());
  EXPECT_EQ(Refreshes(), 0);
}

}  // namespace station_line_editing_test
