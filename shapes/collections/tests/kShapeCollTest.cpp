/*
 * Checks the ordered, owning collection of shapes: how it numbers and places members, moves,
 * detaches and copies them, stores and loads them, and passes calls on to them. Identifiers come
 * from a last identifier that grows with each addition and is kept when members leave, and most
 * operations name a member by identifier, not by position. The archive tests compare or feed exact
 * bytes, including damaged ones. Fake shapes that log, count, refuse to clone or report fixed
 * bounds make visible what the collection does with its members.
 */
#include "shapes/collections/kShapeColl.h"

#include "afx/tests/ArchiveTestSupport.h"
#include "geometry/SMatrix.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/shape/kShape.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/TempProfile.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

struct AddCase {
  const char* name;
  // Adds the shape in one particular way and returns the identifier it was given.
  std::function<DWORD(kShapeColl&, std::unique_ptr<kShape>)> add;
  Ids order;  // after adding twice
};

TEST(kShapeColl, FirstIdentifiersAreOneThenTwo)
{
  // Each case adds twice to an empty collection. On the first call identifier 1 does not exist
  // yet, so inserting before or after it appends; the second shape then finds member 1, which
  // gives {2,1} when inserted before it.
  const AddCase cases[] = {
      {"appended", [](kShapeColl& c, std::unique_ptr<kShape> s) { return c.AddTail(std::move(s)); }, {1, 2}},
      {"prepended", [](kShapeColl& c, std::unique_ptr<kShape> s) { return c.AddHead(std::move(s)); }, {2, 1}},
      {"inserted before 1",
       [](kShapeColl& c, std::unique_ptr<kShape> s) { return c.InsertAt(std::move(s), 1); },
       {2, 1}},
      {"inserted before an unknown id",
       [](kShapeColl& c, std::unique_ptr<kShape> s) { return c.InsertAt(std::move(s), 77); },
       {1, 2}},
      {"inserted after 1",
       [](kShapeColl& c, std::unique_ptr<kShape> s) { return c.InsertAfter(std::move(s), 1); },
       {1, 2}},
      {"inserted after an unknown id",
       [](kShapeColl& c, std::unique_ptr<kShape> s) { return c.InsertAfter(std::move(s), 77); },
       {1, 2}},
  };
  for (const AddCase& c : cases) {
    kShapeColl coll;
    EXPECT_EQ(c.add(coll, std::make_unique<kShape>()), 1u) << c.name;
    EXPECT_EQ(c.add(coll, std::make_unique<kShape>()), 2u) << c.name;
    EXPECT_EQ(IdsOf(coll), c.order) << c.name;
    EXPECT_EQ(coll.Qry_LastId(), 2u) << c.name;
  }
}

TEST(kShapeColl, InsertPlacesBeforeAndAfterTheNamedMember)
{
  kShapeColl coll;
  Place(coll, {1, 2, 3});
  // 4 goes before 2, giving {1,4,2,3}; then 5 goes directly after 2, giving {1,4,2,5,3}.
  EXPECT_EQ(coll.InsertAt(std::make_unique<kShape>(), 2), 4u);
  EXPECT_EQ(coll.InsertAfter(std::make_unique<kShape>(), 2), 5u);
  EXPECT_EQ(IdsOf(coll), (Ids{1, 4, 2, 5, 3}));
}

TEST(kShapeColl, IdentifiersContinueAfterRemoveAll)
{
  kShapeColl coll;
  coll.AddTail(std::make_unique<kShape>());
  coll.AddTail(std::make_unique<kShape>());
  coll.RemoveAll();
  EXPECT_EQ(coll.Qry_Count(), 0u);
  // Removing everything does not reset the numbering, so identifiers of removed shapes are not
  // given out again.
  EXPECT_EQ(coll.AddTail(std::make_unique<kShape>()), 3u);
}

