/*
 * Tests the integer point: its archived bytes, rounding, saturation at the 32-bit limits,
 * movement, rotation, distances, transforms and editing, followed by the point array. Two helpers
 * write a point to a memory file and read one back, so the archive tests can compare exact bytes.
 * Rotation gets extra checks because it reuses the angle's sine and cosine between calls,
 * separately for each thread. The edit test replaces a shared editor callback and has to put the
 * old one back.
 */
#include "geometry/SPoint.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CMemFile.h"
#include "core/base/MathUtil.h"
#include "geometry/PointEditor.h"
#include "geometry/SMatrix.h"
#include "geometry/SPointArray.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {
std::vector<BYTE> Stored(const SPoint& point)
{
  CMemFile file;
  {
    // The archive lives in its own block and is closed first, so its buffered bytes have reached
    // the file before they are copied out.
    CArchive ar(&file, CArchive::store);
    ar << point;
    ar.Close();
  }
  return std::vector<BYTE>(file.Data(), file.Data() + file.GetLength());
}

// The start value shows whether loading changed the point: a load that leaves it alone returns
// start. The consumed count is optional and is skipped when null.
SPoint Loaded(const std::vector<BYTE>& bytes, SPoint start, ULONGLONG* consumed = nullptr)
{
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  ar >> start;
  if (consumed)
    *consumed = bytes.size() - ar.BytesRemaining();
  return start;
}

struct ArchiveCase {
  SPoint point;
  std::vector<BYTE> bytes;
};

