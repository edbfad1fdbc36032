// The countertop's stored forms, copies and transformations, bounds, hit tests and measurement text.
#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CMemFile.h"
#include "core/base/MathUtil.h"
#include "geometry/SMatrix.h"
#include "geometry/kDgmScale.h"
#include "shapes/tests/ShapeFakes.h"
#include "structures/countertops/kCtrTop.h"
#include "tests/support/FakeStringTable.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {
// An L of two sections with a round corner outside and an angled one at the far end.
kCtrTop Kitchen()
{
  kCtrTop top(SPoint(100, 200));
  top.AddSection(1000.0, 200.0, 0.0);
  top.AddSection(800.0, 200.0, kPi / 2.0);
  // The centre line bends at (1100, 200). Edge A's mitre falls at (1000, 300) and edge B's at its
  // reflection (1200, 100), so index 1 on edge B is the outer corner.
  top.SetCorner(kCtrTop::CornerKey(1, true), 96, kCtrTop::CornerKind::kRound);
  top.SetCorner(kCtrTop::CornerKey(2, false), 40, kCtrTop::CornerKind::kAngled);
  // The setbacks enter the outline only when it is built, so the rebuild has to follow both
  // SetCorner calls.
  top.Exec_Rebuild();
  return top;
}

std::vector<BYTE> StoredContents(kCtrTop& top)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  top.SerializeContents(ar);
  // The archive buffers what it writes, so it must be closed before the file's block is detached,
  // or the tail could be missing.
  ar.Close();
  return BlockBytes(file.Detach());
}

// Lets an archive exception pass to the caller, which the refusal test depends on.
void LoadContents(kCtrTop& top, const std::vector<BYTE>& bytes)
{
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  top.SerializeContents(ar);
}

// Keeps only the low eight bits of each value, so wider fields are spelled out low byte first:
// 0x01, 0x80 stands for 0x8001.
void Append(std::vector<BYTE>& bytes, std::initializer_list<int> values)
{
  for (const int value : values)
    bytes.push_back(static_cast<BYTE>(value));
}

// Copies the double bit for bit in the machine's own byte order. The tests compare whole byte
// blocks, so an expected value must equal the stored one exactly, not just nearly.
void AppendDouble(std::vector<BYTE>& bytes, double value)
{
  BYTE raw[sizeof value];
  std::memcpy(raw, &value, sizeof value);
  bytes.insert(bytes.end(), raw, raw + sizeof raw);
}

// A section's own form: schema 1, length, depth, angle.
void AppendSection(std::vector<BYTE>& bytes, double length, double depth, double angle)
{
  Append(bytes, {1});
  AppendDouble(bytes, length);
  AppendDouble(bytes, depth);
  AppendDouble(bytes, angle);
}

// Collects the start of each side; as the outline is closed, this covers its corner points. Arc
// centres and directions are not compared.
std::vector<SPoint> ArchiveVertices(const kCtrTop& top)
{
  std::vector<SPoint> points;
  for (const auto& side : top.Qry_Outline().Qry_Sides())
    points.push_back(side->Qry_Start());
  return points;
}

// The contents form before the sections: start (100, 200) in the short tagged form.
std::vector<BYTE> ContentsHead(int sections)
{
  // The section count fills one byte followed by a zero high byte, so it must stay below 256.
  std::vector<BYTE> bytes;
  Append(bytes, {1, 100, 0, 200, 0, sections, 0});
  return bytes;
}

// Must come before any other object in the archive: the class then takes index 1 and the section
// after it index 2, which the hand-written tags in these tests count on.
void AppendSectionClassRecord(std::vector<BYTE>& bytes)
{
  // New class: tag 0xFFFF, schema 1, name length 7, "kCtrSeg".
  Append(bytes, {0xFF, 0xFF, 1, 0, 7, 0, 'k', 'C', 't', 'r', 'S', 'e', 'g'});
}
}  // namespace