TEST(kShapeColl, MoveToPositionRaisesTheLastIdAndRefusesDuplicates)
{
  kShapeColl coll;
  Place(coll, {10});
  // 25 is above the last identifier, 10, so placing it raises that to 25. Otherwise a later
  // addition could be given a number already in use.
  std::unique_ptr<kShape> high = ShapeWithId(25);
  EXPECT_TRUE(coll.MoveToPosition(high, 10));
  EXPECT_EQ(coll.Qry_LastId(), 25u);
  EXPECT_EQ(IdsOf(coll), (Ids{25, 10}));

  std::unique_ptr<kShape> duplicate = ShapeWithId(10);
  EXPECT_FALSE(coll.MoveToPosition(duplicate, 25));
  EXPECT_NE(duplicate, nullptr) << "the caller still owns it";
  EXPECT_EQ(IdsOf(coll), (Ids{25, 10}));

  // 3 is below the last identifier, which therefore stays at 25.
  std::unique_ptr<kShape> unknownPlace = ShapeWithId(3);
  EXPECT_TRUE(coll.MoveToPosition(unknownPlace, 99));
  EXPECT_EQ(IdsOf(coll), (Ids{25, 10, 3})) << "an unknown identifier to insert before appends";
  EXPECT_EQ(coll.Qry_LastId(), 25u);
}

TEST(kShapeColl, IdentifiersCompareUnsigned)
{
  kShapeColl coll;
  // As a signed number 0x80000000 would be negative, 5 would count as the larger, and the next
  // shape would get 6.
  Place(coll, {0x80000000u, 5});
  EXPECT_EQ(coll.Qry_LastId(), 0x80000000u);
  EXPECT_EQ(coll.AddTail(std::make_unique<kShape>()), 0x80000001u);
}

struct FrontCase {
  const char* name;
  const char* members;  // in list order from identifier 1: P a plain shape, S a street part
  DWORD neighbour;      // what moving member 1 to the front or the back returns
};

TEST(kShapeColl, NeighbourSkipsStreetParts)
{
  const FrontCase cases[] = {
      {"followed only by street parts", "PSS", 0},
      {"a street part, then a plain shape", "PSP", 3},
      {"the last member", "P", 0},
  };
  // Both directions return the same neighbour because it is taken from the member's place before
  // the move: the next member that is not a street part, or 0 if none follows. In PSP member 2 is
  // skipped and 3 is returned.
  for (const FrontCase& c : cases)
    for (const bool toFront : {true, false}) {
      kShapeColl coll;
      for (const char* kind = c.members; *kind != 0; ++kind)
        coll.AddTail(*kind == 'S' ? std::make_unique<FakeStreetPart>() : std::make_unique<kShape>());
      EXPECT_EQ(toFront ? coll.Exec_BringToFront(1) : coll.Exec_SendToBack(1), c.neighbour) << c.name;
      const Ids order = IdsOf(coll);
      // The front of the drawing is the end of the list, the back its beginning.
      EXPECT_EQ(toFront ? order.back() : order.front(), 1u) << c.name;
    }
}

TEST(kShapeColl, UnknownMembersChangeNothing)
{
  kShapeColl coll;
  Place(coll, {1, 2});
  // Starts at a value that is not 0, so the check shows that a failed detach resets it.
  DWORD next = 9;
  EXPECT_EQ(coll.Exec_Detach(7, next), nullptr);
  EXPECT_EQ(next, 0u);
  EXPECT_EQ(coll.Exec_Detach(7), nullptr);
  EXPECT_EQ(coll.Exec_BringToFront(7), 0u);
  EXPECT_EQ(coll.Exec_SendToBack(7), 0u);
  EXPECT_FALSE(coll.Exec_Move(7, 1));
  EXPECT_EQ(IdsOf(coll), (Ids{1, 2}));
}

TEST(kShapeColl, DetachHandsTheMemberBack)
{
  kShapeColl coll;
  Place(coll, {1, 2, 3});
  DWORD next = 0;
  std::unique_ptr<kShape> detached = coll.Exec_Detach(2, next);
  ASSERT_NE(detached, nullptr);
  EXPECT_EQ(detached->Qry_Id(), 2u);
  EXPECT_EQ(next, 3u);
  EXPECT_EQ(IdsOf(coll), (Ids{1, 3}));
  // Detaching leaves the last identifier alone even when fewer members remain.
  EXPECT_EQ(coll.Qry_LastId(), 3u);
  // Takes over the remaining members in list order, and with them their ownership.
  kShapeColl::Members all;
  coll.Exec_DetachAll(all);
  EXPECT_EQ(coll.Qry_Count(), 0u);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1]->Qry_Id(), 3u);
}