TEST(SPointArchive, TaggedForm)
{
  // Tag 1 is followed by two 16-bit values, tag 0 by two 32-bit values, low byte first. One
  // coordinate outside -32768 to 32767 is enough to widen both, so (32768, 0) takes 9 bytes
  // instead of 5.
  const ArchiveCase cases[] = {
      {{32767, -32768}, {1, 0xFF, 0x7F, 0x00, 0x80}},
      {{-1, 0}, {1, 0xFF, 0xFF, 0x00, 0x00}},
      {{32768, 0}, {0, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {{0, -32769}, {0, 0, 0, 0, 0, 0xFF, 0x7F, 0xFF, 0xFF}},
      {{-2147483647 - 1, 2147483647}, {0, 0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const ArchiveCase& c : cases) {
    EXPECT_EQ(Stored(c.point), c.bytes) << c.point.x << "," << c.point.y;
    EXPECT_EQ(Loaded(c.bytes, SPoint(9, 9)), c.point);
  }
}

TEST(SPointArchive, UnknownTagConsumesOnlyItself)
{
  ULONGLONG consumed = 0;
  // The four bytes after the unknown tag stay unread, and the point keeps its start value.
  EXPECT_EQ(Loaded({2, 0x11, 0x22, 0x33, 0x44}, SPoint(7, -7), &consumed), SPoint(7, -7));
  EXPECT_EQ(consumed, 1u);
}

TEST(SPointArchive, WrongModeAndTruncation)
{
  CMemFile file;
  CArchive loading(&file, CArchive::load);
  EXPECT_THROW(SPoint(1, 2).Store(loading), CArchiveException);
  CMemFile out;
  CArchive storing(&out, CArchive::store);
  SPoint p;
  EXPECT_THROW(p.Load(storing), CArchiveException);
  // Tag 0 calls for eight bytes, but only three follow.
  const std::vector<BYTE> truncated{0, 1, 0, 0};
  EXPECT_THROW(Loaded(truncated, SPoint()), CArchiveException);
}

TEST(SPoint, ScaleRoundsHalvesTowardZero)
{
  // Exact halves drop towards zero on both sides: 5 * 0.7 = 3.5 gives 3 and -3.5 gives -3, while 5
  // * 0.71 = 3.55 gives 4.
  const struct {
    double factor;
    SPoint expected;
  } cases[] = {{0.5, {2, -2}}, {0.7, {3, -3}}, {0.71, {4, -4}}, {-1.0, {-5, 5}}, {0.0, {0, 0}}};
  for (const auto& c : cases) {
    SPoint p(5, -5);
    p.Scale(c.factor);
    EXPECT_EQ(p, c.expected) << c.factor;
  }
}

TEST(SPoint, ArithmeticSaturatesAtTheEndsOfTheWorld)
{
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // Results clamp instead of wrapping: kMax - 1 plus 5 stays at kMax. Saturation leaves no trace,
  // so moving back by 1 from the edge gives kMax - 1. The half turn about kMax would land far
  // beyond the range and also stops there.
  const struct {
    const char* name;
    SPoint start;
    void (*apply)(SPoint&);
    SPoint expected;
  } kCases[] = {
      {"offset within range", SPoint(5, -5), [](SPoint& p) { p.Offset(10, -10); }, SPoint(15, -15)},
      {"offset past the top", SPoint(kMax - 1, kMin + 1), [](SPoint& p) { p.Offset(5, -5); }, SPoint(kMax, kMin)},
      {"offset by a point across the whole range", SPoint(kMin, kMax), [](SPoint& p) { p.Offset(SPoint(kMin, kMax)); },
       SPoint(kMin, kMax)},
      {"offset back from the edge", SPoint(kMax, kMin), [](SPoint& p) { p.Offset(-1, 1); }, SPoint(kMax - 1, kMin + 1)},
      {"offset by doubles", SPoint(kMax - 2, kMin + 2), [](SPoint& p) { p.OffsetBy(1e12, -1e12); }, SPoint(kMax, kMin)},
      {"move along an axis past the end", SPoint(kMax - 3, 0), [](SPoint& p) { p.MoveToward(SPoint(kMax, 0), 1e10); },
       SPoint(kMax, 0)},
      {"move away along an axis past the end", SPoint(0, kMin + 3),
       [](SPoint& p) { p.MoveToward(SPoint(0, 0), -1e10); }, SPoint(0, kMin)},
      {"rotate about a far centre", SPoint(kMin, 0), [](SPoint& p) { p.RotateAbout(kPi, SPoint(kMax, 0)); },
       SPoint(kMax, 0)},
  };
  for (const auto& c : kCases) {
    SPoint p = c.start;
    c.apply(p);
    EXPECT_EQ(p, c.expected) << c.name;
  }
}

TEST(SPoint, MoveToward)
{
  // The distance is measured along the line to the target and may pass it or be negative: 10 along
  // (3, 4), whose length is 5, gives (6, 8). A target equal to the point gives no direction, so
  // the point stays.
  const struct {
    SPoint from, target;
    double distance;
    SPoint expected;
  } cases[] = {
      {{0, 0}, {10, 0}, 15, {15, 0}},  // overshoots
      {{0, 0}, {10, 0}, -3, {-3, 0}},  // moves away
      {{0, 0}, {-10, 0}, 2.5, {-2, 0}}, {{4, 0}, {4, -9}, 3, {4, -3}},
      {{0, 0}, {3, 4}, 10, {6, 8}},     {{0, 0}, {3, 4}, 2.5, {1, 2}},  // (1.5, 2.0): the half stays truncated
      {{7, 7}, {7, 7}, 5, {7, 7}},
  };
  for (const auto& c : cases) {
    SPoint p = c.from;
    p.MoveToward(c.target, c.distance);
    EXPECT_EQ(p, c.expected) << c.target.x << "," << c.target.y << " by " << c.distance;
  }
}

TEST(SPoint, RotateAboutUsesCachedAngleConsistently)
{
  SPoint p(10, 0);
  p.RotateAbout(kPi / 2, SPoint(0, 0));
  EXPECT_EQ(p, SPoint(0, 10));
  // A second rotation by the cached angle equals fresh trigonometry.
  const double angle = 0.3;
  SPoint cached(1000, 250);
  cached.RotateAbout(angle, SPoint(20, -30));
  SPoint again(1000, 250);
  again.RotateAbout(angle, SPoint(20, -30));
  // The offsets from the centre: 1000 - 20 and 250 + 30. The offset is turned and rounded first,
  // then the centre is added.
  const double dx = 980, dy = 280;
  const SPoint fresh(20 + RoundToInt(std::cos(angle) * dx - std::sin(angle) * dy),
                     -30 + RoundToInt(std::sin(angle) * dx + std::cos(angle) * dy));
  EXPECT_EQ(cached, fresh);
  EXPECT_EQ(again, fresh);
  // Angle 0 after another angle leaves the point where it is.
  SPoint still(123, 456);
  // Follows the rotations by 0.3, so stale sine and cosine values would move the point.
  still.RotateAbout(0.0, SPoint(0, 0));
  EXPECT_EQ(still, SPoint(123, 456));
  SPoint centre(5, 5);
  centre.RotateAbout(1.0, SPoint(5, 5));
  EXPECT_EQ(centre, SPoint(5, 5));
}

TEST(SPoint, RotationCacheIsPerThread)
{
  // Two threads rotating by different angles at the same time each get their own results.
  auto spin = [](double angle, SPoint expected, bool* ok) {
    *ok = true;
    // Many rounds make it likely that the threads overlap. With a shared cache, one could then
    // turn by the other's angle.
    for (int i = 0; i < 20000; ++i) {
      SPoint p(1000, 0);
      p.RotateAbout(angle, SPoint(0, 0));
      *ok = *ok && p == expected;
    }
  };
  bool okA = false;
  bool okB = false;
  std::thread a(spin, kPi / 2, SPoint(0, 1000), &okA);
  std::thread b(spin, kPi, SPoint(-1000, 0), &okB);
  // The flags are read only after both joins, which order the threads' writes before the reads and
  // keep the pointers to them valid.
  a.join();
  b.join();
  EXPECT_TRUE(okA);
  EXPECT_TRUE(okB);
}

TEST(SPoint, DistanceAndIsWithin)
{
  EXPECT_EQ(SPoint::Distance(SPoint(3, 4), SPoint(3, 4)), 0.0);
  EXPECT_EQ(SPoint::Distance(SPoint(0, 0), SPoint(3, 4)), 5.0);
  // The difference, 4294967295, does not fit in 32 bits, so it has to be formed in a wider type
  // before squaring.
  EXPECT_EQ(SPoint::DistanceSquared(SPoint(-2147483647 - 1, 0), SPoint(2147483647, 0)), 4294967295.0 * 4294967295.0);
  // The radius is inclusive: (3, 4) is exactly 5 away and counts at 5 but not at 4.99. Radius 0
  // accepts only the same point.
  const struct {
    SPoint other;
    double radius;
    bool within;
  } cases[] = {
      {{0, 0}, 0, true},     {{1, 0}, 0, false}, {{3, 4}, 5, true},
      {{3, 4}, 4.99, false}, {{4, 4}, 5, false}, {{-5, 0}, 5, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SPoint(0, 0).IsWithin(c.other, c.radius), c.within) << c.other.x << "," << c.other.y;
}

TEST(SPoint, TransformIgnoresThirdComponent)
{
  SMatrix m;
  m.SetIdentity();
  // The third component becomes 3 * 5 + 1 = 16, and dividing by it would bring the point close to
  // the origin.
  m.At(0, 2) = 5;  // would scale the result under a perspective division
  m.At(2, 0) = 0.5;
  SPoint p(3, 4);
  p.Transform(m);
  EXPECT_EQ(p, SPoint(3, 4));  // 3.5 stays 3
}

TEST(SPoint, EditDialogThroughRegisteredEditor)
{
  SPoint p(1, 2);
  // The editor is shared by the whole program, so the old one is kept and restored at the end.
  // With an empty editor EditDialog returns false.
  const PointEditor previous = SetPointEditor({});
  EXPECT_FALSE(p.EditDialog());
  SetPointEditor([](std::int32_t& x, std::int32_t& y) {
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    x = 40;
    y = -50;
    return true;
  });
  EXPECT_TRUE(p.EditDialog());
  EXPECT_EQ(p, SPoint(40, -50));
  // This editor changes x and then cancels; the 99 must not reach the point.
  SetPointEditor([](std::int32_t& x, std::int32_t&) {
    x = 99;
    return false;
  });
  EXPECT_FALSE(p.EditDialog());
  EXPECT_EQ(p, SPoint(40, -50));
  SetPointEditor(previous);
}

TEST(SPointArray, AccessOutsideThrowsInvalidArgument)
{
  SPointArray empty;
  EXPECT_THROW(empty.GetAt(0), std::invalid_argument);
  EXPECT_THROW(empty.First(), std::invalid_argument);
  EXPECT_THROW(empty.Last(), std::invalid_argument);
  SPointArray points;
  points.Add(SPoint(1, 1));
  points.Add(SPoint(2, 2));
  EXPECT_EQ(points.First(), SPoint(1, 1));
  EXPECT_EQ(points.Last(), SPoint(2, 2));
  EXPECT_THROW(points.GetAt(2), std::invalid_argument);
  EXPECT_THROW(points.ElementAt(-1), std::invalid_argument);
  // ElementAt returns a reference, so the offset changes the stored point.
  points.ElementAt(1).Offset(5, 5);
  EXPECT_EQ(points.GetAt(1), SPoint(7, 7));
  // Growing the array fills the new place with (0, 0).
  points.SetSize(3);
  EXPECT_EQ(points.Last(), SPoint(0, 0));
  const SPointArray copy = points;
  EXPECT_EQ(copy, points);
  EXPECT_TRUE(copy.IsKindOf(RUNTIME_CLASS(SPointArray)));
  // Emptying the original must leave the copy with its own three points.
  points.RemoveAll();
  EXPECT_EQ(points.GetSize(), 0);
  EXPECT_NE(copy, points);
}
}  // namespace
