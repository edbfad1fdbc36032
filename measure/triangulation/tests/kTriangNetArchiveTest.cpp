/*
 * Pins down, byte by byte, how a triangulation net, its reference points and its markers are
 * stored, and checks that reading the bytes back gives the same objects. Stored runs a writing
 * function and returns its bytes, and Load runs a reading function over such bytes. The expected
 * records are put together by hand, except for the part common to all shapes, which comes from
 * kShape::Serialize so that only the classes' own fields are spelled out. Hand-made records that
 * break the rules must be refused with a definite cause, and the classes must be creatable by
 * name.
 */
#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CRuntimeClass.h"
#include "measure/triangulation/tests/TriangNetFixture.h"
#include "shapes/kinds/kLasso.h"
#include "shapes/tests/ArchiveBytes.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace triang_net_archive_test {
using archive_bytes::Bytes;
using archive_bytes::Load;
using archive_bytes::Put;
using archive_bytes::PutText;
using archive_bytes::Stored;
using triang_net_fixture::TriangNetTest;

void Append(Bytes& bytes, const Bytes& more)
{
  bytes.insert(bytes.end(), more.begin(), more.end());
}

TEST(kRefPtArchiveTest, AReferencePointStoresItsKindsLabelDescriptionAndPosition)
{
  kRefPt point(SPoint(40000, 5));
  point.SetKinds(3, 2);
  point.SetLabel("B");
  point.SetDescription("Pole");
  Bytes expected{1};
  // The qualified call runs the base class's version only, giving the shape part without the
  // reference point's own fields.
  Append(expected, Stored([&](CArchive& ar) { point.kShape::Serialize(ar); }));
  Append(expected, {3, 2});
  PutText(expected, "B");
  PutText(expected, "Pole");
  // 40000 is 0x9C40 and is stored low byte first as 40 9C 00 00. It is above 32767, the most a
  // signed 16-bit number holds; y is only 5 but takes four bytes as well.
  Append(expected, {0, 0x40, 0x9C, 0, 0, 5, 0, 0, 0});  // tag 0: 32-bit coordinates
  const Bytes stored = Stored([&](CArchive& ar) { point.Serialize(ar); });
  EXPECT_EQ(stored, expected);

  kRefPt loaded;
  Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(loaded.Qry_Position(), SPoint(40000, 5));
  EXPECT_EQ(loaded.Qry_MarkKind(), 3);
  EXPECT_EQ(loaded.Qry_OutlineKind(), 2);
  EXPECT_EQ(loaded.Qry_Label(), "B");
  EXPECT_EQ(loaded.GetDescription(), "Pole");
}

TEST(kMarkerTrPtArchiveTest, AMarkerStoresItsFlagsAheadOfTheShapePartThenItsMeasurements)
{
  for (const bool shaded : {false, true}) {
    SCOPED_TRACE(shaded);
    // The second identifier has four different bytes, so a wrong byte order would show. Neither
    // identifier needs a net here, since a marker stores numbers and not the points themselves.
    kMarkerTrPt marker(7, 6.5, 0x01020304, 8.25, "E1", "Shell casing");
    marker.SetFlag(kMarkerTrPt::kFlagSet, kMarkerTrPt::kShaded, shaded);
    Bytes expected{1};
    // A set flag is stored as a byte 1 and a four-byte flag word; with no flags a single 0 stands
    // for both, so an unshaded record is four bytes shorter.
    if (shaded)
      Append(expected, {1, 1, 0, 0, 0});
    else
      Append(expected, {0});
    Append(expected, Stored([&](CArchive& ar) { marker.kShape::Serialize(ar); }));
    Append(expected, {7, 0, 0, 0, 4, 3, 2, 1});
    Put(expected, 6.5);
    Put(expected, 8.25);
    PutText(expected, "E1");
    PutText(expected, "Shell casing");
    const Bytes stored = Stored([&](CArchive& ar) { marker.Serialize(ar); });
    EXPECT_EQ(stored, expected);

    kMarkerTrPt loaded;
    // Starts from the opposite side, so loading has to set the flag in one pass and clear it in
    // the other, where the record holds no flag word.
    loaded.SetFlag(kMarkerTrPt::kFlagSet, kMarkerTrPt::kShaded, !shaded);
    Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.Qry_Shaded(), shaded);
    EXPECT_EQ(loaded.Qry_FirstRef(), 7u);
    EXPECT_EQ(loaded.Qry_SecondRef(), 0x01020304u);
    EXPECT_EQ(loaded.Qry_FirstDistance(), 6.5);
    EXPECT_EQ(loaded.Qry_SecondDistance(), 8.25);
    EXPECT_EQ(loaded.GetName(), "E1");
    EXPECT_EQ(loaded.GetDescription(), "Shell casing");
  }
}

