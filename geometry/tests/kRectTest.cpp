/*
 * Checks the turned rectangle, described by centre, width, height and an angle in radians, with
 * four integer corners that follow from them. Corners run top left, bottom left, bottom right, top
 * right before turning, and keep that order when turned. Since they are rounded and clamped to 32
 * bits, operations that work back from them lose a little, which explains the tolerances. The
 * archive form and the registration by class name are fixed here as well.
 */
#include "geometry/kRect.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/base/MathUtil.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/SMatrix.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {
using Corners = std::array<SPoint, 4>;

TEST(kRect, CornerRuleTruncatesHalves)
{
  // Half sizes are cut, 5 / 2 to 2 and 3 / 2 to 1, so the corners span 4 by 2 although the stored
  // size stays 5 by 3.
  const kRect r(SPoint(0, 0), 5, 3, 0.0);
  EXPECT_EQ(r.Qry_Corners(), (Corners{SPoint(-2, 1), SPoint(-2, -1), SPoint(2, -1), SPoint(2, 1)}));
  // A quarter turn takes the offset (x, y) to (-y, x): the first corner's (-10, 5) becomes (-5,
  // -10), which is (5, 0) from the centre (10, 10).
  const kRect turned(SPoint(10, 10), 20, 10, kPi / 2);
  EXPECT_EQ(turned.Qry_Corners(), (Corners{SPoint(5, 0), SPoint(15, 0), SPoint(15, 20), SPoint(5, 20)}));
  EXPECT_EQ(turned.Qry_BoundingRect(), SRect(5, 20, 15, 0));
  EXPECT_EQ(kRect(SRect(0, 10, 20, 0)), kRect(SPoint(10, 5), 20, 10, 0.0));
}

TEST(kRect, CornersBeyondTheInt32RangeSaturate)
{
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // The half sizes are 50 and 100. The right edge would be kMax + 40 and the bottom kMin - 90, so
  // both are clamped, while the left and top stay exact.
  const kRect far(SPoint(kMax - 10, kMin + 10), 100, 200, 0.0);
  EXPECT_EQ(far.Qry_Corners(), (Corners{SPoint(kMax - 60, kMin + 110), SPoint(kMax - 60, kMin), SPoint(kMax, kMin),
                                        SPoint(kMax, kMin + 110)}));
  const kRect huge(SPoint(0, 0), kMax, kMax, 0.0);
  EXPECT_EQ(huge.Qry_Corners()[2], SPoint(kMax / 2, -(kMax / 2)));
}

TEST(kRect, ATransformNearTheEndOfTheRangeKeepsTheDirection)
{
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // The right-hand corners would lie 499000 beyond the range. The angle must still be 0 after the
  // transform, in spite of that clamping.
  kRect far(SPoint(kMax - 1000, 0), 1000000, 1000000, 0.0);
  SMatrix identity;
  identity.SetIdentity();
  far.Transform(identity);
  EXPECT_EQ(far.Qry_Rotation(), 0.0) << "the x axis still points right";
}

TEST(kRect, SetRotationNormalisesAndSnaps)
{
  // One full turn is added or taken off: 7.0 becomes about 0.717 and -1.0 about 5.283. Values very
  // near 0 or a full turn become exactly 0, while 0.0088 is kept. 30.0, several turns out, gives 0
  // and not its remainder of about 4.87.
  const struct {
    double in;
    double out;
  } cases[] = {{-0.004, 0.0}, {6.2830, 0.0},   {7.0, 7.0 - 6.28318531}, {30.0, 0.0}, {-1.0, 6.28318531 - 1.0},
               {1.0, 1.0},    {0.0088, 0.0088}};
  for (const auto& c : cases) {
    kRect r(SPoint(0, 0), 10, 10, 0.0);
    r.SetRotation(c.in);
    // The expected values use 6.28318531 as the full turn. This comparison allows only a few
    // last-place steps, so a more exact two pi in the code would fail it.
    EXPECT_DOUBLE_EQ(r.Qry_Rotation(), c.out) << c.in;
  }
}

TEST(kRect, EmptinessAndInflate)
{
  // One side at zero is enough to be empty here, whereas SRect needs both gone.
  EXPECT_TRUE(kRect(SPoint(), 10, 0, 0).IsEmpty());
  EXPECT_TRUE(kRect(SPoint(), 0, 10, 0).IsEmpty());
  EXPECT_FALSE(kRect(SPoint(), 1, 1, 0).IsEmpty());
  kRect r(SPoint(0, 0), 10, 4, 0.0);
  r.Inflate(-2);  // the height would reach 0: nothing changes
  EXPECT_EQ(r, kRect(SPoint(0, 0), 10, 4, 0.0));
  // The amount applies to every side, so -1 takes 2 off both width and height. The corners must
  // follow, as the check after it shows.
  r.Inflate(-1);
  EXPECT_EQ(r, kRect(SPoint(0, 0), 8, 2, 0.0));
  EXPECT_EQ(r.Qry_Corners()[0], SPoint(-4, 1));
  r.Inflate(3);
  EXPECT_EQ(r, kRect(SPoint(0, 0), 14, 8, 0.0));
}