TEST(kShapeColl, MoveReordersByIdentifiers)
{
  kShapeColl coll;
  Place(coll, {1, 2, 3});
  EXPECT_TRUE(coll.Exec_Move(3, 1));
  EXPECT_EQ(IdsOf(coll), (Ids{3, 1, 2}));
  // No member has identifier 0, so moving before it puts the shape at the end.
  EXPECT_TRUE(coll.Exec_Move(3, 0));
  EXPECT_EQ(IdsOf(coll), (Ids{1, 2, 3}));
}

// A collection that counts the calls its own placing and detaching receive.
class CountingColl : public kShapeColl {
public:
  // Counts and then hands on to the base class, so the collection behaves as usual and only the
  // route of each call becomes visible.
  bool MoveToPosition(std::unique_ptr<kShape>& shape, DWORD before) override
  {
    ++placed;
    return kShapeColl::MoveToPosition(shape, before);
  }
  std::unique_ptr<kShape> Exec_Detach(DWORD id) override
  {
    ++detached;
    return kShapeColl::Exec_Detach(id);
  }
  int placed = 0;
  int detached = 0;
};

TEST(kShapeColl, InsertPlacesVirtuallyAndMoveDoesNot)
{
  CountingColl coll;
  coll.AddTail(std::make_unique<kShape>());
  coll.InsertAt(std::make_unique<kShape>(), 1);
  // One, not two: AddTail does not pass through MoveToPosition, while InsertAt does. A derived
  // class that overrides only MoveToPosition does not see appended shapes.
  EXPECT_EQ(coll.placed, 1);
  EXPECT_EQ(IdsOf(coll), (Ids{2, 1}));
  EXPECT_TRUE(coll.Exec_Move(1, 2));
  EXPECT_EQ(IdsOf(coll), (Ids{1, 2}));
  EXPECT_EQ(coll.placed, 1) << "moving uses the collection's own placing";
  // A move inside the list is therefore invisible to overrides of these two methods.
  EXPECT_EQ(coll.detached, 0) << "and its own detaching";
}

TEST(kShapeColl, MoveOfARepeatedIdentifierKeepsTheMember)
{
  kShapeColl coll;
  Place(coll, {1, 2});
  kShape* second = nullptr;
  coll.Qry_Last(second);
  // Set on the shape directly, behind the collection's back, which leaves two members numbered 1.
  second->SetId(1);  // as a loaded file may hold it
  // The identifier to move is also the one to move before, and another member shares it. The move
  // must not treat this as a refused duplicate, since the shape taken out of the list would then
  // be lost.
  EXPECT_TRUE(coll.Exec_Move(1, 1));
  EXPECT_EQ(coll.Qry_Count(), 2u);
  kShape* found = nullptr;
  ASSERT_TRUE(coll.Qry_FindById(1, found));
  EXPECT_NE(found, second) << "the first in list order is found";
}

