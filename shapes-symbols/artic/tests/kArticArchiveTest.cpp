#include "afx/CArchiveException.h"
#include "core/base/MathUtil.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes-symbols/artic/tests/ArticFixtures.h"

#include <cstring>
#include <gtest/gtest.h>

namespace artic_archive_test {
using namespace artic_fixtures;

std::unique_ptr<kArtic> PosedArm()
{
  auto artic = Arm();
  artic->Exec_AddPose(std::make_unique<kArticEvCR>(2, 0.75));
  artic->Exec_AddPose(std::make_unique<kArticEvCS>(3, 1.5, 0.5));
  artic->Exec_Offset(SPoint(40000, 7));
  artic->Exec_Rebuild();
  return artic;
}

Bytes Int32(std::int32_t value)
{
  Bytes bytes(4);
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

Bytes Double(double value)
{
  Bytes bytes(8);
  std::memcpy(bytes.data(), &value, 8);
  return bytes;
}

Bytes PlainShapePart()
{
  kShape plain;
  return Store([&](CArchive& ar) { plain.Serialize(ar); });
}

TEST(kArticArchive, VersionTwoRoundTripsByteForByte)
{
  auto artic = PosedArm();
  const Bytes stored = StoreArtic(*artic);
  // The version byte, the kShape part and the primary id lead.
  ASSERT_GT(stored.size(), 1 + PlainShapePart().size() + 4);
  EXPECT_EQ(stored[0], 2);
  EXPECT_EQ(Bytes(stored.begin() + 1 + static_cast<std::ptrdiff_t>(PlainShapePart().size()),
                  stored.begin() + 5 + static_cast<std::ptrdiff_t>(PlainShapePart().size())),
            Int32(1));
  auto loaded = LoadArtic(stored);
  EXPECT_EQ(StoreArtic(*loaded), stored);
  EXPECT_EQ(JointPairs(*loaded), JointPairs(*artic));
  for (std::int32_t id = 1; id <= 3; ++id)
    EXPECT_EQ(DisplayBounds(*loaded, id), DisplayBounds(*artic, id)) << id;
  ASSERT_EQ(loaded->Qry_Poses().size(), 2u);
  const auto* stretch = dynamic_cast<const kArticEvCS*>(loaded->Qry_Poses()[1].get());
  ASSERT_NE(stretch, nullptr);
  EXPECT_EQ(stretch->part, 3);
  EXPECT_EQ(stretch->along, 1.5);
  EXPECT_EQ(stretch->across, 0.5);
}

TEST(kArticArchive, TheRecordsFormsCarryTheirOwnVersionBytes)
{
  kArticEvCR rotation(7, 0.25);
  EXPECT_EQ(Store([&](CArchive& ar) { rotation.Serialize(ar); }), Concat({{1, 1}, Int32(7), Double(0.25)}));
  kArticEvCS stretch(8, 2.0, 3.0);
  EXPECT_EQ(Store([&](CArchive& ar) { stretch.Serialize(ar); }), Concat({{1, 1}, Int32(8), Double(2.0), Double(3.0)}));
  // Other version bytes are read past.
  kArticEvCR read;
  Load(Concat({{9, 4}, Int32(5), Double(1.5)}), [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_EQ(read.part, 5);
  EXPECT_EQ(read.angle, 1.5);
  // A joint: two ids, then tagged points (16-bit when they fit, else 32-bit).
  kArticConn joint(1, 2, SPoint(3, 4));
  joint.world = SPoint(70000, 5);
  EXPECT_EQ(Store([&](CArchive& ar) { joint.Serialize(ar); }),
            Concat({Int32(1), Int32(2), {1, 3, 0, 4, 0}, {0}, Int32(70000), Int32(5)}));
}

// The version-2 stream of the symbol with its pose records cut out: a version-1 stream.
Bytes VersionOneOf(kArtic& artic)
{
  Bytes stored = StoreArtic(artic);
  const Bytes poses = Store([&](CArchive& ar) {
    ar.WriteCount(artic.Qry_Poses().size());
    for (const auto& record : artic.Qry_Poses())
      ar.WriteObject(record.get());
  });
  const Bytes placement = Store([&](CArchive& ar) { const_cast<SMatrix&>(artic.Qry_Placement()).Serialize(ar); });
  const std::size_t placementAt = stored.size() - placement.size();
  // The class records of a fresh archive are the same as in the symbol's own stream only when no
  // record class appeared before; the arm's joints are all kArticConn, so the poses' classes are new.
  stored.erase(stored.begin() + static_cast<std::ptrdiff_t>(placementAt - poses.size()),
               stored.begin() + static_cast<std::ptrdiff_t>(placementAt));
  stored[0] = 1;
  return stored;
}

TEST(kArticArchive, AVersionOneStreamLoadsUnposed)
{
  auto posed = PosedArm();
  auto loaded = LoadArtic(VersionOneOf(*posed));
  EXPECT_TRUE(loaded->Qry_Poses().empty());
  auto unposed = Arm();
  unposed->Exec_Offset(SPoint(40000, 7));
  unposed->Exec_Rebuild();
  for (std::int32_t id = 1; id <= 3; ++id)
    EXPECT_EQ(DisplayBounds(*loaded, id), DisplayBounds(*unposed, id)) << id;
}

TEST(kArticArchive, APlacementOfNoElementsKeepsTheOldOne)
{
  auto artic = PosedArm();
  const SMatrix before = artic->Qry_Placement();
  Bytes contents = Store([&](CArchive& ar) { artic->SerializeContents(ar); });
  // The placement closes the body: schema 1, rows, columns, count, 72 bytes of elements.
  contents.resize(contents.size() - 7 - 72);
  contents.insert(contents.end(), {1, 3, 0, 3, 0, 0, 0});
  auto other = PosedArm();
  other->Exec_Offset(SPoint(5, 5));
  Load(contents, [&](CArchive& ar) { other->SerializeContents(ar); });
  SMatrix moved = before;
  SMatrix shift;
  shift.SetTranslation(5, 5);
  moved.Concat(shift);
  for (std::uint32_t i = 0; i < 9; ++i)
    EXPECT_EQ(other->Qry_Placement().At(i / 3, i % 3), moved.At(i / 3, i % 3)) << i;
}

TEST(kArticArchive, AStoredPlacementThatIsNotThreeByThreeIsRefused)
{
  auto artic = PosedArm();
  Bytes stored = StoreArtic(*artic);
  stored.resize(stored.size() - 7 - 72);
  stored.insert(stored.end(), {1, 1, 0, 1, 0, 1, 0});
  const Bytes one = Double(1.0);
  stored.insert(stored.end(), one.begin(), one.end());
  EXPECT_EQ(CauseOf([&] { LoadArtic(stored); }), CArchiveException::genericException);
}

// Parts A (id 1) and B (id 2) joined both ways, with A turned a quarter about its joint; stored with
// no primary part, so building keeps both joints.
std::unique_ptr<kArtic> LoopedPair()
{
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Part("A", SPoint(0, 0)));
  shapes.push_back(Part("B", SPoint(100, 0)));
  shapes.push_back(Marker("A", "B", SPoint(50, 0)));
  shapes.push_back(Marker("B", "A", SPoint(-50, 0)));
  auto artic = std::make_unique<kArtic>(shapes);
  artic->Exec_AddPose(std::make_unique<kArticEvCR>(1, kPi / 2));
  artic->Exec_AddPose(std::make_unique<kArticEvCS>(1, 2.0, 1.0));
  artic->Exec_Rebuild();
  return artic;
}

TEST(kArticArchive, JointsInALoopPoseEveryPartOnce)
{
  auto artic = LoopedPair();
  ASSERT_EQ(JointPairs(*artic), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 2}, {2, 1}}));
  // A is stretched to twice its length along (-50, 0) -> (50, 0): everything below it, B and B's
  // joint back to A included, moves once by (100, 0). A then turns a quarter about its parent joint,
  // now at (50, 0), and carries B (once) with it.
  EXPECT_EQ(artic->Qry_Joints()[1]->world, SPoint(50, 0));
  EXPECT_EQ(artic->Qry_Joints()[0]->world, SPoint(50, 100));
  EXPECT_EQ(DisplayBounds(*artic, 2), SRect(40, 200, 60, 100));

  // The same stream with A made the primary part.
  Bytes stored = StoreArtic(*artic);
  const std::size_t primaryAt = 1 + PlainShapePart().size();
  const Bytes one = Int32(1);
  std::copy(one.begin(), one.end(), stored.begin() + static_cast<std::ptrdiff_t>(primaryAt));
  auto loaded = LoadArtic(stored);
  EXPECT_EQ(loaded->Qry_PrimaryId(), 1);
  EXPECT_EQ(JointPairs(*loaded), JointPairs(*artic)) << "the stored joints stay";
  EXPECT_EQ(DisplayBounds(*loaded, 2), DisplayBounds(*artic, 2));
  loaded->Exec_RemovePart(2);
  EXPECT_EQ(loaded->Qry_Parts().Qry_Count(), 1u);
}
}  // namespace artic_archive_test