TEST(CtrTopArchive, ContentsFormIsStartSectionsAndCornersInKeyOrder)
{
  kCtrTop top = Kitchen();
  std::vector<BYTE> expected = ContentsHead(2);
  AppendSectionClassRecord(expected);
  AppendSection(expected, 1000.0, 200.0, 0.0);
  // The second section refers to the class record at index 1.
  Append(expected, {0x01, 0x80});
  AppendSection(expected, 800.0, 200.0, kPi / 2.0);
  // Two corners, ascending by key: (2, angled 40), then (0x10001, round 96).
  Append(expected, {2, 0, 2, 0, 0, 0, 40, 0, 1, 0, 1, 0, 1, 0, 96, 0, 0, 0});
  // Kitchen sets the round corner first, yet key 2 is expected before 0x10001. Each corner is a
  // four-byte key and a four-byte value; the angled 40 reads 0x10028, the kind bit above the
  // setback.
  EXPECT_EQ(StoredContents(top), expected);
}

TEST(CtrTopArchive, SectionFormIsSchemaAndThreeDoubles)
{
  kCtrSeg section(1200.0, 250.0, 0.5);
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  // Serialized directly rather than as an object of the archive, so no class record precedes the
  // 25 bytes.
  section.Serialize(ar);
  ar.Close();
  std::vector<BYTE> expected;
  AppendSection(expected, 1200.0, 250.0, 0.5);
  EXPECT_EQ(BlockBytes(file.Detach()), expected);
}

TEST(CtrTopArchive, StoredAndLoadedAgainIsTheSameCountertop)
{
  kCtrTop top = Kitchen();
  top.Qry_Style().SetProfile(4);
  CMemFile file;
  CArchive out(&file, CArchive::store);
  top.Serialize(out);
  out.Close();
  const std::vector<BYTE> bytes = BlockBytes(file.Detach());
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[0], 2);

  // Loading replaces whatever the countertop held.
  kCtrTop loaded(SPoint(-7, -7));
  // This section and the corner with key 7 do not occur in Kitchen, so the comparisons below fail
  // if loading adds to the old contents instead of replacing them.
  loaded.AddSection(5.0, 5.0, 1.0);
  loaded.SetCorner(7, 3, kCtrTop::CornerKind::kRound);
  CMemFile in(bytes.data(), bytes.size());
  CArchive ar(&in, CArchive::load);
  loaded.Serialize(ar);
  EXPECT_EQ(loaded.Qry_Start(), top.Qry_Start());
  ASSERT_EQ(loaded.Qry_Sections().size(), 2u);
  EXPECT_EQ(loaded.Qry_Sections()[1]->Qry_Angle(), kPi / 2.0);
  EXPECT_EQ(loaded.Qry_Corners(), top.Qry_Corners());
  // No rebuild is called here, so loading itself has to leave the outline derived.
  EXPECT_EQ(ArchiveVertices(loaded), ArchiveVertices(top));
  EXPECT_EQ(loaded.Qry_Style().Qry_LineProfile(), 4);
}

TEST(CtrTopArchive, CornersReadInAnyOrder)
{
  std::vector<BYTE> bytes = ContentsHead(1);
  AppendSectionClassRecord(bytes);
  AppendSection(bytes, 600.0, 300.0, 0.0);
  // (0x10000, round 5) before (1, angled 9).
  Append(bytes, {2, 0, 0, 0, 1, 0, 5, 0, 0, 0, 1, 0, 0, 0, 9, 0, 1, 0});
  kCtrTop top;
  LoadContents(top, bytes);
  const std::map<std::uint32_t, std::uint32_t> expected{{1, 0x10009}, {0x10000, 5}};
  EXPECT_EQ(top.Qry_Corners(), expected);
  // Four corners, two of them treated, give 1 + 2 + 1 + 2 = 6 points; five pieces join them and a
  // sixth closes the outline.
  EXPECT_EQ(top.Qry_Outline().Qry_Sides().size(), 6u);
}

