/*
 * Checks how the attachment collection orders, labels, moves, detaches and stores its attachments.
 * Photographs and other files share one list, but sorting, moving and numbering work within one
 * type. A test adds workbooks with guid, type and order number, changes the collection, and then
 * reads the sorted guids or the order properties back. The storage tests write the collection to
 * bytes and load them into a second one, in one case after changing the schema byte. Labels of
 * other files come from the language strings, so their fixture loads a language before it asks for
 * labels.
 */
#include "drawing/attachments/kAttachColl.h"

#include "afx/tests/ArchiveTestSupport.h"
#include "core/testing/GlobalsFixture.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"

#include <gtest/gtest.h>

namespace attach_coll_test {
namespace {
using Strings = std::vector<std::string>;
using workbook_test::Diagram;

constexpr int kPhoto = kAttachColl::kTypePhoto;
constexpr int kOther = kAttachColl::kTypeOtherFile;

class AttachCollTest : public ::testing::Test {
protected:
  // Adds a workbook and hands back a reference that stays usable, since the collection owns the
  // object without moving it.
  kWrkBk& Attach(const std::string& guid, int type, const std::string& order = {})
  {
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kPropGuid, guid);
    workbook->SetPropertyInt(kPropSceneType, type);
    workbook->SetProperty(kAttachColl::kPropOrder, order);
    kWrkBk& attachment = *workbook;
    m_collection.AddTail(std::move(workbook));
    return attachment;
  }
  Strings Sorted(int type) const
  {
    // The entry put in beforehand must disappear, so each sorting test also checks that the query
    // replaces the list and does not append to it.
    Strings guids{"stale"};
    m_collection.Qry_SortedGuids(type, guids);
    return guids;
  }

  kAttachColl m_collection;
};

TEST_F(AttachCollTest, PhotographsWithoutOrderKeepListOrderAndAnOrderNumberGoesFirst)
{
  Attach("g1", kPhoto);
  Attach("g2", kOther);
  Attach("g3", kPhoto);
  // A photograph without a guid is left out of the sorted list and takes no position.
  Attach("", kPhoto);
  kWrkBk& third = Attach("g4", kPhoto);
  EXPECT_EQ(Sorted(kPhoto), (Strings{"g1", "g3", "g4"}));
  // One number is enough to move g4 ahead of the photographs that have none.
  third.SetProperty(kAttachColl::kPropOrder, "1");
  EXPECT_EQ(Sorted(kPhoto), (Strings{"g4", "g1", "g3"}));
  EXPECT_EQ(Sorted(kOther), Strings{"g2"});
  int index = -1;
  EXPECT_EQ(m_collection.Qry_ExhibitIndex(kPhoto, "g3", index), 1);
  // Positions start at 1, so g3, second in g4, g3's list after g1, would be 2 only by its place:
  // in the expected order g4, g1, g3 it is third when counted from 1 and has index 2 when counted
  // from 0.
  EXPECT_EQ(index, 2);
  EXPECT_EQ(m_collection.Qry_ExhibitIndex(kPhoto, "G3", index), 0);
}

TEST_F(AttachCollTest, EqualOrderNumbersKeepListOrderAndKeysCompareByCase)
{
  // The three share number 5 and are attached as b, B, a. They are expected as B, a, b, which is
  // the order of the guids by character code, capitals before small letters.
  Attach("b", kPhoto, "5");
  Attach("B", kPhoto, "5");
  Attach("a", kPhoto, "5");
  EXPECT_EQ(Sorted(kPhoto), (Strings{"B", "a", "b"}));
}

struct MoveCase {
  const char* name;
  std::string guid;
  // A negative number moves towards the front and a positive one towards the end, by that many
  // places; two constants ask for the front or the end directly.
  int move;
  Strings order;
};

class MoveAttachmentTest : public AttachCollTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveAttachmentTest, MovesWithinTheOrderOfItsType)
{
  Attach("p1", kPhoto);
  Attach("p2", kPhoto);
  // The other file sits between the photographs, so a move that counted places in the whole list
  // would give a wrong order.
  Attach("o1", kOther);
  Attach("p3", kPhoto);
  m_collection.Exec_MoveAttachment(GetParam().guid, GetParam().move);
  EXPECT_EQ(Sorted(kPhoto), GetParam().order);
  EXPECT_EQ(Sorted(kOther), Strings{"o1"});
}