TEST(kShapeColl, CopyKeepsIdentifiersAndLeavesOutNullClones)
{
  kShapeColl source;
  // Identifier and whether the shape can be cloned. Member 5 cannot, so it is missing from the
  // copies.
  const std::pair<DWORD, bool> members[] = {{3, true}, {7, true}, {5, false}, {4, true}};
  for (const auto& [id, clones] : members) {
    std::unique_ptr<kShape> member =
        clones ? std::unique_ptr<kShape>(std::make_unique<FakeBoxShape>()) : std::make_unique<UncloneableShape>();
    member->SetId(id);
    // Before identifier 0, which no member has, so the shapes are appended in the order of the
    // table.
    ASSERT_TRUE(source.MoveToPosition(member, 0));
  }
  kShape* seven = nullptr;
  ASSERT_TRUE(source.Qry_FindById(7, seven));
  // Changing a member's identifier does not tell the collection, so the last identifier remains 7
  // while a member carries 9.
  seven->SetId(9);  // a member above the last identifier, 7
  ASSERT_EQ(source.Qry_LastId(), 7u);

  kShapeColl copy;
  // A member the copy must drop before it takes over the others.
  copy.AddTail(std::make_unique<kShape>());
  copy.CopyFrom(source);
  EXPECT_EQ(IdsOf(copy), (Ids{3, 9, 4}));
  // The copy raises its last identifier to that of its highest member and does not take over the
  // source's 7, so its next addition gets 10.
  EXPECT_EQ(copy.Qry_LastId(), 9u);
  EXPECT_NE(copy.Qry_Members()[0].get(), source.Qry_Members()[0].get());

  const kShapeColl constructed(source);
  EXPECT_EQ(IdsOf(constructed), (Ids{3, 9, 4}));
  kShapeColl assigned;
  assigned = source;
  // Assigning the collection to itself must keep its members; clearing the target before reading
  // the source would leave it empty.
  assigned = std::as_const(assigned);
  EXPECT_EQ(IdsOf(assigned), (Ids{3, 9, 4}));
}

TEST(kShapeColl, BoundsIgnoreZeroRectangles)
{
  kShapeColl coll;
  EXPECT_EQ(coll.Qry_Bounds(), SRect());
  coll.AddTail(std::make_unique<FakeBoxShape>());
  EXPECT_EQ(coll.Qry_Bounds(), SRect()) << "only zero rectangles";
  // Rectangles are given as left, top, right, bottom, with top above bottom. Joining this one with
  // the next takes the smaller left, 10, the larger top, 50, the larger right, 35, and the smaller
  // bottom, 30. Counting the zero rectangle would have pulled left and bottom to 0.
  coll.AddTail(std::make_unique<FakeBoxShape>(SRect(10, 50, 20, 40)));
  coll.AddTail(std::make_unique<FakeBoxShape>(SRect(30, 45, 35, 30)));
  EXPECT_EQ(coll.Qry_Bounds(), SRect(10, 50, 35, 30)) << "y grows upwards; the origin is not pulled in";
}

// The stored record of a plain kShape with the identifier and nothing else.
Bytes ShapeRecord(BYTE id)
{
  // Only the lowest byte of the identifier is variable, which is enough for the small numbers used
  // here.
  return {0x05, id, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00};
}

// The archive's form for a class seen for the first time: the new-class tag 0xFFFF, the class
// schema 1, the name length 6 and the name.
const Bytes kShapeClassTag = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00}, Text("kShape")});

TEST(kShapeCollArchive, SchemaCountObjectsLastId)
{
  kShapeColl coll;
  coll.AddTail(std::make_unique<kShape>());
  coll.AddTail(std::make_unique<kShape>());
  // Leaves identifiers 2 and 3 at positions one and two, so the expected bytes show that
  // identifiers are stored as they are. The count takes two bytes after the schema byte, and the
  // last identifier closes the record with four.
  coll.Exec_Detach(1);
  coll.AddTail(std::make_unique<kShape>());
  const Bytes stored = Store([&](CArchive& ar) { coll.Serialize(ar); });
  // The second object names its class by index (0x8000 | 1): the class record is index 1.
  EXPECT_EQ(stored, Concat({{0x01, 0x02, 0x00},
                            kShapeClassTag,
                            ShapeRecord(2),
                            {0x01, 0x80},
                            ShapeRecord(3),
                            {0x03, 0x00, 0x00, 0x00}}));
}