TEST(CtrTopArchive, SectionNamedTwiceIsRefused)
{
  std::vector<BYTE> bytes = ContentsHead(2);
  AppendSectionClassRecord(bytes);
  AppendSection(bytes, 600.0, 300.0, 0.0);
  // Index 2 is the section read first: a second owner would delete it twice.
  Append(bytes, {2, 0, 0, 0});
  kCtrTop top;
  // Caught by hand because the cause is checked as well as the type. The bytes end with a corner
  // count of zero, so the repeated section is the only thing to refuse.
  try {
    LoadContents(top, bytes);
    FAIL() << "a shared section was taken";
  } catch (const CArchiveException& error) {
    EXPECT_EQ(error.m_cause, CArchiveException::badIndex);
  }
}

TEST(CtrTopArchive, CopyHasItsOwnSectionsAndTheSameOutline)
{
  const kCtrTop top = Kitchen();
  const std::unique_ptr<kShape> clone = top.Clone();
  const auto* copy = dynamic_cast<const kCtrTop*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // Scaling and turning change the sections in place, so a copy that shared them would change
  // together with its source.
  EXPECT_NE(copy->Qry_Sections()[0].get(), top.Qry_Sections()[0].get());
  EXPECT_EQ(copy->Qry_Corners(), top.Qry_Corners());
  EXPECT_EQ(ArchiveVertices(*copy), ArchiveVertices(top));
  EXPECT_TRUE(copy->Qry_IsStructure());
}

TEST(CtrTopTransform, OffsetMovesEverythingWithoutRebuilding)
{
  kCtrTop top = Kitchen();
  std::vector<SPoint> expected = ArchiveVertices(top);
  for (SPoint& point : expected)
    point.Offset(30, -40);
  top.Exec_Offset(SPoint(30, -40));
  EXPECT_EQ(top.Qry_Start(), SPoint(130, 160));
  EXPECT_EQ(ArchiveVertices(top), expected);
  // The mitre point of edge B, (1200, 100), moved by (30, -40).
  EXPECT_EQ(top.Qry_EdgeB()[0].Qry_End(), SPoint(1230, 60));
}

TEST(CtrTopTransform, ScaleKeepsSetbacksAndAMatrixScalesThem)
{
  kCtrTop scaled = Kitchen();
  scaled.Exec_Scale(2.0);
  EXPECT_EQ(scaled.Qry_Start(), SPoint(200, 400));
  EXPECT_EQ(scaled.Qry_Sections()[0]->Qry_Length(), 2000.0);
  EXPECT_EQ(scaled.Qry_Sections()[0]->Qry_Depth(), 400.0);
  // The mask strips the kind bit, leaving the setback, which Exec_Scale does not touch.
  EXPECT_EQ(scaled.Qry_Corners().at(0x10001) & kCtrTop::kSetbackMask, 96u);

  kCtrTop transformed = Kitchen();
  SMatrix matrix;
  matrix.SetScaling(2.0, 2.0, SPoint(0, 0));
  transformed.Exec_Transform(matrix);
  EXPECT_EQ(transformed.Qry_Start(), SPoint(200, 400));
  EXPECT_EQ(transformed.Qry_Sections()[1]->Qry_Length(), 1600.0);
  // The setback is measured as a run from the origin: (96, 0) becomes (192, 0), so 96 turns into
  // 192. The kind bit stays clear for the round corner and set for the angled one, whose 40
  // becomes 80.
  EXPECT_EQ(transformed.Qry_Corners().at(0x10001), 192u);
  EXPECT_EQ(transformed.Qry_Corners().at(2), kCtrTop::kAngled | 80u);
}

