/*
 * Checks how kLnConn turns a distance and an offset into a point on a path, how it scales and
 * flips them, and what it stores. The archive tests compare exact bytes, so a change of field
 * order or width fails here.
 */
#include "shapes/copies/kLnConn.h"

#include "afx/tests/ArchiveTestSupport.h"
#include "geometry/figures/outline/olLn.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>

TEST(kLnConn, PlacesAlongAndAcrossThePath)
{
  const olLn path(SPoint(10, 20), SPoint(110, 20));
  EXPECT_EQ(kLnConn(0, 0, 0).Qry_ConnectPoint(path), SPoint(10, 20)) << "the path's start";
  // Starts at a value the path cannot give, so the check for 0 proves that the call wrote it.
  double angle = -1.0;
  EXPECT_EQ(kLnConn(0, 30, 5).Qry_ConnectPointAndAngle(path, angle), SPoint(40, 25)) << "offsets go left";
  EXPECT_EQ(angle, 0.0);
}

// 5 and -3 halved are 2.5 and -1.5, which become 2 and -1; 13 times 0.2 is 2.6 and becomes 3.
TEST(kLnConn, ScalingRoundsHalvesTowardZero)
{
  struct Case {
    const char* name;
    std::int32_t distance;
    std::int32_t offset;
    double factor;
    std::int32_t scaledDistance;
    std::int32_t scaledOffset;
  };
  const Case cases[] = {
      {"exact halves", 5, -3, 0.5, 2, -1},
      {"above a half", 13, -13, 0.2, 3, -3},
      {"doubled", 7, -4, 2.0, 14, -8},
  };
  for (const Case& c : cases) {
    kLnConn conn(0, c.distance, c.offset);
    conn.Exec_Scale(c.factor);
    EXPECT_EQ(conn.Qry_Distance(), c.scaledDistance) << c.name;
    EXPECT_EQ(conn.Qry_Offset(), c.scaledOffset) << c.name;
  }
  kLnConn flipped(0, 1, 6);
  EXPECT_EQ(flipped.Exec_FlipSide(), -6);
  EXPECT_EQ(flipped.Qry_Offset(), -6);
  // The negated minimum, 2147483648, does not fit in 32 bits, so the flip is held at the maximum.
  kLnConn farthest(0, 1, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(farthest.Exec_FlipSide(), std::numeric_limits<std::int32_t>::max());
}

TEST(kLnConnArchive, StoresDistanceAndOffsetWithoutTheIndex)
{
  kLnConn stored(7, 300, -12);
  const Bytes bytes = Store([&](CArchive& ar) { stored.Serialize(ar); });
  // The schema byte, then 300 (0x012C) and -12 with the low byte first. The index 7 does not
  // appear.
  EXPECT_EQ(bytes, (Bytes{0x01, 0x2C, 0x01, 0x00, 0x00, 0xF4, 0xFF, 0xFF, 0xFF}));

  kLnConn loaded(3, 0, 0);
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  EXPECT_EQ(loaded.Qry_Distance(), 300);
  EXPECT_EQ(loaded.Qry_Offset(), -12);
  EXPECT_EQ(loaded.Qry_Index(), 3) << "a loaded record keeps its own index";

  // The base class does store its index, in two bytes.
  kConn base(9);
  EXPECT_EQ(Store([&](CArchive& ar) { base.Serialize(ar); }), (Bytes{0x01, 0x09, 0x00}));
}

TEST(kLnConnArchive, BothClassesAreCreatedByNameWithSchemaOne)
{
  for (const char* name : {"kConn", "kLnConn"}) {
    const CRuntimeClass* cls = CRuntimeClass::FromName(name);
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_EQ(cls->m_wSchema, 1u) << name;
    const std::unique_ptr<CObject> made(cls->CreateObject());
    EXPECT_NE(made, nullptr) << name;
  }
  const kLnConn source(4, 10, 20);
  const kLnConn copy(source);
  EXPECT_EQ(copy.Qry_Index(), 0) << "copies take distance and offset only";
  EXPECT_EQ(copy.Qry_Offset(), 20);
}
