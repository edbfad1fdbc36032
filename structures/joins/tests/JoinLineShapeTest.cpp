// What every line member answers alike, whichever kind it is: a wall, a circuit wire and a form
// line given the same lines, width and extensions paint the same outline, have the same bounds, are
// hit and measured the same way, and move both their lines alike.
#include "structures/joins/JoinLineShape.h"

#include "geometry/figures/closed/cfRect.h"
#include "structures/circuits/ceWire.h"
#include "structures/formlayout/flLine.h"
#include "structures/walls/seWall.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace joinlineshape_test {

struct Kind {
  const char* name;
  std::function<std::unique_ptr<JoinLineShape>(const SPoint&, const SPoint&)> make;
};

const Kind kKinds[] = {
    {"wall", [](const SPoint& s, const SPoint& e) { return std::make_unique<seWall>(s, e); }},
    {"wire", [](const SPoint& s, const SPoint& e) { return std::make_unique<ceWire>(s, e); }},
    {"form line", [](const SPoint& s, const SPoint& e) { return std::make_unique<flLine>(s, e); }},
};

// A member 40 units wide whose centre line lies 100 above its reference line from (0, 0) to
// (300, 0), its N side lengthened by 5 before its start.
std::unique_ptr<JoinLineShape> Member(const Kind& kind)
{
  std::unique_ptr<JoinLineShape> member = kind.make(SPoint(0, 100), SPoint(300, 100));
  member->SetReferenceLine(olLn(SPoint(0, 0), SPoint(300, 0)));
  member->Qry_Style().SetProfile(40);
  member->SetProperty(34, "5");
  return member;
}

TEST(JoinLineShape, EveryKindPaintsMeasuresAndHitsTheSameBand)
{
  for (const Kind& kind : kKinds) {
    const std::unique_ptr<JoinLineShape> member = Member(kind);
    EXPECT_EQ(member->Qry_LineWidth(), 40) << kind.name;

    // The sides lie half the width to the left (N) and right (O) of the reference line; N starts
    // 5 early.
    const std::array<SPoint, 4> outline = member->Qry_BandOutline();
    EXPECT_EQ(outline[0], SPoint(-5, 20)) << kind.name << ": N start";
    EXPECT_EQ(outline[1], SPoint(300, 20)) << kind.name << ": N end";
    EXPECT_EQ(outline[2], SPoint(300, -20)) << kind.name << ": O end";
    EXPECT_EQ(outline[3], SPoint(0, -20)) << kind.name << ": O start";
    const SRect bounds = member->Qry_Bounds();
    EXPECT_EQ(std::min(bounds.left, bounds.right), -5) << kind.name;
    EXPECT_EQ(std::max(bounds.left, bounds.right), 300) << kind.name;
    EXPECT_EQ(std::min(bounds.top, bounds.bottom), -20) << kind.name;
    EXPECT_EQ(std::max(bounds.top, bounds.bottom), 20) << kind.name;

    // The frame bounds follow the centre line, the tracking band the reference line.
    const SRect frame = member->Qry_FrameBounds();
    EXPECT_EQ(std::min(frame.top, frame.bottom), 80) << kind.name;
    EXPECT_EQ(std::max(frame.top, frame.bottom), 120) << kind.name;
    const cfRect band = member->Qry_ReferenceBand();
    EXPECT_EQ(band.Qry_Width(), 300) << kind.name;
    EXPECT_EQ(band.Qry_Height(), 40) << kind.name;

    // Painting, hits and distances take the reference line; the drags' landing the centre line.
    EXPECT_DOUBLE_EQ(member->Qry_Distance(SPoint(150, 50)), 30.0) << kind.name;
    EXPECT_DOUBLE_EQ(member->Qry_Distance(SPoint(150, 10)), 0.0) << kind.name;
    EXPECT_DOUBLE_EQ(member->Qry_CentreDistance(SPoint(150, 130)), 10.0) << kind.name;
    EXPECT_TRUE(member->Qry_IsNear(SPoint(150, 20), 0.0)) << kind.name << ": within half the width and one unit";
    EXPECT_TRUE(member->Qry_IsNear(SPoint(150, 21), 0.0)) << kind.name;
    EXPECT_FALSE(member->Qry_IsNear(SPoint(150, 22), 0.0)) << kind.name;
    EXPECT_TRUE(member->Qry_IsNear(SPoint(150, 30), 30.0)) << kind.name << ": a larger tolerance reaches further";
  }
}

TEST(JoinLineShape, EveryKindMovesBothLinesAlikeAndScalesItsWidth)
{
  for (const Kind& kind : kKinds) {
    const std::unique_ptr<JoinLineShape> member = Member(kind);
    member->Exec_Offset(SPoint(10, -10));
    EXPECT_EQ(member->Qry_CentreLine().Qry_Start(), SPoint(10, 90)) << kind.name;
    EXPECT_EQ(member->Qry_ReferenceLine().Qry_End(), SPoint(310, -10)) << kind.name;

    member->Exec_Scale(2.0);
    EXPECT_EQ(member->Qry_CentreLine().Qry_End(), SPoint(620, 180)) << kind.name;
    EXPECT_EQ(member->Qry_ReferenceLine().Qry_Start(), SPoint(20, -20)) << kind.name;
    EXPECT_EQ(member->Qry_LineWidth(), 80) << kind.name;
  }
}

TEST(JoinLineShape, ACopyOfEveryKindKeepsItsLinesAndDropsItsJoins)
{
  for (const Kind& kind : kKinds) {
    const std::unique_ptr<JoinLineShape> member = Member(kind);
    DWORD* word = nullptr;
    const int flagSet = member->Qry_FlagSet(word);
    member->SetFlag(flagSet, 0x3, true);
    ASSERT_NE(member->Qry_JoinFlags(), 0U) << kind.name;

    const std::unique_ptr<kShape> copy = member->Clone();
    const auto& clone = dynamic_cast<const JoinLineShape&>(*copy);
    EXPECT_EQ(clone.Qry_CentreLine().Qry_Start(), SPoint(0, 100)) << kind.name;
    EXPECT_EQ(clone.Qry_ReferenceLine().Qry_End(), SPoint(300, 0)) << kind.name;
    EXPECT_EQ(clone.Qry_LineWidth(), 40) << kind.name;
    EXPECT_EQ(clone.Qry_Property(34), "5") << kind.name;
    EXPECT_EQ(clone.Qry_JoinFlags(), 0U) << kind.name;
    EXPECT_EQ(clone.Qry_PropertyDialogId(), JoinLineShape::kPropertyDialog) << kind.name;
  }
}

}  // namespace joinlineshape_test