TEST_F(TriangNetTest, TheNetStoresItsFlagsAfterTheShapePartThenScaleAndBothCollections)
{
  AddMarker(6.0, 8.0, true, "E1");
  m_net->SetFlag(kTriangNet::kFlagSet, kTriangNet::kPrintMarkers, true);
  const Bytes stored = Stored([&](CArchive& ar) { m_net->Serialize(ar); });

  Bytes head{1};
  Append(head, Stored([&](CArchive& ar) { m_net->kShape::Serialize(ar); }));
  Append(head, {1, 2, 0, 0, 0});  // the net flags: print the markers
  Put<std::int32_t>(head, 100);   // the unit scale
  Append(head, {1, 2, 0});        // the reference collection: schema 1, two members
  // Guards the range below, which takes head.size() bytes from the start of stored.
  ASSERT_GT(stored.size(), head.size());
  EXPECT_EQ(Bytes(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
  // The marker collection ends the record with its last issued identifier.
  EXPECT_EQ(Bytes(stored.end() - 4, stored.end()), (Bytes{1, 0, 0, 0}));

  kTriangNet loaded;
  Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(loaded.Qry_UnitScale(), 100);
  EXPECT_EQ(loaded.Qry_NetFlags(), kTriangNet::kPrintMarkers);
  std::vector<DWORD> ids;
  loaded.Qry_RefPtIds(ids);
  EXPECT_EQ(ids, (std::vector<DWORD>{m_a, m_b}));
  EXPECT_EQ(loaded.Qry_RefPoints().Qry_LastId(), 2u);
  EXPECT_EQ(loaded.Qry_RefPtIdByLabel("B"), m_b);
  std::vector<kMarkerTrPt*> markers;
  loaded.Qry_Markers(markers);
  ASSERT_EQ(markers.size(), 1u);
  SPoint at;
  ASSERT_TRUE(markers[0]->Locate(loaded, at));
  // A at (0, 0) and B at (1000, 0) with radii 600 and 800 give x = (600² - 800² + 1000²) / 2000 =
  // 360 and y = √(600² - 360²) = 480. The positive y is the shaded side, so this also needs the
  // scale, both points and the flag to have come back.
  EXPECT_EQ(at, SPoint(360, 480));
  EXPECT_EQ(Stored([&](CArchive& ar) { loaded.Serialize(ar); }), stored) << "written back unchanged";
}

TEST_F(TriangNetTest, LoadingReplacesTheMarkersAndRefusesForeignOrSharedMembers)
{
  AddMarker(6.0, 8.0);
  const Bytes contents = Stored([&](CArchive& ar) { m_net->SerializeContents(ar); });
  kTriangNet target;
  // Put in beforehand so that the single marker named "1" found after loading shows the old one
  // was replaced, not added to.
  AddMarkerTo(target, 1, 1.0, 2, 1.0, false, "old");
  Load(contents, [&](CArchive& ar) { target.SerializeContents(ar); });
  std::vector<kMarkerTrPt*> markers;
  target.Qry_Markers(markers);
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0]->GetName(), "1");

  struct Case {
    const char* name;
    std::function<void(CArchive&)> writeRefs;
    CArchiveException::Cause cause;
  };
  kRefPt point(SPoint(1, 2));
  kLasso lasso;
  const Case cases[] = {
      {"a lasso among the reference points",
       [&](CArchive& ar) {
         ar.WriteCount(1);
         ar.WriteObject(&lasso);
       },
       CArchiveException::badClass},
      {"one reference point named twice",
       [&](CArchive& ar) {
         // As in MFC, writing the same pointer again stores a reference to the first object, so
         // reading returns one object for both members; the collection must refuse it.
         ar.WriteCount(2);
         ar.WriteObject(&point);
         ar.WriteObject(&point);
       },
       CArchiveException::badIndex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = Stored([&](CArchive& ar) {
      // Builds the start of the contents by hand: the unit scale, the reference collection's
      // schema, the case's count and members, and the last issued identifier. No marker collection
      // follows, because loading must stop before it gets there.
      ar << std::int32_t{100} << BYTE{1};
      c.writeRefs(ar);
      ar << DWORD{1};
    });
    kTriangNet net;
    try {
      Load(bytes, [&](CArchive& ar) { net.SerializeContents(ar); });
      // Reached only when loading does not throw.
      ADD_FAILURE() << "loaded";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, c.cause);
    }
    // Whatever was taken in before the refusal must still be reference points only; an empty
    // collection passes too.
    for (const auto& member : net.Qry_RefPoints().Qry_Members())
      EXPECT_NE(dynamic_cast<const kRefPt*>(member.get()), nullptr);
  }
}

TEST(kTriangNetClassesTest, TheThreeClassesAreMadeByNameWithSchemaOne)
{
  for (const char* name : {"kRefPt", "kMarkerTrPt", "kTriangNet"}) {
    SCOPED_TRACE(name);
    const CRuntimeClass* cls = CRuntimeClass::FromName(name);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->Schema(), 1u);
    // CreateObject hands over a new object, which the unique_ptr deletes.
    const std::unique_ptr<CObject> made(cls->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(cls));
  }
}
}  // namespace triang_net_archive_test
