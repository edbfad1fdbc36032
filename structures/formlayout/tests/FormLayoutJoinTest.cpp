// The member list's rejoin and drag join over real lines and tags of a form layout.
#include "structures/formlayout/tests/FormLayoutFixtures.h"

#include <gtest/gtest.h>

namespace formlayoutjoin_test {
using namespace form_fixtures;

TEST(FormLayoutJoin, ALineEndOnAnotherLineSetsItsBitAndNoProperty)
{
  FakeFormLayout layout;
  AddLine(layout, {0, 0}, {100, 0});
  // The start lies 2 from the middle of the first line, so it counts as joined. The end at y 80
  // meets nothing, so its bit stays clear.
  flLine& line = AddLine(layout, {50, 2}, {50, 80});
  // This line ends just as close to the first one, but at x 5, next to that line's own start at x
  // 0, and so gets no joint bit.
  flLine& nearEnd = AddLine(layout, {5, 100}, {5, 2});
  layout.members.Exec_RejoinAll();
  EXPECT_EQ(line.Qry_Flag(flLine::kFlagSet, flLine::kStartJoined | flLine::kEndJoined), flLine::kStartJoined);
  EXPECT_EQ(nearEnd.Qry_Flag(flLine::kFlagSet, flLine::kStartJoined | flLine::kEndJoined), 0u)
      << "closer than the other line's thickness to its start";
  EXPECT_EQ(line.Qry_Properties().size(), 0u);
}

TEST(FormLayoutJoin, HorizontalAndVerticalLinesSortedAcross)
{
  FakeFormLayout layout;
  flLine& low = AddLine(layout, {0, 10}, {50, 10}, 2);
  flLine& right = AddLine(layout, {40, 0}, {40, 90}, 2);
  // A diagonal belongs to neither direction and must be missing from both results.
  AddLine(layout, {0, 0}, {30, 30}, 2);
  flLine& lowest = AddLine(layout, {5, -3}, {9, -3}, 2);
  flLine& left = AddLine(layout, {-4, 0}, {-4, 9}, 2);
  std::vector<kShape*> lines;
  layout.members.Qry_HorizontalLines(lines);
  // The order is by ascending y, not by insertion: -3 comes before 10 although it was added later.
  EXPECT_EQ(lines, (std::vector<kShape*>{&lowest, &low}));
  lines.clear();
  layout.members.Qry_VerticalLines(lines);
  EXPECT_EQ(lines, (std::vector<kShape*>{&left, &right}));
}

TEST(FormLayoutJoin, TheRejoinFitsJoinedSegmentsAndTagsFollowTheirLines)
{
  FakeFormLayout layout;
  flLine& bar = AddLine(layout, {0, 0}, {1000, 0});
  flInline& tag = AddTag(layout, bar, 0.5, 100.0);
  bar.SetCentreLine(olLn(SPoint(0, 50), SPoint(1000, 50)));
  layout.members.Exec_RejoinAll();
  EXPECT_EQ(bar.Qry_JoinedLine().Qry_Start(), SPoint(0, 50));
  EXPECT_EQ(tag.Qry_Segment().Qry_MidPoint(), SPoint(500, 50));
}

TEST(FormLayoutJoin, TheMemberSnapshotPutsLinesAndTagsBack)
{
  FakeFormLayout layout;
  flLine& bar = AddLine(layout, {0, 0}, {1000, 0});
  flInline& tag = AddTag(layout, bar, 0.5, 100.0);
  // The snapshot has to be taken before both changes, as it is what the restore puts back.
  layout.BeginDrag();
  bar.Exec_Offset(SPoint(0, 70));
  tag.SetPosition(0.2);
  layout.Exec_RestoreDragStart();
  EXPECT_EQ(bar.Qry_Start(), SPoint(0, 0));
  EXPECT_EQ(tag.Qry_Position(), 0.5);
}
}  // namespace formlayoutjoin_test