// The cases cover both ends, where a move stops and does not wrap round: 40 places from p1 ends
// behind p3. An unknown guid changes nothing.
INSTANTIATE_TEST_SUITE_P(Moves, MoveAttachmentTest,
                         ::testing::Values(MoveCase{"FirstUpStaysFirst", "p1", -1, {"p1", "p2", "p3"}},
                                           MoveCase{"LastDownStaysLast", "p3", 1, {"p1", "p2", "p3"}},
                                           MoveCase{"FarPastTheEndStopsThere", "p1", 40, {"p2", "p3", "p1"}},
                                           MoveCase{"OneDown", "p1", 1, {"p2", "p1", "p3"}},
                                           MoveCase{"LastToFront", "p3", kWrkBkColl::kMoveToFront, {"p3", "p1", "p2"}},
                                           MoveCase{"FirstToEnd", "p1", kWrkBkColl::kMoveToEnd, {"p2", "p3", "p1"}},
                                           MoveCase{"UnknownGuid", "p9", 1, {"p1", "p2", "p3"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttachCollTest, AMoveGivesEveryAttachmentOfTheTypeAnOrderNumber)
{
  kWrkBk& first = Attach("p1", kPhoto);
  kWrkBk& second = Attach("p2", kPhoto);
  kWrkBk& other = Attach("o1", kOther);
  // Moving p2 up one place writes numbers for both photographs, 1 for p2 and 2 for p1. The other
  // file's number stays empty because its type was not touched.
  m_collection.Exec_MoveAttachment("p2", -1);
  EXPECT_EQ(first.Qry_Property(kAttachColl::kPropOrder), "2");
  EXPECT_EQ(second.Qry_Property(kAttachColl::kPropOrder), "1");
  EXPECT_EQ(other.Qry_Property(kAttachColl::kPropOrder), "");
}

TEST_F(AttachCollTest, AMovedAttachmentTakesTheTypeOfTheLastWithItsGuid)
{
  Attach("o1", kOther);
  // The guid occurs twice with different types. The later entry decides, so the move reorders the
  // other files and puts x before o1.
  Attach("x", kPhoto);
  Attach("x", kOther);
  m_collection.Exec_MoveAttachment("x", kWrkBkColl::kMoveToFront);
  EXPECT_EQ(Sorted(kOther), (Strings{"x", "o1"}));
}

TEST_F(AttachCollTest, SettingTheOrderPutsGuidsNotGivenLast)
{
  kWrkBk& first = Attach("p1", kPhoto);
  kWrkBk& second = Attach("p2", kPhoto);
  m_collection.Exec_SetOrder(kPhoto, {"p2"});
  // A guid missing from the given order gets a large number, which sorts it behind those that were
  // listed.
  EXPECT_EQ(first.Qry_Property(kAttachColl::kPropOrder), "999999");
  EXPECT_EQ(second.Qry_Property(kAttachColl::kPropOrder), "1");
}

TEST_F(AttachCollTest, PhotographLabelsArePositionsWithTheFileName)
{
  // Four photographs ahead of it make e the fifth, hence "5". The label adds the last part of the
  // path when asked; f has no file and gets just its number, and an unknown guid gets an empty
  // label.
  for (const char* guid : {"a", "b", "c", "d"})
    Attach(guid, kPhoto);
  Attach("e", kPhoto).SetProperty(kPropFile, "/home/user/pictures/name.jpg");
  Attach("f", kPhoto);
  EXPECT_EQ(m_collection.Qry_ExhibitLabel("e", true), "5 - name.jpg");
  EXPECT_EQ(m_collection.Qry_ExhibitLabel("e", false), "5");
  EXPECT_EQ(m_collection.Qry_ExhibitLabel("f", true), "6");
  EXPECT_EQ(m_collection.Qry_ExhibitLabel("none", true), "");
}

TEST_F(AttachCollTest, DetachingNamesTheNeighbour)
{
  Attach("only", kPhoto);
  std::string neighbour = "stale";
  // Removing the sole attachment leaves no neighbour, so the old text must be cleared.
  EXPECT_EQ(m_collection.Exec_DeleteByProperty(kPropGuid, "only", neighbour), 1);
  EXPECT_EQ(neighbour, "");
  EXPECT_EQ(m_collection.Exec_DetachByProperty(kPropGuid, "only", neighbour), nullptr);
  EXPECT_EQ(neighbour, "");

  for (const char* guid : {"a", "b", "c"})
    Attach(guid, kPhoto);
  // The neighbour is the one a caller could select next: for the last entry it is the one before,
  // and for the first entry, below, the one after. Both times that is b.
  const std::unique_ptr<kWrkBk> last = m_collection.Exec_DetachByProperty(kPropGuid, "c", neighbour);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Qry_Property(kPropGuid), "c");
  EXPECT_EQ(neighbour, "b");
  EXPECT_NE(m_collection.Exec_DetachByProperty(kPropGuid, "a", neighbour), nullptr);
  EXPECT_EQ(neighbour, "b");
  EXPECT_EQ(m_collection.Exec_DeleteByProperty(kPropName, "missing", neighbour), 0);
  // A removal that finds nothing leaves the neighbour as it was.
  EXPECT_EQ(neighbour, "b");
  EXPECT_EQ(m_collection.Qry_Count(), 1);
}

TEST_F(AttachCollTest, TheDocumentsViewCountsHeadAndTailInsertionsAndRemovals)
{
  IAttachColl& document = m_collection;
  document.InsertTail(std::make_unique<kWrkBk>());
  document.InsertHead(std::make_unique<kWrkBk>());
  // Inserting at 1 puts the workbook between the two already there, which is why GetAt(1) finds it
  // below.
  document.InsertAt(1, std::make_unique<kWrkBk>());
  // A layer is not a workbook, so it is refused: both the count and the change counter stay at 3.
  document.InsertTail(std::make_unique<kLayer>("not a workbook"));
  EXPECT_EQ(document.GetCount(), 3);
  EXPECT_EQ(document.GetChangeCounter(), 3);
  IWorkbook* middle = document.GetAt(1);
  middle->SetProperty(kPropName, "Middle");
  EXPECT_EQ(document.Qry_ByProperty(kPropName, "middle"), nullptr);
  EXPECT_EQ(document.Qry_ByProperty(kPropName, "Middle"), middle);
  EXPECT_NE(document.Remove(middle), nullptr);
  // The workbook is no longer in the list, so this finds nothing and must not count as a change;
  // the counter goes from 3 to 4 for the first removal alone.
  EXPECT_EQ(document.Remove(middle), nullptr);
  EXPECT_EQ(document.GetChangeCounter(), 4);
  EXPECT_EQ(document.GetAt(2), nullptr);
  EXPECT_EQ(document.AsAttachColl(), &m_collection);
}

TEST_F(AttachCollTest, StoresSchemaFourAndReadsItBack)
{
  Attach("p1", kPhoto, "2");
  Attach("o1", kOther).Exec_AppendDrawing(Diagram("content"));
  // The transient workbook is not part of what is stored. It is filled here so that its content
  // would show up after loading if it were written.
  m_collection.Qry_TransientWorkbook().Exec_AppendDrawing(Diagram("thumblist"));
  const Bytes bytes = Store([this](CArchive& ar) { m_collection.Serialize(ar); });
  ASSERT_GT(bytes.size(), 3u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 3), (Bytes{0x04, 0x02, 0x00}));

  kAttachColl read;
  // Content from before loading must go as well, so the count of 0 below covers both old and
  // stored drawings.
  read.Qry_TransientWorkbook().Exec_AppendDrawing(Diagram("old"));
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }), 0u);
  EXPECT_EQ(read.Qry_TransientWorkbook().Qry_DrawingCount(), 0);
  // Storing the loaded collection again must give the same bytes, which compares the whole content
  // without checking each property.
  EXPECT_EQ(Store([&](CArchive& ar) { read.Serialize(ar); }), bytes);
}