TEST(kShapeCollArchive, LoadingReplacesMembersAndRestoresIdentifiers)
{
  kShapeColl coll;
  // Has an extent, so the empty bounds after loading prove that it was replaced.
  coll.AddTail(std::make_unique<FakeBoxShape>(SRect(0, 1, 1, 0)));
  // Two members numbered 7 under a last identifier of 4, a state that adding shapes would not
  // produce. Loading keeps it and corrects nothing.
  const Bytes bytes = Concat(
      {{0x01, 0x02, 0x00}, kShapeClassTag, ShapeRecord(7), {0x01, 0x80}, ShapeRecord(7), {0x04, 0x00, 0x00, 0x00}});
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { coll.Serialize(ar); }), 0u);
  EXPECT_EQ(IdsOf(coll), (Ids{7, 7})) << "no renumbering, repeated identifiers kept";
  EXPECT_EQ(coll.Qry_LastId(), 4u) << "as stored";
  EXPECT_EQ(coll.Qry_Bounds(), SRect()) << "the old member is gone";
}

TEST(kShapeCollArchive, RoundTripOfDerivedMembers)
{
  kShapeColl coll;
  coll.AddTail(std::make_unique<FakeBoxShape>(SRect(0, 8, 8, 0)));
  coll.AddTail(std::make_unique<kShape>());
  kShapeColl loaded;
  loaded.LoadFromGlobalMem(coll.SaveToGlobalMem());
  EXPECT_EQ(IdsOf(loaded), (Ids{1, 2}));
  EXPECT_EQ(loaded.Qry_LastId(), 2u);
  // The archive names each member's class, so a derived shape comes back as its own type and not
  // as a plain kShape.
  ASSERT_TRUE(loaded.Qry_Members()[0]->IsKindOf(RUNTIME_CLASS(FakeBoxShape)));
  EXPECT_EQ(loaded.Qry_Bounds(), SRect(0, 8, 8, 0));
  loaded.LoadFromGlobalMem(GlobalBlock());
  EXPECT_EQ(loaded.Qry_Count(), 2u) << "a null block does nothing";
}

TEST(kShapeCollArchive, AMemberReadEarlierIsNotOwnedTwice)
{
  kShapeColl coll;
  // The second member is a reference to object index 2, the first member.
  const Bytes bytes =
      Concat({{0x01, 0x02, 0x00}, kShapeClassTag, ShapeRecord(1), {0x02, 0x00}, {0x01, 0x00, 0x00, 0x00}});
  // The archive would return the same object for both members. Two owners of one shape would
  // delete it twice, so loading stops with badIndex.
  EXPECT_EQ(CauseOf([&] { Load(bytes, [&](CArchive& ar) { coll.Serialize(ar); }); }), CArchiveException::badIndex);
  EXPECT_EQ(IdsOf(coll), (Ids{1})) << "the member read before the failure stays, once";
}

TEST(kShapeCollArchive, InsertingUnderAStoredLastIdBelowAMemberKeepsTheShape)
{
  kShapeColl coll;
  // One member with identifier 2 under a stored last identifier of 1.
  const Bytes bytes = Concat({{0x01, 0x01, 0x00}, kShapeClassTag, ShapeRecord(2), {0x01, 0x00, 0x00, 0x00}});
  ASSERT_EQ(Load(bytes, [&](CArchive& ar) { coll.Serialize(ar); }), 0u);
  // The next number is 1 + 1 = 2, which the loaded member already has. Insertion does not refuse
  // it the way MoveToPosition refuses a duplicate, because the caller has already given up the
  // shape and it would be lost.
  EXPECT_EQ(coll.InsertAt(std::make_unique<kShape>(), 2), 2u);
  EXPECT_EQ(IdsOf(coll), (Ids{2, 2}));
}

TEST(kShapeCollArchive, NullMembersAreLeftOut)
{
  kShapeColl coll;
  // A count of 1, a null object tag of two zero bytes, and a last identifier of 5. The null is
  // read past without becoming a member, and the last identifier is still taken.
  EXPECT_EQ(Load({0x01, 0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00}, [&](CArchive& ar) { coll.Serialize(ar); }),
            0u);
  EXPECT_EQ(coll.Qry_Count(), 0u);
  EXPECT_EQ(coll.Qry_LastId(), 5u);
}

