/*
 * Checks how TrackCreation follows the drawing of a new figure through the tracker in a style
 * chain. The first call adds a tracker that has not started, Start moves the state on, and
 * removing the tracker makes the next call begin afresh. The returned pointer belongs to the
 * chain, so it is usable only until the tracker is removed.
 */
#include "shapes/styles/CreationTracking.h"

#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksDrawTracker.h"

#include <gtest/gtest.h>

namespace {

TEST(CreationTracking, AChainWithoutATrackerGetsOneThatHasNotStarted)
{
  kStyle style;
  ASSERT_EQ(style.Qry_DrawTracker(), nullptr);
  const CreationTracking creation = TrackCreation(style);
  EXPECT_EQ(creation.state, CreationState::kNotStarted);
  ASSERT_NE(creation.tracker, nullptr);
  EXPECT_EQ(creation.tracker, style.Qry_DrawTracker());
}

TEST(CreationTracking, TheFiguresFirstPointStartsTheCreationOnTheSameTracker)
{
  kStyle style;
  ksDrawTracker* tracker = TrackCreation(style).tracker;
  ASSERT_NE(tracker, nullptr);
  tracker->Start(SPoint(10, 20));
  const CreationTracking creation = TrackCreation(style);
  EXPECT_EQ(creation.state, CreationState::kStarted);
  EXPECT_EQ(creation.tracker, tracker) << "no second tracker in the chain";
}

TEST(CreationTracking, ATrackerRemovedAfterTheCreationIsMadeAnewForTheNext)
{
  kStyle style;
  TrackCreation(style).tracker->Start(SPoint(10, 20));
  // The started tracker has to leave the chain first; otherwise the next call would still report
  // kStarted.
  style.Exec_RemoveDrawTracker();
  const CreationTracking next = TrackCreation(style);
  EXPECT_EQ(next.state, CreationState::kNotStarted);
  EXPECT_NE(next.tracker, nullptr);
}

}  // namespace