struct OldSchemaCase {
  const char* name;
  BYTE schema;
  // The type the first attachment is expected to have after loading, as property text.
  std::string type;
};

class OldSchemaTest : public AttachCollTest, public ::testing::WithParamInterface<OldSchemaCase> {};

TEST_P(OldSchemaTest, OldSchemasTakeTheTypeOfTheFirstDrawing)
{
  // The type is set on the first drawing and not on the workbook. A second drawing without it
  // shows that the first one decides.
  auto workbook = std::make_unique<kWrkBk>();
  std::unique_ptr<kDrawing> image = Diagram("image");
  image->SetPropertyInt(kPropSceneType, kPhoto);
  workbook->Exec_AppendDrawing(std::move(image));
  workbook->Exec_AppendDrawing(Diagram("second"));
  m_collection.AddTail(std::move(workbook));
  // A workbook without drawings has nothing to take a type from and must load with an empty one.
  m_collection.AddTail(std::make_unique<kWrkBk>());
  Bytes bytes = Store([this](CArchive& ar) { m_collection.Serialize(ar); });
  // The first byte holds the schema, so changing it makes the same content load as older data.
  // With 3 the type 10 is taken from the drawing; with 4 the workbook's own empty type stays.
  bytes[0] = GetParam().schema;

  kAttachColl read;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }), 0u);
  kWrkBk* first = nullptr;
  kWrkBk* empty = nullptr;
  ASSERT_EQ(read.Qry_At(0, first), 1);
  ASSERT_EQ(read.Qry_At(1, empty), 1);
  EXPECT_EQ(first->Qry_Property(kPropSceneType), GetParam().type);
  EXPECT_EQ(empty->Qry_Property(kPropSceneType), "");
}

