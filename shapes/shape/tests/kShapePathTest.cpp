/*
 * Checks how a kShapePath of drawing, layer, shape and element is stored, built from a machine
 * path, compared and packed into message parameters.
 */
#include "shapes/shape/kShapePath.h"

#include "afx/tests/ArchiveTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
TEST(kShapePath, RecordIsSchemaAndFourValues)
{
  kShapePath path(1, 2, 0x01020304, 0xFFFFFFFF);
  const Bytes stored = Store([&](CArchive& ar) { path.Serialize(ar); });
  // One schema byte, then four 32-bit values with the low byte first: 0x01020304 is stored as 4,
  // 3, 2, 1, which makes 17 bytes.
  EXPECT_EQ(stored, (Bytes{0x01, 1, 0, 0, 0, 2, 0, 0, 0, 4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(kShapePath, SchemaIsReadWithoutACheck)
{
  kShapePath path;
  // Schema 9 is read just like the schema 1 that is written.
  EXPECT_EQ(Load({0x09, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}, [&](CArchive& ar) { path.Serialize(ar); }),
            0u);
  EXPECT_EQ(path, kShapePath(1, 2, 3, 4));
}

TEST(kShapePath, FromAMachinePath)
{
  struct PathCase {
    const char* name;
    std::vector<DWORD> machine;
    kShapePath path;
  };
  // The drawing is given separately as 8. Levels that the machine path lacks become 0, and entries
  // after the third are ignored.
  const PathCase cases[] = {
      {"empty", {}, kShapePath(8, 0, 0, 0)},
      {"layer only", {4}, kShapePath(8, 4, 0, 0)},
      {"layer and shape", {4, 5}, kShapePath(8, 4, 5, 0)},
      {"down to the element", {4, 5, 6}, kShapePath(8, 4, 5, 6)},
      {"deeper entries are left out", {4, 5, 6, 7}, kShapePath(8, 4, 5, 6)},
  };
  for (const PathCase& c : cases)
    EXPECT_EQ(kShapePath(8, c.machine), c.path) << c.name;
}

TEST(kShapePath, EqualityOverAllFour)
{
  const kShapePath path(1, 2, 3, 4);
  EXPECT_EQ(path, kShapePath(1, 2, 3, 4));
  EXPECT_NE(path, kShapePath(9, 2, 3, 4));
  EXPECT_NE(path, kShapePath(1, 9, 3, 4));
  EXPECT_NE(path, kShapePath(1, 2, 9, 4));
  EXPECT_NE(path, kShapePath(1, 2, 3, 9));
}

TEST(kShapePath, TravelsByValueInAMessagesParameters)
{
  // Values with the top bit set show that the halves stay apart: a sign-extended low half would
  // spill into the value above it.
  for (const kShapePath& path :
       {kShapePath(1, 2, 3, 4), kShapePath(0xFFFFFFFF, 0x80000000, 0xFFFFFFFF, 0x80000001), kShapePath()})
  {
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    path.ToMessage(wParam, lParam);
    EXPECT_EQ(kShapePath::FromMessage(wParam, lParam), path);
  }
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  kShapePath(1, 2, 3, 4).ToMessage(wParam, lParam);
  // Two 32-bit values share one parameter, so this packing needs 64-bit WPARAM and LPARAM.
  EXPECT_EQ(wParam, (WPARAM{1} << 32) | 2) << "drawing and layer";
  EXPECT_EQ(lParam, (LPARAM{3} << 32) | 4) << "shape and element";
}
}  // namespace
