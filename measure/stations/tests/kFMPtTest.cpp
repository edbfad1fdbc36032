/*
 * Checks a field point's stored bytes, its creation by class name, its geometry and its painting.
 * Storage is compared byte by byte against records put together by hand, then loaded again, so
 * that both schemas stay readable. The paint tests share a white bitmap and count the pixels that
 * change. Hit testing and bounds are checked separately, because they do not depend on anything
 * having been drawn.
 */
#include "measure/stations/kFMPt.h"

#include "afx/CArchive.h"
#include "afx/CRuntimeClass.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/handles/CCircleHandlePoint.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/stations/FmMarker.h"
#include "shapes/tests/ArchiveBytes.h"
#include "tests/support/TempProfile.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kfmpt_test {
using archive_bytes::Bytes;
using archive_bytes::Load;
using archive_bytes::Stored;
constexpr COLORREF kWhite = 0xFFFFFF;

// Puts b behind a in a new array, so the same shape part can be used in several expected records.
Bytes Join(const Bytes& a, const Bytes& b)
{
  Bytes joined(a);
  joined.insert(joined.end(), b.begin(), b.end());
  return joined;
}

// A record is the schema byte 2, the base shape's bytes, the mark kind, the outline kind and then
// the position.
TEST(kFMPtTest, ThePointStoresSchemaTwoItsKindsAndItsTaggedPosition)
{
  struct Case {
    const char* name;
    SPoint position;
    Bytes positionBytes;
  };
  // The first byte tells the width: 0 for 32-bit and 1 for 16-bit coordinates, low byte first.
  // 40000 is 0x9C40 and does not fit a signed 16-bit value, so both coordinates are written wide;
  // -32768 and 32767 are the outermost values that still fit.
  const Case cases[] = {
      {"32-bit coordinates", SPoint(40000, 5), {0, 0x40, 0x9C, 0, 0, 5, 0, 0, 0}},
      {"16-bit coordinates", SPoint(-32768, 32767), {1, 0x00, 0x80, 0xFF, 0x7F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kFMPt point(c.position);
    point.SetKinds(2, 1);
    // The qualified call writes the base part alone; an unqualified one would run the point's own
    // Serialize.
    const Bytes shapePart = Stored([&](CArchive& ar) { point.kShape::Serialize(ar); });
    const Bytes expected = Join(Join(Bytes{2}, shapePart), Join(Bytes{2, 1}, c.positionBytes));
    const Bytes stored = Stored([&](CArchive& ar) { point.Serialize(ar); });
    EXPECT_EQ(stored, expected);
    // SerializeContents writes the bare position, without schema byte, base part or kinds.
    EXPECT_EQ(Stored([&](CArchive& ar) { point.SerializeContents(ar); }), c.positionBytes);

    kFMPt loaded;
    Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.Qry_Position(), c.position);
    EXPECT_EQ(loaded.Qry_MarkKind(), 2);
    EXPECT_EQ(loaded.Qry_OutlineKind(), 1);
  }
}

// The older record has no kind bytes, so loading must supply 2 and 0 itself. Writing it back
// inserts these two bytes before the same position bytes.
TEST(kFMPtTest, ASchemaOneRecordLoadsAsAPlusWithoutOutlineAndIsWrittenBackAsSchemaTwo)
{
  kFMPt original(SPoint(7, 8));
  const Bytes shapePart = Stored([&](CArchive& ar) { original.kShape::Serialize(ar); });
  const Bytes schemaOne = Join(Join(Bytes{1}, shapePart), Bytes{1, 7, 0, 8, 0});
  kFMPt loaded;
  Load(schemaOne, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(loaded.Qry_Position(), SPoint(7, 8));
  EXPECT_EQ(loaded.Qry_MarkKind(), 2);
  EXPECT_EQ(loaded.Qry_OutlineKind(), 0);
  EXPECT_EQ(Stored([&](CArchive& ar) { loaded.Serialize(ar); }),
            Join(Join(Bytes{2}, shapePart), Bytes{2, 0, 1, 7, 0, 8, 0}));
}

TEST(kFMPtTest, SymbolsSeeThePointAsAMeasurePointAtItsPosition)
{
  kFMPt point(SPoint(-12, 34));
  const kShape& shape = point;
  // The cast starts from a kShape reference, as for a caller that knows only the base class, and
  // finds the interface at run time.
  const auto* measured = dynamic_cast<const IFieldMeasurePoint*>(&shape);
  ASSERT_NE(measured, nullptr);
  EXPECT_EQ(measured->Qry_Position(), SPoint(-12, 34));
  point.Exec_Offset(SPoint(2, -4));
  EXPECT_EQ(measured->Qry_Position(), SPoint(-10, 30));
}

// The class registers schema 1 although the record's own schema byte is 2: the two numbers are
// independent. A point made by name also has both kinds 0, unlike one loaded from a schema 1
// record.
TEST(kFMPtTest, TheClassIsMadeByNameWithNoKindsAndRegistersSchemaOne)
{
  const CRuntimeClass* cls = CRuntimeClass::FromName("kFMPt");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->Schema(), 1u);
  std::unique_ptr<CObject> made(cls->CreateObject());
  const auto* point = dynamic_cast<const kFMPt*>(made.get());
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->Qry_MarkKind(), 0);
  EXPECT_EQ(point->Qry_OutlineKind(), 0);
}