TEST(kShapeCollArchive, CountBeyondTheDataThrows)
{
  kShapeColl coll;
  // The count reads as 0x7FFF, 32767 members, but the data ends after a single null object. The
  // count must not be believed beyond what can be read.
  EXPECT_EQ(CauseOf([&] {
              Load({0x01, 0xFF, 0x7F, 0x00, 0x00}, [&](CArchive& ar) { coll.Serialize(ar); });
            }),
            CArchiveException::endOfFile);
}

TEST(kShapeCollCopy, DeepCopyCopiesSymbolsMemberByMember)
{
  kShapeColl source;
  auto symbol = std::make_unique<FakeSymbolShape>();
  // The symbol holds a collection of its own, whose members the deep copy has to carry over too.
  symbol->members.AddTail(std::make_unique<FakeBoxShape>(SRect(0, 2, 2, 0)));
  source.AddTail(std::move(symbol));
  source.AddTail(std::make_unique<FakeBoxShape>(SRect(0, 3, 3, 0)));

  kShapeColl copy;
  copy.CopyFromDeep(source);
  ASSERT_EQ(IdsOf(copy), (Ids{1, 2}));
  const auto* symbolCopy = dynamic_cast<const FakeSymbolShape*>(copy.Qry_Members()[0].get());
  ASSERT_NE(symbolCopy, nullptr);
  EXPECT_TRUE(symbolCopy->deep);
  EXPECT_EQ(symbolCopy->members.Qry_Bounds(), SRect(0, 2, 2, 0));
  EXPECT_EQ(copy.Qry_Members()[1]->Qry_Bounds(), SRect(0, 3, 3, 0));

  kShapeColl plain;
  plain.CopyFrom(source);
  // The same source copied by CopyFrom leaves the deep flag unset, so the flag above really comes
  // from CopyFromDeep.
  EXPECT_FALSE(dynamic_cast<const FakeSymbolShape&>(*plain.Qry_Members()[0]).deep) << "CopyFrom clones";
}

TEST(kShapeCollCopy, TransformedCopyHandsPlainCopiesToTheSecondCollection)
{
  kShapeColl source;
  source.AddTail(std::make_unique<FakeBoxShape>(SRect(0, 2, 2, 0)));
  source.AddTail(std::make_unique<FakeSymbolShape>());
  source.AddTail(std::make_unique<UncloneableShape>());
  kShapeColl second;
  // Takes identifier 1 in the second collection, so a copy arriving there has to be numbered 2 and
  // cannot keep its source number by chance.
  second.AddTail(std::make_unique<kShape>());
  kStyle style;
  style.SetProfile(6);

  kShapeColl copy;
  copy.CopyFromTransformed(source, style, SMatrix(), &second);
  ASSERT_EQ(IdsOf(copy), (Ids{1, 2}));
  // The third source shape cannot be cloned, yet the last identifier still follows the source's 3.
  EXPECT_EQ(copy.Qry_LastId(), 3u);
  const auto& box = dynamic_cast<const FakeBoxShape&>(*copy.Qry_Members()[0]);
  EXPECT_EQ(box.Qry_Style().Qry_RawProfile(), 6);
  EXPECT_EQ(box.transforms, 1);
  const auto& symbolCopy = dynamic_cast<const FakeSymbolShape&>(*copy.Qry_Members()[1]);
  EXPECT_EQ(symbolCopy.styledProfile, 6);
  // The collection does not put a symbol's copy into the second collection itself but passes the
  // symbol a pointer to it. That is why the second collection gains one shape from the box and
  // none from the symbol.
  EXPECT_EQ(symbolCopy.secondGiven, &second) << "the symbol hands on its own copies";
  ASSERT_EQ(IdsOf(second), (Ids{1, 2})) << "one plain copy with a new identifier of its own";
  // The extra copy is a separate shape, so it must receive the transformation too, and only once.
  EXPECT_EQ(dynamic_cast<const FakeBoxShape&>(*second.Qry_Members()[1]).transforms, 1);

  kShapeColl alone;
  // Without a second collection the members are still copied, and only the extra copies are left
  // out.
  alone.CopyFromTransformed(source, style, SMatrix());
  EXPECT_EQ(IdsOf(alone), (Ids{1, 2}));
}

