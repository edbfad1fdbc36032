/*
 * Checks that a line derived from a source line and a signed offset keeps that offset through
 * storing, scaling and cloning, and drops it when exploded into a plain line. The tests derive
 * their shadows from the same level source, 1000 long, then look at the shadow itself, at a copy,
 * or at an object read back from the bytes that Store produced. Positions are compared with the
 * shadow's own or by absolute value, so nothing here fixes which side a positive offset lies on.
 */
#include "shapes-symbols/linear/kLnShadow.h"

#include "afx/CArchive.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/lines/tests/LineFixtures.h"

#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace lnshadow_test {
using namespace line_fixtures;

kLnWrap Horizontal()
{
  return kLnWrap(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
}

TEST(kLnShadowTest, StoresTheLineRecordThenThePlacementRecord)
{
  kLnWrap source = Horizontal();
  kLnShadow shadow(source, 7);
  const Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(&shadow); });
  // The shadow's own line record is the line's record of the shadow's geometry.
  kLnWrap plain(static_cast<const kLnWrap&>(shadow));
  const Bytes lineRecord = Store([&](CArchive& ar) { plain.Serialize(ar); });
  // The offset 7 closes the record, after the complete line record; a change in this order makes
  // stored drawings unreadable.
  EXPECT_EQ(bytes, Concat({ClassRecord("kLnShadow", 1), Bytes{1}, lineRecord, Bytes{1}, Int32(0), Int32(7)}));

  std::unique_ptr<kLnShadow> read;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read = ReadOwned<kLnShadow>(ar); }), 0u);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Qry_Offset(), 7);
  EXPECT_EQ(read->Qry_FigurePoint(), shadow.Qry_FigurePoint());
}

TEST(kLnShadowTest, FollowsItsSourceAtTheSignedOffset)
{
  kLnWrap source = Horizontal();
  const kLnShadow same(source, 0);
  EXPECT_EQ(same.Qry_FigurePoint(), SPoint(0, 0));
  EXPECT_EQ(same.Qry_End(), SPoint(1000, 0));
  const kLnShadow above(source, 10);
  const kLnShadow below(source, -10);
  // The two sides lie opposite each other, 10 from the line.
  EXPECT_EQ(std::abs(above.Qry_FigurePoint().y), 10);
  EXPECT_EQ(above.Qry_FigurePoint().y, -below.Qry_FigurePoint().y);
}

TEST(kLnShadowTest, ScalingRoundsTheOffsetHalfAwayFromZero)
{
  struct Case {
    const char* name;
    std::int32_t offset;
    double factor;
    std::int32_t expected;
  };
  // 3 x 0.5 = 1.5 goes to 2 and -1.5 to -2, so both sides stay symmetric; 7 x 0.6 = 4.2 goes to 4,
  // which rules out plain rounding up.
  const std::vector<Case> cases = {
      {"3 by a half", 3, 0.5, 2}, {"-3 by a half", -3, 0.5, -2}, {"7 by 0.6", 7, 0.6, 4}, {"-7 by 0.6", -7, 0.6, -4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kLnWrap source = Horizontal();
    kLnShadow shadow(source, c.offset);
    shadow.Exec_Scale(c.factor);
    EXPECT_EQ(shadow.Qry_Offset(), c.expected);
  }
}

TEST(kLnShadowTest, ExplodesIntoAPlainLineStoredWithoutTheOffset)
{
  kLnWrap source = Horizontal();
  kLnShadow shadow(source, 5);
  const std::unique_ptr<kShape> plain = shadow.Exec_Explode();
  ASSERT_NE(plain, nullptr);
  // The runtime class is compared by name because a kLnShadow is itself a kLnWrap, so a cast would
  // succeed even if nothing had been exploded.
  EXPECT_EQ(std::string_view(plain->GetRuntimeClass()->m_lpszClassName), "kLnWrap");
  const Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(plain.get()); });
  std::unique_ptr<kLnWrap> read;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read = ReadOwned<kLnWrap>(ar); }), 0u);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(std::string_view(read->GetRuntimeClass()->m_lpszClassName), "kLnWrap");
  EXPECT_EQ(read->Qry_FigurePoint(), shadow.Qry_FigurePoint());
}

TEST(kLnShadowTest, CopiesKeepTheOffset)
{
  kLnWrap source = Horizontal();
  kLnShadow shadow(source, -12);
  const std::unique_ptr<kShape> clone = shadow.Clone();
  const auto* copy = dynamic_cast<const kLnShadow*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_Offset(), -12);
  EXPECT_EQ(copy->Qry_FigurePoint(), shadow.Qry_FigurePoint());
}
}  // namespace lnshadow_test