// The bitmap, the device over it and the drawing context over that device are declared in the
// order they need one another. The constructor body runs after all three exist and makes the
// ground white.
class kFMPtPaintTest : public ::testing::Test {
protected:
  kFMPtPaintTest() { m_device.FillSolidRect(0, 0, 100, 100, kWhite); }
  // Counts the pixels that are no longer white, whatever colour they have now.
  int Inked() const
  {
    int count = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        count += m_device.GetPixel(x, y) != kWhite;
    return count;
  }

  TempProfile m_profile;
  CBitmap m_bitmap{100, 100, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  SDC m_dc{&m_device, kDgmScale(), false};
};

// The logical bounds are a single point, while the device bounds and the area to repaint are a box
// reaching 5 to each side.
TEST_F(kFMPtPaintTest, BoundsGripAndAnswers)
{
  m_dc.SetDeviceSizeMode(true);
  kFMPt point(SPoint(50, 40));
  EXPECT_EQ(point.Qry_Bounds(), SRect(50, 40, 50, 40));
  EXPECT_EQ(point.Qry_DeviceBounds(m_dc), FmMarkerBox(SPoint(50, 40), 5));
  EXPECT_EQ(point.Qry_InvalidBounds(m_dc, 0), FmMarkerBox(SPoint(50, 40), 5));
  std::vector<std::unique_ptr<CHandlePoint>> handles;
  point.Qry_HandlePoints(m_dc, handles);
  ASSERT_EQ(handles.size(), 1u);
  EXPECT_NE(dynamic_cast<const CCircleHandlePoint*>(handles[0].get()), nullptr);
  EXPECT_EQ(handles[0]->Qry_Position(), SPoint(50, 40));
  EXPECT_EQ(handles[0]->Qry_Direction(), 0);
  EXPECT_EQ(handles[0]->Qry_Cursor(), 32515);
  EXPECT_EQ(handles[0]->Qry_Priority(), 3);
  kDrawWndContext context(nullptr, &m_dc);
  EXPECT_FALSE(point.Exec_BeginHandleDrag(SPoint(50, 40), context));
  EXPECT_EQ(point.Qry_PropertyDialogId(), 0u);
  EXPECT_EQ(point.Qry_TypeNameId(), 0u);
  EXPECT_EQ(point.Qry_Center(), SPoint(50, 40));
  // Distance is measured from the position itself: offsets of 3 and 4 give 5.
  EXPECT_DOUBLE_EQ(point.Qry_Distance(SPoint(53, 44)), 5.0);
  EXPECT_DOUBLE_EQ(point.Qry_Distance(SPoint(50, 40)), 0.0);

  // Non-zero kinds, so a clone that left them at their initial values would be noticed.
  point.SetKinds(3, 2);
  const std::unique_ptr<kShape> clone = point.Clone();
  const auto* copy = dynamic_cast<const kFMPt*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_Position(), SPoint(50, 40));
  EXPECT_EQ(copy->Qry_MarkKind(), 3);
  EXPECT_EQ(copy->Qry_OutlineKind(), 2);
}

TEST_F(kFMPtPaintTest, KindsZeroDrawNothingButKeepTheMarkerBox)
{
  kFMPt point(SPoint(50, 50));
  point.SetKinds(0, 0);
  point.Draw(m_dc);
  EXPECT_EQ(Inked(), 0);
  m_dc.SetDeviceSizeMode(true);
  // 50 less and plus 5 on both axes, with the top above the bottom because y grows upwards. The
  // box does not shrink when the kinds are 0.
  EXPECT_EQ(point.Qry_DeviceBounds(m_dc), SRect(45, 55, 55, 45));
  point.SetKinds(2, 1);
  point.Draw(m_dc);
  EXPECT_GT(Inked(), 0);
}

// The reach is the larger need of tolerance and line width, rounded up to whole units. It is a
// square: (4, -4) counts as near at a reach of 4, though it lies more than 5 away in a straight
// line.
TEST(kFMPtTest, TheNearSquareGrowsToHalfTheLineWidthRoundedUpAndIsInclusive)
{
  kFMPt thin(SPoint(0, 0));
  EXPECT_TRUE(thin.Qry_IsNear(SPoint(1, -1), 0.2));
  EXPECT_FALSE(thin.Qry_IsNear(SPoint(2, 0), 0.2));
  EXPECT_TRUE(thin.Qry_IsNear(SPoint(3, 3), 2.5)) << "2.5 rounds up to 3";
  kFMPt wide(SPoint(0, 0));
  wide.Qry_Style().SetLineColor(0, 0);
  wide.Qry_Style().SetProfile(5);
  EXPECT_TRUE(wide.Qry_IsNear(SPoint(4, -4), 0.0)) << "5 / 2 + 1 = 3.5, rounded up";
  EXPECT_FALSE(wide.Qry_IsNear(SPoint(5, 0), 0.0));
}
}  // namespace kfmpt_test