INSTANTIATE_TEST_SUITE_P(Schemas, OldSchemaTest,
                         ::testing::Values(OldSchemaCase{"Three", 3, "10"}, OldSchemaCase{"Four", 4, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

class ExhibitLabelTest : public GlobalsFixture {
protected:
  void Load(const std::string& strings)
  {
    // The language and the profile that selects it must exist before LoadAsCurrent reads them.
    m_install.AddLanguage("EN", strings);
    m_install.WriteProfile("[User]\r\nLanguage=EN\r\n");
    LoadAsCurrent();
    // Eight attachments with three keys fill two rounds and start a third.
    for (int i = 0; i < 8; ++i) {
      auto workbook = std::make_unique<kWrkBk>();
      workbook->SetProperty(kPropGuid, "g" + std::to_string(i));
      workbook->SetPropertyInt(kPropSceneType, kOther);
      m_collection.AddTail(std::move(workbook));
    }
  }
  Strings Labels() const
  {
    Strings labels;
    for (int i = 0; i < 8; ++i)
      labels.push_back(m_collection.Qry_ExhibitLabel("g" + std::to_string(i), true));
    return labels;
  }

  kAttachColl m_collection;
};

TEST_F(ExhibitLabelTest, LabelsRepeatTheKeysOncePerRound)
{
  Load("[ExhibitLabel]\r\nCount=3\r\n1=A\r\n2=B\r\n3=C\r\n");
  // The label at index i uses key i mod 3, repeated i / 3 + 1 times. For i = 7 that is the second
  // key three times, "BBB".
  EXPECT_EQ(Labels(), (Strings{"A", "B", "C", "AA", "BB", "CC", "AAA", "BBB"}));
}

TEST_F(ExhibitLabelTest, WithoutTheSectionThereIsNoLabel)
{
  // The Count stands in another section, so it must not be picked up, and the eight labels come
  // back empty.
  Load("[Other]\r\nCount=3\r\n");
  EXPECT_EQ(Labels(), Strings(8, ""));
}

}  // namespace
}  // namespace attach_coll_test