std::string PointText(const SPoint& p)
{
  return std::to_string(p.x) + "," + std::to_string(p.y);
}

// Writes each call it receives, with its identifier, into a shared log.
class LoggingShape : public kShape {
public:
  // Keeps a reference, so the log must outlive the shape; the apply test declares it before the
  // collection for that reason.
  explicit LoggingShape(std::vector<std::string>& log) : m_log(log) {}
  void Exec_Transform(const SMatrix&) override { Log("Transform"); }
  // std::to_string writes a double with six decimals, so a factor of 2.5 is logged as 2.500000,
  // which the scale case expects.
  void Exec_Scale(double factor) override { Log("Scale " + std::to_string(factor)); }
  void Exec_Offset(const SPoint& delta) override { Log("Offset " + PointText(delta)); }
  void Exec_RotateAround(double, const SPoint& centre) override { Log("RotateAround " + PointText(centre)); }
  void Exec_FlipHorzAbout(std::int32_t x) override { Log("FlipHorzAbout " + std::to_string(x)); }
  void Exec_FlipVertAbout(std::int32_t y) override { Log("FlipVertAbout " + std::to_string(y)); }
  void SetStyle(const kStyle& style) override { Log("SetStyle " + std::to_string(style.Qry_RawProfile())); }
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources&) override
  {
    Log("broadcast " + key + " " + data);
  }
  void Draw(SDC&) override { Log("Draw"); }
  void Draw_Tracking(SDC&) override { Log("Draw_Tracking"); }
  void Exec_DropHandleCache() override { Log("DropHandleCache"); }
  void Exec_ResetHandles() override { Log("ResetHandles"); }

private:
  // Reads the identifier at the time of the call, because the shape has none from the collection
  // until it is added.
  void Log(const std::string& call) { m_log.push_back(std::to_string(Qry_Id()) + ": " + call); }
  std::vector<std::string>& m_log;
};

struct ApplyCase {
  const char* name;
  std::function<void(kShapeColl&)> apply;
  // The text each member should log, without the identifier and colon in front.
  std::string call;
};

TEST(kShapeCollApply, EveryMemberInListOrder)
{
  kStyle style;
  style.SetProfile(3);
  kBroadcastResources resources;
  TempProfile profile;
  SDC dc;
  // Some of these lambdas hold the style, the resources and the drawing context by reference, so
  // those are declared above the table and live through the loop.
  const ApplyCase cases[] = {
      {"draw", [&](kShapeColl& c) { c.Exec_DrawAll(dc); }, "Draw"},
      {"tracking", [&](kShapeColl& c) { c.Draw_TrackingAll(dc); }, "Draw_Tracking"},
      {"transform", [](kShapeColl& c) { c.Exec_TransformAll(SMatrix()); }, "Transform"},
      {"scale", [](kShapeColl& c) { c.Exec_ScaleAll(2.5); }, "Scale 2.500000"},
      {"offset", [](kShapeColl& c) { c.Exec_OffsetAll(SPoint(3, -4)); }, "Offset 3,-4"},
      {"rotate", [](kShapeColl& c) { c.Exec_RotateAroundAll(1.0, SPoint(7, 8)); }, "RotateAround 7,8"},
      {"flip horizontally", [](kShapeColl& c) { c.Exec_FlipHorzAboutAll(11); }, "FlipHorzAbout 11"},
      {"flip vertically", [](kShapeColl& c) { c.Exec_FlipVertAboutAll(-12); }, "FlipVertAbout -12"},
      {"style", [&](kShapeColl& c) { c.Exec_SetStyleAll(style); }, "SetStyle 3"},
      {"broadcast", [&](kShapeColl& c) { c.Ntfy_broadcastAll("RECALC", "x", resources); }, "broadcast RECALC x"},
      {"handle caches", [](kShapeColl& c) { c.Exec_DropHandleCacheAll(); }, "DropHandleCache"},
      {"handle reset", [](kShapeColl& c) { c.Exec_ResetHandlesAll(); }, "ResetHandles"},
  };
  for (const ApplyCase& c : cases) {
    std::vector<std::string> log;
    kShapeColl coll;
    coll.AddTail(std::make_unique<LoggingShape>(log));
    // Added second but placed first, so the list order is 2, 1. Calls made in order of identifier
    // would give the opposite log.
    coll.AddHead(std::make_unique<LoggingShape>(log));
    c.apply(coll);
    EXPECT_EQ(log, (std::vector<std::string>{"2: " + c.call, "1: " + c.call})) << c.name;
  }
}