TEST(kRect, RotateAroundTransformAndScale)
{
  kRect r(SPoint(10, 0), 20, 10, 0.0);
  // Both the centre and the rectangle's own angle turn, so it moves as a rigid body: (10, 0) goes
  // to (0, 10).
  r.RotateAround(kPi / 2, SPoint(0, 0));
  EXPECT_EQ(r.Qry_Center(), SPoint(0, 10));
  EXPECT_DOUBLE_EQ(r.Qry_Rotation(), kPi / 2);
  EXPECT_EQ(r.Qry_Corners()[0], SPoint(-5, 0));

  kRect t(SPoint(10, 0), 20, 10, 0.0);
  SMatrix quarter;
  quarter.SetRotation(kPi / 2, SPoint(0, 0));
  // Must agree with RotateAround above, but the angle is only held to 1e-6.
  t.Transform(quarter);
  EXPECT_EQ(t.Qry_Center(), SPoint(0, 10));
  EXPECT_EQ(t.Qry_Width(), 20);
  EXPECT_EQ(t.Qry_Height(), 10);
  EXPECT_NEAR(t.Qry_Rotation(), kPi / 2, 1e-6);

  SMatrix doubleSize;
  doubleSize.SetScaling(2, 2, SPoint(0, 0));
  kRect u(SPoint(10, 5), 20, 10, 0.0);
  u.Transform(doubleSize);
  EXPECT_EQ(u, kRect(SPoint(20, 10), 40, 20, 0.0));

  kRect s(SPoint(10, 5), 20, 10, 0.0);
  // Scaling is about the origin, so the centre moves too; its y of 2.5 is cut to 2.
  s.Scale(0.5);
  EXPECT_EQ(s, kRect(SPoint(5, 2), 10, 5, 0.0));
  kRect tall(SPoint(0, 0), 10, 40, kPi / 6);
  tall.Scale(2.0);
  EXPECT_NEAR(tall.Qry_Width(), 20, 1);  // from rounded corners
  EXPECT_NEAR(tall.Qry_Height(), 80, 1);
  EXPECT_NEAR(tall.Qry_Rotation(), kPi / 6, 0.02);
  kRect wide(SPoint(0, 0), 400, 100, kPi / 6);
  wide.Scale(1.0);
  EXPECT_NEAR(wide.Qry_Rotation(), kPi / 6, 0.01);
  // 0.01 radians is about 0.57 degrees. It is lost even at a factor of 1, so Scale is not a no-op
  // there, although SetRotation keeps an angle of 0.0088.
  kRect almostFlat(SPoint(0, 0), 1000, 100, 0.01);  // under one degree: dropped
  almostFlat.Scale(1.0);
  EXPECT_EQ(almostFlat.Qry_Rotation(), 0.0);
}

TEST(kRect, SideMidsAndCircumscribedEllipse)
{
  const kRect r(SPoint(0, 0), 4, 2, 0.0);
  // Side n joins corner n to the next one: left, bottom, right, top.
  EXPECT_EQ(r.Qry_SideMid(0), SPoint(-2, 0));
  EXPECT_EQ(r.Qry_SideMid(1), SPoint(0, -1));
  EXPECT_EQ(r.Qry_SideMid(2), SPoint(2, 0));
  EXPECT_EQ(r.Qry_SideMid(3), SPoint(0, 1));
  std::int32_t w = 0;
  std::int32_t h = 0;
  ASSERT_TRUE(r.Qry_CircumscribedEllipseSize(w, h));
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 3);
  // Swapping the sides swaps the two results. A rectangle with a zero side has no such ellipse and
  // returns false.
  ASSERT_TRUE(kRect(SPoint(0, 0), 2, 4, 0.0).Qry_CircumscribedEllipseSize(w, h));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 5);
  EXPECT_FALSE(kRect(SPoint(0, 0), 4, 0, 0.0).Qry_CircumscribedEllipseSize(w, h));
}

// Takes a non-const reference because Serialize also loads. The archive is closed before the bytes
// are copied, so its buffer is flushed.
std::vector<BYTE> Stored(kRect& r)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  r.Serialize(ar);
  ar.Close();
  return std::vector<BYTE>(file.Data(), file.Data() + file.GetLength());
}

TEST(kRect, ArchiveRoundTripIsByteExact)
{
  kRect r(SPoint(100, -7), 30, 12, 1.25);
  const std::vector<BYTE> bytes = Stored(r);
  // Schema byte, point, width, height, then the angle as a double: 22 bytes. The short point is a
  // tag and two 16-bit coordinates, 1 + 2 + 2.
  ASSERT_EQ(bytes.size(), 1u + 5 + 4 + 4 + 8);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 1);  // short point tag
  EXPECT_EQ(bytes[6], 30);
  EXPECT_EQ(bytes[10], 12);
  std::vector<BYTE> foreign = bytes;
  foreign[0] = 9;  // another schema byte reads the same
  CMemFile in(foreign.data(), foreign.size());
  CArchive ar(&in, CArchive::load);
  kRect loaded;
  loaded.Serialize(ar);
  EXPECT_EQ(loaded, r);
  // The 22 bytes leave no room for corners, so loading has to rebuild them.
  EXPECT_EQ(loaded.Qry_Corners(), r.Qry_Corners());
  // Storing again writes the current schema byte, not the 9 that was read.
  EXPECT_EQ(Stored(loaded), bytes);

  // 40000 does not fit in 16 signed bits, so the point takes its long form, a tag and two 32-bit
  // coordinates, 9 bytes.
  kRect far(SPoint(40000, 0), 1, 1, 0.0);
  EXPECT_EQ(Stored(far).size(), 1u + 9 + 4 + 4 + 8);
}

TEST(kRect, RegisteredForArchives)
{
  // The object is made from its name alone and belongs to the caller.
  std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("kRect"));
  ASSERT_TRUE(object);
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(kRect)));
  EXPECT_EQ(RUNTIME_CLASS(kRect)->Schema(), 1u);
  EXPECT_EQ(SerialClassMismatches(), std::vector<std::string>{});
}
}  // namespace
