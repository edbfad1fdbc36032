/*
 * Checks how two line collections join line ends to other lines, and how they sort, draw and bound
 * their members. The tests fill a collection with fake lines and elements, run one collection call
 * and read back the flags, properties or order it left. Joining works on the whole collection at
 * once: ceColl records a join as a flag bit plus the host's identifier as a property, feColl as
 * the bit alone.
 */
#include "shapes/collections/ceColl.h"

#include "shapes/collections/feColl.h"
#include "shapes/dc/SDC.h"
#include "shapes/tests/JoinFakes.h"

#include <gtest/gtest.h>

TEST(ceCollJoin, AWireEndOnAnotherWireAwayFromItsEnds)
{
  struct Case {
    const char* name;
    SPoint start;
    DWORD bits;
    std::string host;
  };
  // The host runs from (0,0) to (100,0) with width 10. A start at (50,2) is 2 away from it and
  // joins; (95,2) is about 5.4 from the host's end, less than the width, so it does not; (50,5)
  // lies too far to the side.
  const Case cases[] = {
      {"on the middle", {50, 2}, ceColl::kStartJoined, "1"},
      {"near the other's end", {95, 2}, 0, ""},
      {"beside the other", {50, 5}, 0, ""},
  };
  for (const Case& c : cases) {
    ceColl coll;
    FakeLineMember& host = AddLine(coll, {0, 0}, {100, 0}, 10, ceColl::kFlagSet);
    // The wire runs straight up to y 80, so its end is out of reach and only the start can join.
    FakeLineMember& wire = AddLine(coll, c.start, {c.start.x, 80}, 10, ceColl::kFlagSet);
    coll.Exec_RejoinAll(0.0);
    EXPECT_EQ(wire.Qry_Flag(ceColl::kFlagSet, ceColl::kStartJoined | ceColl::kEndJoined), c.bits) << c.name;
    EXPECT_EQ(wire.Qry_Property(ceColl::kStartHost), c.host) << c.name;
    // The full mask shows that being joined to sets no bit at all on the host.
    EXPECT_EQ(host.Qry_Flag(ceColl::kFlagSet, ~DWORD{0}), 0u) << c.name;
  }
}

TEST(ceCollJoin, TheRejoinClearsItsFlagsAndPropertiesFirst)
{
  ceColl coll;
  // With a single wire there is nothing to join, so whatever remains after the rejoin could only
  // be left over from before.
  FakeLineMember& wire = AddLine(coll, {0, 0}, {100, 0}, 10, ceColl::kFlagSet);
  wire.SetFlag(ceColl::kFlagSet, ceColl::kEndJoined, true);
  wire.SetProperty(ceColl::kEndHost, "4");
  coll.Exec_RejoinAll(0.0);
  EXPECT_EQ(wire.Qry_Flag(ceColl::kFlagSet, ceColl::kEndJoined), 0u);
  EXPECT_EQ(wire.Qry_Property(ceColl::kEndHost), "");
}

TEST(feCollJoin, ALineEndOnAnotherLineSetsItsBitAndNoProperty)
{
  feColl coll;
  AddLine(coll, {0, 0}, {100, 0}, 10, feColl::kFlagSet);
  FakeLineMember& line = AddLine(coll, {50, 2}, {50, 80}, 10, feColl::kFlagSet);
  FakeLineMember& nearEnd = AddLine(coll, {5, 100}, {5, 2}, 10, feColl::kFlagSet);
  coll.Exec_RejoinAll();
  EXPECT_EQ(line.Qry_Flag(feColl::kFlagSet, feColl::kStartJoined | feColl::kEndJoined), feColl::kStartJoined);
  EXPECT_EQ(nearEnd.Qry_Flag(feColl::kFlagSet, feColl::kStartJoined | feColl::kEndJoined), 0u)
      << "closer than the other line's width to its start";
  EXPECT_EQ(line.Qry_Properties().size(), 0u);
}

TEST(ceColl, ElementsOnAWireAreSortedByPositionInListOrderForTies)
{
  ceColl coll;
  FakeLineMember& wire = AddLine(coll, {0, 0}, {100, 0}, 10, ceColl::kFlagSet);
  FakeElement& firstHalf = AddElement(coll, wire.Qry_Id(), 0.5);
  FakeElement& fifth = AddElement(coll, wire.Qry_Id(), 0.2);
  // Sits on another wire at the smallest position, so it would come first if the wire's identifier
  // were not checked.
  AddElement(coll, 77, 0.1);
  FakeElement& secondHalf = AddElement(coll, wire.Qry_Id(), 0.5);
  std::vector<kShape*> elements;
  coll.Qry_ElementsOnWire(wire.Qry_Id(), elements);
  EXPECT_EQ(elements, (std::vector<kShape*>{&fifth, &firstHalf, &secondHalf}));
}

TEST(ceColl, DrawsWiresWithTheCircuitThenElementsOverThem)
{
  ceColl coll;
  // Added first, so it gets identifier 1 and the wire gets 2, the identifier this element refers
  // to.
  FakeElement& element = AddElement(coll, 2, 0.5);
  FakeLineMember& wire = AddLine(coll, {0, 0}, {100, 0}, 10, ceColl::kFlagSet);
  kShape circuit;
  SDC dc;
  coll.Draw(dc, circuit);
  EXPECT_EQ(wire.drawnWith, (std::vector<const kShape*>{&circuit}));
  EXPECT_EQ(element.paints, 1);
  EXPECT_EQ(element.line.Qry_End(), SPoint(0, 0)) << "drawing refreshes nothing";
  coll.Exec_SyncElements();
  EXPECT_EQ(element.line.Qry_End(), SPoint(100, 0));
  // 0x1000000 has a bit above the 24 that an RGB colour uses, so no colour set by drawing or
  // syncing could equal it.
  EXPECT_EQ(element.colour, COLORREF{0x1000000}) << "circuit elements take no colour";
}

TEST(feColl, HorizontalAndVerticalLinesSortedAcross)
{
  feColl coll;
  FakeLineMember& low = AddLine(coll, {0, 10}, {50, 10}, 2, feColl::kFlagSet);
  FakeLineMember& right = AddLine(coll, {40, 0}, {40, 90}, 2, feColl::kFlagSet);
  // A diagonal belongs in neither result.
  AddLine(coll, {0, 0}, {30, 30}, 2, feColl::kFlagSet);
  FakeLineMember& lowest = AddLine(coll, {5, -3}, {9, -3}, 2, feColl::kFlagSet);
  FakeLineMember& left = AddLine(coll, {-4, 0}, {-4, 9}, 2, feColl::kFlagSet);
  FakeLineMember& alsoLow = AddLine(coll, {70, 10}, {80, 10}, 2, feColl::kFlagSet);
  std::vector<kShape*> lines;
  coll.Qry_HorizontalLines(lines);
  // Ordered by y: -3, then the two at 10 in list order. The vertical lines are ordered by x in the
  // same way, -4 before 40.
  EXPECT_EQ(lines, (std::vector<kShape*>{&lowest, &low, &alsoLow}));
  lines.clear();
  coll.Qry_VerticalLines(lines);
  EXPECT_EQ(lines, (std::vector<kShape*>{&left, &right}));
  EXPECT_EQ(coll.Qry_LineBounds(), SRect(-4, 90, 80, -3));
}