TEST(CtrTopTransform, RotationNormalisesAnglesWithTheHalfDegreeSnap)
{
  kCtrTop top = Kitchen();
  // The second section comes to 90 + 270 degrees and 0.004 radians over, which is inside the snap
  // of about 0.0087, so its angle is compared with 0 exactly.
  top.Exec_RotateAround(3.0 * kPi / 2.0 + 0.004, SPoint(100, 200));
  // 270° + a quarter degree stays; 360° + a quarter degree snaps to 0.
  EXPECT_NEAR(top.Qry_Sections()[0]->Qry_Angle(), 3.0 * kPi / 2.0 + 0.004, 1e-9);
  EXPECT_EQ(top.Qry_Sections()[1]->Qry_Angle(), 0.0);
  EXPECT_EQ(top.Qry_Start(), SPoint(100, 200));
  EXPECT_EQ(top.Qry_CentreLines()[1].Qry_End(), SPoint(900, -800));
}

TEST(CtrTopBounds, BoundsAndHitsFollowTheOutlineAndLineWidth)
{
  kCtrTop top(SPoint(0, 0));
  top.AddSection(1200.0, 250.0, 0.0);
  top.Exec_Rebuild();
  const SRect plain = top.Qry_Bounds();
  EXPECT_EQ(plain.left, -1);
  EXPECT_EQ(plain.right, 1201);
  top.Qry_Style().SetLineColor(0, 0);
  top.Qry_Style().SetProfile(10);
  // The bounds read the style on each call, so no rebuild is needed. The margin grows from 0 / 2 +
  // 1 = 1 to 10 / 2 + 1 = 6.
  const SRect lined = top.Qry_Bounds();
  EXPECT_EQ(lined.left, -6);
  EXPECT_EQ(lined.right, 1206);

  struct Case {
    const char* name;
    SPoint point;
    double tolerance;
    bool near;
    double distance;
  };
  // The edge lies at y = 125 and half the line is 5. At y = 130 the gap of 5 is within the least
  // reach of 6. At y = 145 the gap is 20: a tolerance of 20 just takes it, while 3 leaves the
  // reach at 6. The distance is 20 - 5 = 15 either way.
  const Case cases[] = {{"inside", {600, 0}, 0.0, true, 0.0},
                        {"within the half line width and one", {600, 130}, 0.0, true, 0.0},
                        {"within the tolerance", {600, 145}, 20.0, true, 15.0},
                        {"beyond both", {600, 145}, 3.0, false, 15.0}};
  for (const Case& c : cases) {
    EXPECT_EQ(top.Qry_IsNear(c.point, c.tolerance), c.near) << c.name;
    EXPECT_DOUBLE_EQ(top.Qry_Distance(c.point), c.distance) << c.name;
  }
}

TEST(CtrTopMeasure, OneSectionReadsDepthByLengthWithTheLineWidth)
{
  FakeStringTable texts;
  texts.Set(5693, " x ");
  const kDgmScale scale;
  kCtrTop top(SPoint(0, 0));
  top.AddSection(1200.0, 250.0, 0.0);
  top.Qry_Style().SetLineColor(0, 0);
  top.Qry_Style().SetProfile(10);
  top.Exec_Rebuild();
  std::ostringstream one;
  top.Exec_WriteMeasurements(one, scale);
  // Depth comes first, and the line adds its full width to both: 250 + 10 and 1200 + 10.
  EXPECT_EQ(one.str(), scale.FormatLength(260.0) + " x " + scale.FormatLength(1210.0));
  // Guards the check above: if both sizes gave the same text, swapping them would go unnoticed.
  EXPECT_NE(scale.FormatLength(260.0), scale.FormatLength(1210.0));

  top.AddSection(500.0, 250.0, kPi / 2.0);
  std::ostringstream two;
  top.Exec_WriteMeasurements(two, scale);
  // The size is written for exactly one section, and without a drag tracker nothing else follows.
  // The text depends on the section count alone here, so the missing rebuild does not matter.
  EXPECT_TRUE(two.str().empty());
}