TEST(kShapeCollQuery, Lookups)
{
  kShapeColl coll;
  kShape* first = nullptr;
  EXPECT_FALSE(coll.Qry_First(first));
  EXPECT_FALSE(coll.Qry_Last(first));
  // With no members the distance is the largest double, so any real shape counts as nearer and no
  // tolerance can reach it.
  EXPECT_EQ(coll.Qry_NearestDistance(SPoint()), std::numeric_limits<double>::max());
  EXPECT_FALSE(coll.Qry_AnyHit(SPoint(), 100.0));

  auto near = std::make_unique<FakeBoxShape>();
  near->SetDistance(2.0);
  near->SetProperty(17, "Name");
  coll.AddTail(std::make_unique<kShape>());
  coll.AddTail(std::move(near));
  // Differs from the other member's value only in case, so the two property searches below must
  // each find a different shape.
  coll.Qry_Members()[0]->SetProperty(17, "name");
  ASSERT_TRUE(coll.Qry_First(first));
  EXPECT_EQ(first->Qry_Id(), 1u);
  kShape* last = nullptr;
  ASSERT_TRUE(coll.Qry_Last(last));
  EXPECT_EQ(last->Qry_Id(), 2u);
  EXPECT_TRUE(coll.Qry_Contains(last));
  // A live shape that was never added.
  const kShape outsider;
  EXPECT_FALSE(coll.Qry_Contains(&outsider));

  EXPECT_EQ(coll.Qry_NearestDistance(SPoint()), 2.0);
  // The nearest member is 2 away, within 2.5. A tolerance of 0.5 is raised to 1 and still falls
  // short of 2.
  EXPECT_TRUE(coll.Qry_AnyHit(SPoint(), 2.5));
  EXPECT_FALSE(coll.Qry_AnyHit(SPoint(), 0.5)) << "profile 0: at least tolerance 1";

  EXPECT_EQ(coll.Qry_FindByProperty(17, "Name"), last) << "case matters";
  std::vector<kShape*> byProperty;
  coll.Qry_ShapesByProperty(17, "name", byProperty);
  EXPECT_EQ(byProperty, std::vector<kShape*>{first});

  Ids boxes;
  coll.Qry_IdsOfKind(RUNTIME_CLASS(FakeBoxShape), boxes);
  EXPECT_EQ(boxes, Ids{2});
  Ids all;
  // Asking for the base class also returns the box, since its class derives from kShape.
  coll.Qry_IdsOfKind(RUNTIME_CLASS(kShape), all);
  EXPECT_EQ(all, (Ids{1, 2})) << "derived classes count";
  std::vector<CObject*> members;
  coll.Qry_MembersOfKind(RUNTIME_CLASS(FakeBoxShape), members);
  EXPECT_EQ(members, std::vector<CObject*>{last});
  std::vector<kShape*> shapes;
  coll.Qry_AllShapes(shapes);
  EXPECT_EQ(shapes, (std::vector<kShape*>{first, last}));

  coll.Exec_Detach(2);
  // Detaching left the last identifier at 2. Recomputing lowers it to the highest remaining
  // member, 1, and to 0 for an empty collection, so unlike RemoveAll alone it lets old numbers be
  // given out again.
  coll.RecomputeLastId();
  EXPECT_EQ(coll.Qry_LastId(), 1u);
  coll.RemoveAll();
  coll.RecomputeLastId();
  EXPECT_EQ(coll.Qry_LastId(), 0u);
}
}  // namespace
