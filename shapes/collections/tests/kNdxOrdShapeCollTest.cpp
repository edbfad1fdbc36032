/*
 * Checks a shape collection that keeps an index from identifier to member beside its ordered list.
 * The main risk is that the two drift apart, so tests change the list by adding, detaching,
 * moving, copying or loading and then compare the index with a walk through the list. The archive
 * tests also cover the two stored forms, which must load to the same members, and a load that
 * breaks off halfway.
 */
#include "shapes/collections/kNdxOrdShapeColl.h"

#include "afx/tests/ArchiveTestSupport.h"
#include "shapes/shape/kShape.h"
#include "shapes/tests/ShapeFakes.h"

#include <gtest/gtest.h>

namespace ndx_ord_shape_coll_test {
// Every member is found through the index as the member that carries its identifier, and
// identifiers that no member carries are not.
void ExpectIndexMatchesList(const kNdxOrdShapeColl& coll, const char* step)
{
  for (const auto& member : coll.Qry_Members()) {
    kShape* found = nullptr;
    ASSERT_TRUE(coll.Qry_FindById(member->Qry_Id(), found)) << step;
    EXPECT_EQ(found->Qry_Id(), member->Qry_Id()) << step;
    EXPECT_TRUE(coll.Qry_Contains(found)) << step;
  }
  // Runs one past the last identifier, so it covers detached identifiers, which must be gone from
  // the index, and one that was never given out. Lookup walks the list and serves as the
  // reference.
  for (DWORD id = 1; id <= coll.Qry_LastId() + 1; ++id) {
    kShape* walked = nullptr;
    EXPECT_EQ(coll.Qry_HasId(id), coll.Lookup(id, walked)) << step << ": identifier " << id;
  }
}

// The collection's stored form with its leading schema byte replaced by an older form: schema 1,
// two further schema bytes, the list and last identifier, and two trailing 32-bit values.
Bytes AsSchemaOne(const Bytes& schemaTwo)
{
  Bytes older{0x01, 0x01, 0x00};
  // After the kNdxOrdShapeColl and kShapeColl schema bytes.
  older.insert(older.end(), schemaTwo.begin() + 2, schemaTwo.end());
  // Nonzero filler for the two trailing values, so a loader that mistook them for list data would
  // give a visibly different result.
  older.insert(older.end(), {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88});
  return older;
}

TEST(kNdxOrdShapeColl, IndexFollowsEveryChangeOfTheList)
{
  kNdxOrdShapeColl coll;
  // The list grows as {1}, {2,1}, {2,3,1} with 3 before 1, {2,4,3,1} with 4 after 2, and last
  // {2,4,20,3,1} with 20 before 3.
  coll.AddTail(std::make_unique<kShape>());
  coll.AddHead(std::make_unique<kShape>());
  coll.InsertAt(std::make_unique<kShape>(), 1);
  coll.InsertAfter(std::make_unique<kShape>(), 2);
  std::unique_ptr<kShape> placed = ShapeWithId(20);
  ASSERT_TRUE(coll.MoveToPosition(placed, 3));
  EXPECT_EQ(IdsOf(coll), (Ids{2, 4, 20, 3, 1}));
  ExpectIndexMatchesList(coll, "added");

  EXPECT_NE(coll.Exec_Detach(4), nullptr);
  // Receives the identifier of the member that followed the detached one, here 3.
  DWORD next = 0;
  EXPECT_NE(coll.Exec_Detach(20, next), nullptr);
  EXPECT_EQ(next, 3u);
  EXPECT_FALSE(coll.Qry_HasId(4));
  EXPECT_FALSE(coll.Qry_HasId(20));
  ExpectIndexMatchesList(coll, "detached");

  // From {2,3,1}, bringing 2 to the front puts it at the end and returns 3, its former neighbour.
  // Sending 1 to the back then gives {1,3,2} and returns 2, and moving 3 before 1 gives {3,1,2}.
  EXPECT_EQ(coll.Exec_BringToFront(2), 3u);
  EXPECT_EQ(coll.Exec_SendToBack(1), 2u);
  EXPECT_TRUE(coll.Exec_Move(3, 1));
  EXPECT_EQ(IdsOf(coll), (Ids{3, 1, 2}));
  ExpectIndexMatchesList(coll, "reordered");

  kShapeColl::Members out;
  coll.Exec_DetachAll(out);
  EXPECT_EQ(out.size(), 3u);
  EXPECT_FALSE(coll.Qry_HasId(1));
  // Gets 21, since the last identifier stays at 20 when the members leave. It gives RemoveAll
  // something to clear from the index.
  coll.AddTail(std::make_unique<kShape>());
  coll.RemoveAll();
  EXPECT_FALSE(coll.Qry_HasId(21));
}

TEST(kNdxOrdShapeColl, PlacingAnExistingIdentifierChangesNothing)
{
  kNdxOrdShapeColl coll;
  Place(coll, {1, 2});
  kShape* before = nullptr;
  ASSERT_TRUE(coll.Qry_FindById(2, before));
  std::unique_ptr<kShape> duplicate = ShapeWithId(2);
  EXPECT_FALSE(coll.MoveToPosition(duplicate, 1));
  // The shape is passed by reference to its owner, so a refused placement leaves it with the
  // caller instead of destroying it.
  EXPECT_NE(duplicate, nullptr);
  EXPECT_EQ(IdsOf(coll), (Ids{1, 2}));
  kShape* after = nullptr;
  ASSERT_TRUE(coll.Qry_FindById(2, after));
  EXPECT_EQ(after, before);
}

TEST(kNdxOrdShapeColl, ARepeatedIdentifierIndexesTheLaterMember)
{
  kNdxOrdShapeColl coll;
  // Both members numbered 7 stay in the list, but the index has one entry per identifier. The
  // index therefore finds the later one, while a walk stops at the earlier.
  Place(coll, {7, 3, 7});
  const kShape* earlier = coll.Qry_Members()[0].get();
  const kShape* later = coll.Qry_Members()[2].get();
  kShape* indexed = nullptr;
  ASSERT_TRUE(coll.Qry_FindById(7, indexed));
  EXPECT_EQ(indexed, later);
  kShape* walked = nullptr;
  ASSERT_TRUE(coll.Lookup(7, walked));
  EXPECT_EQ(walked, earlier);

  // The detach takes the earlier one; the index still finds the one that stays.
  EXPECT_EQ(coll.Exec_Detach(7).get(), earlier);
  ASSERT_TRUE(coll.Qry_FindById(7, indexed));
  EXPECT_EQ(indexed, later);
}

TEST(kNdxOrdShapeColl, CopiesIndexTheirOwnMembers)
{
  kNdxOrdShapeColl source;
  source.AddTail(std::make_unique<FakeBoxShape>(SRect(0, 2, 2, 0)));
  source.AddTail(std::make_unique<FakeSymbolShape>());

  kNdxOrdShapeColl constructed(source);
  kNdxOrdShapeColl assigned;
  // Three members against the source's two, so identifier 3 exists only before the assignment.
  assigned.AddTail(std::make_unique<kShape>());
  assigned.AddTail(std::make_unique<kShape>());
  assigned.AddTail(std::make_unique<kShape>());
  assigned = source;
  kNdxOrdShapeColl deep;
  deep.CopyFromDeep(source);
  // The found member must belong to the copy and not to the source. An index copied entry by entry
  // would still point at the source's shapes.
  for (const kNdxOrdShapeColl* copy : {&constructed, &assigned, &deep}) {
    kShape* found = nullptr;
    ASSERT_TRUE(copy->Qry_FindById(1, found));
    EXPECT_TRUE(copy->Qry_Contains(found));
    EXPECT_FALSE(source.Qry_Contains(found));
  }
  EXPECT_FALSE(assigned.Qry_HasId(3)) << "the replaced members are gone from the index";
}

TEST(kNdxOrdShapeCollArchive, SchemaTwoAheadOfTheCollectionForm)
{
  kNdxOrdShapeColl coll;
  coll.AddTail(std::make_unique<kShape>());
  kShapeColl plain;
  plain.AddTail(std::make_unique<kShape>());
  const Bytes plainBytes = Store([&](CArchive& ar) { plain.Serialize(ar); });
  // One byte of its own, then the complete kShapeColl form with that class's schema byte still in
  // it.
  Bytes expected{0x02};
  expected.insert(expected.end(), plainBytes.begin(), plainBytes.end());
  EXPECT_EQ(Store([&](CArchive& ar) { coll.Serialize(ar); }), expected);
}

TEST(kNdxOrdShapeCollArchive, SchemaOneGivesTheSameMembersAsSchemaTwo)
{
  kNdxOrdShapeColl source;
  source.AddTail(std::make_unique<FakeBoxShape>(SRect(0, 4, 4, 0)));
  source.AddTail(std::make_unique<kShape>());
  source.AddTail(std::make_unique<kShape>());
  // Leaves a gap at 2, so a loader that renumbered the members would be caught.
  source.Exec_Detach(2);
  const Bytes schemaTwo = Store([&](CArchive& ar) { source.Serialize(ar); });

  for (const Bytes& bytes : {schemaTwo, AsSchemaOne(schemaTwo)}) {
    kNdxOrdShapeColl loaded;
    // A member that loading has to replace, in the list as well as in the index.
    loaded.AddTail(std::make_unique<kShape>());
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u) << "schema " << int(bytes[0]);
    EXPECT_EQ(IdsOf(loaded), (Ids{1, 3})) << "schema " << int(bytes[0]);
    EXPECT_EQ(loaded.Qry_LastId(), 3u);
    // Only the box has an extent; the plain shape adds nothing.
    EXPECT_EQ(loaded.Qry_Bounds(), SRect(0, 4, 4, 0));
    ExpectIndexMatchesList(loaded, "loaded");
  }
}

TEST(kNdxOrdShapeCollArchive, AFailedLoadLeavesTheIndexInStep)
{
  kNdxOrdShapeColl source;
  source.AddTail(std::make_unique<kShape>());
  source.AddTail(std::make_unique<kShape>());
  Bytes bytes = Store([&](CArchive& ar) { source.Serialize(ar); });
  // Cut inside the last identifier: both members are read, then the archive ends.
  bytes.resize(bytes.size() - 2);
  kNdxOrdShapeColl loaded;
  EXPECT_EQ(CauseOf([&] { Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }); }), CArchiveException::endOfFile);
  // The members read before the exception stay in the list, so the index has to cover them
  // although the load never finished.
  EXPECT_EQ(IdsOf(loaded), (Ids{1, 2}));
  ExpectIndexMatchesList(loaded, "cut short");
}
}  // namespace ndx_ord_shape_coll_test
