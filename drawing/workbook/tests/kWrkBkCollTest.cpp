/*
 * Checks the workbook collection both as an editable list and as archive bytes. The fixture starts
 * with an empty collection, Fill appends workbooks known only by their names, and NamesOf reads
 * the order back, so a test of a list operation comes down to comparing names. The archive tests
 * put byte literals beside what Serialize stores, or load hand-built bytes and look at what was
 * read, what was left over or which exception came out. A last test applies the same byte
 * comparison to an evidence link.
 */
#include "drawing/workbook/kWrkBkColl.h"

#include "afx/CArchiveException.h"
#include "afx/tests/ArchiveTestSupport.h"
#include "drawing/rows/kEvidLink.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"

#include <gtest/gtest.h>

namespace workbook_test {
namespace {
using Strings = std::vector<std::string>;

// The name goes into property 17, the one NamesOf reads back, so the two helpers must keep using
// the same number.
std::unique_ptr<kWrkBk> Workbook(const std::string& name)
{
  auto workbook = std::make_unique<kWrkBk>();
  workbook->SetProperty(17, name);
  return workbook;
}

// Goes through Qry_Count and Qry_At instead of the container, so an order check also covers access
// by index. The pointers stay the collection's; nothing here frees them.
Strings NamesOf(const kWrkBkColl& collection)
{
  Strings names;
  for (int i = 0; i < collection.Qry_Count(); ++i) {
    kWrkBk* workbook = nullptr;
    collection.Qry_At(i, workbook);
    names.push_back(workbook->Qry_Property(17));
  }
  return names;
}

class WorkbookCollectionTest : public ::testing::Test {
protected:
  void Fill(const Strings& names)
  {
    for (const std::string& name : names)
      m_collection.AddTail(Workbook(name));
  }
  Bytes Stored()
  {
    return Store([this](CArchive& ar) { m_collection.Serialize(ar); });
  }

  kWrkBkColl m_collection;
};

// The record of one workbook "a" without drawings, as the first object of an archive.
const Bytes kWorkbookA = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00},
                                 Text("kWrkBk"),
                                 {0x05, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x11, 0x00, 0x01, 'a'}});

TEST_F(WorkbookCollectionTest, StoresSchemaThreeAndReadsItBack)
{
  Fill({"a", "b"});
  kWrkBk* second = nullptr;
  m_collection.Qry_At(1, second);
  // The pointer leads to the collection's own workbook, so the drawing added here is part of what
  // Stored writes next.
  second->Exec_AppendDrawing(Diagram("scene"));
  const Bytes bytes = Stored();
  // Guards the iterator range below: with fewer bytes, begin() plus the length would run past the
  // end.
  ASSERT_GT(bytes.size(), 3 + kWorkbookA.size());
  // The three bytes in front are the schema 3 and the count as a little-endian WORD, 02 00 for two
  // workbooks. The second record is covered by reading it back.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 3 + static_cast<std::ptrdiff_t>(kWorkbookA.size())),
            Concat({{0x03, 0x02, 0x00}, kWorkbookA}));

  kWrkBkColl read;
  // Loading must replace the content. If it appended, the names would come out as old, a, b.
  read.AddTail(Workbook("old"));
  // Load returns how many bytes were left unread; 0 means the reader stopped exactly at the end.
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }), 0u);
  EXPECT_EQ(NamesOf(read), (Strings{"a", "b"}));
  kWrkBk* readSecond = nullptr;
  read.Qry_At(1, readSecond);
  EXPECT_EQ(Names(*readSecond), Strings{"scene"});
  // Storing the loaded copy again catches a value lost in reading that neither list of names would
  // show.
  EXPECT_EQ(Store([&](CArchive& ar) { read.Serialize(ar); }), bytes);
}

// The tail follows the last workbook record, and left is how many of its bytes the reader must not
// touch.
struct OldLinksCase {
  const char* name;
  BYTE schema;
  Bytes tail;
  std::size_t left;
};

class OldLinksTest : public WorkbookCollectionTest, public ::testing::WithParamInterface<OldLinksCase> {};

TEST_P(OldLinksTest, SchemaTwoSkipsItsOldValues)
{
  const Bytes bytes = Concat({{GetParam().schema, 0x01, 0x00}, kWorkbookA, GetParam().tail});
  EXPECT_EQ(Load(bytes, [this](CArchive& ar) { m_collection.Serialize(ar); }), GetParam().left);
  EXPECT_EQ(NamesOf(m_collection), Strings{"a"});
}

// Under schema 2 a WORD count follows the workbooks, then that many four-byte values to skip: 03
// 00 takes 12 more bytes with it, so nothing is left. Schemas 1 and 3 end after the workbooks, so
// the two tail bytes stay unread.
INSTANTIATE_TEST_SUITE_P(
    Schemas, OldLinksTest,
    ::testing::Values(OldLinksCase{"TwoWithoutValues", 2, {0x00, 0x00}, 0},
                      OldLinksCase{"TwoWithThreeValues", 2, {0x03, 0x00, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}, 0},
                      OldLinksCase{"ThreeReadsNothingMore", 3, {0x00, 0x00}, 2},
                      OldLinksCase{"OneReadsNothingMore", 1, {0x00, 0x00}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkbookCollectionTest, CountsBeyondTheBytesFail)
{
  // A WORD of FF FF announces a DWORD count, here 70 11 01 00, which is 70000. One byte is left
  // for all those workbooks, so reading must end in the archive's own exception.
  const Bytes workbooks = {0x03, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00, 0x00};
  EXPECT_EQ(CauseOf([&] { Load(workbooks, [this](CArchive& ar) { m_collection.Serialize(ar); }); }),
            CArchiveException::endOfFile);
  // Schema 2 with no workbooks, then 70000 old values with only two bytes behind the count, less
  // than a single value needs.
  const Bytes values = Concat({{0x02, 0x00, 0x00}, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00, 0x00, 0x00}});
  EXPECT_EQ(CauseOf([&] { Load(values, [this](CArchive& ar) { m_collection.Serialize(ar); }); }),
            CArchiveException::endOfFile);
}

TEST_F(WorkbookCollectionTest, ACollectionReadInPartIsEmptied)
{
  // Two workbooks are announced. The first is complete; the second has its class tag, 01 80, which
  // refers back to the class already read, and then a single byte.
  const Bytes bytes = Concat({{0x03, 0x02, 0x00}, kWorkbookA, {0x01, 0x80, 0x05}});
  EXPECT_EQ(CauseOf([&] { Load(bytes, [this](CArchive& ar) { m_collection.Serialize(ar); }); }),
            CArchiveException::endOfFile);
  // The complete first workbook must go as well, so that a caller catching the exception doesn't
  // take half a list for the whole.
  EXPECT_EQ(m_collection.Qry_Count(), 0);
}

TEST_F(WorkbookCollectionTest, InsertionClampsToTheEnds)
{
  Fill({"b", "c"});
  // From b, c the steps give: -5 puts front first; 3 equals the count and appends end; 70 is cut
  // back to the end; 2 puts middle before c.
  m_collection.InsertAt(Workbook("front"), -5);
  m_collection.InsertAt(Workbook("end"), 3);
  m_collection.InsertAt(Workbook("far end"), 70);
  m_collection.InsertAt(Workbook("middle"), 2);
  m_collection.AddHead(Workbook("head"));
  // A null workbook must be ignored. Had it gone in, NamesOf would dereference it.
  m_collection.InsertAt(nullptr, 0);
  EXPECT_EQ(NamesOf(m_collection), (Strings{"head", "front", "b", "middle", "c", "end", "far end"}));
}

// The result tells whether the request was valid, not whether something moved: the first entry
// moved earlier gives 1 with the order unchanged.
struct MoveEntryCase {
  const char* name;
  int index;
  int how;
  int result;
  std::vector<std::string> order;
};

class MoveEntryTest : public WorkbookCollectionTest, public ::testing::WithParamInterface<MoveEntryCase> {};

TEST_P(MoveEntryTest, MovesOrChangesNothing)
{
  Fill({"a", "b", "c"});
  EXPECT_EQ(m_collection.MoveEntry(GetParam().index, GetParam().how), GetParam().result);
  EXPECT_EQ(NamesOf(m_collection), GetParam().order);
}

// A how of 1 or -1 moves by one place, and 32767 or -32767 goes to the end or the front. A how of
// 7, or index 3 in a list of three, is refused with 0.
INSTANTIATE_TEST_SUITE_P(Moves, MoveEntryTest,
                         ::testing::Values(MoveEntryCase{"Later", 0, 1, 1, {"b", "a", "c"}},
                                           MoveEntryCase{"Earlier", 2, -1, 1, {"a", "c", "b"}},
                                           MoveEntryCase{"TheFirstEarlierStaysFirst", 0, -1, 1, {"a", "b", "c"}},
                                           MoveEntryCase{"TheLastLaterStaysLast", 2, 1, 1, {"a", "b", "c"}},
                                           MoveEntryCase{"ToTheEnd", 0, 32767, 1, {"b", "c", "a"}},
                                           MoveEntryCase{"ToTheFront", 2, -32767, 1, {"c", "a", "b"}},
                                           MoveEntryCase{"AnotherValue", 1, 7, 0, {"a", "b", "c"}},
                                           MoveEntryCase{"AnIndexOutside", 3, 1, 0, {"a", "b", "c"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkbookCollectionTest, AccessOutsideTheListGivesNothing)
{
  // The pointer starts out non-null so that the failed query can be seen to clear it. The second
  // variable keeps the object, which would otherwise leak once the pointer is overwritten.
  kWrkBk* workbook = Workbook("stale").release();
  std::unique_ptr<kWrkBk> owned(workbook);
  EXPECT_EQ(m_collection.Qry_First(workbook), 0);
  EXPECT_EQ(workbook, nullptr);
  EXPECT_EQ(m_collection.Qry_Last(workbook), 0);
  EXPECT_EQ(m_collection.Qry_At(0, workbook), 0);
  EXPECT_EQ(m_collection.DetachAt(0), nullptr);

  Fill({"a", "b"});
  EXPECT_EQ(m_collection.Qry_Last(workbook), 1);
  EXPECT_EQ(workbook->Qry_Property(17), "b");
  EXPECT_EQ(m_collection.Qry_At(-1, workbook), 0);
  EXPECT_EQ(m_collection.DetachAt(2), nullptr);
  // Detaching index 0 moves b up, so the query below finds it as the first entry.
  EXPECT_EQ(m_collection.DetachAt(0)->Qry_Property(17), "a");
  EXPECT_EQ(m_collection.Qry_First(workbook), 1);
  EXPECT_EQ(workbook->Qry_Property(17), "b");
}

TEST_F(WorkbookCollectionTest, MovingAllHandsTheWorkbooksOver)
{
  Fill({"a", "b"});
  kWrkBkColl other;
  other.AddTail(Workbook("there"));
  // The moved workbooks go behind those the target already holds and keep their order.
  m_collection.MoveAllTo(other);
  EXPECT_EQ(m_collection.Qry_Count(), 0);
  EXPECT_EQ(NamesOf(other), (Strings{"there", "a", "b"}));
  other.RemoveAll();
  EXPECT_EQ(other.Qry_Count(), 0);
}

TEST_F(WorkbookCollectionTest, TheGlobalMemoryPairRoundTrips)
{
  Fill({"a", "b"});
  const GlobalBlock block = m_collection.SaveToGlobalMem();
  kWrkBkColl read;
  read.AddTail(Workbook("old"));
  // Tried while the list still holds an entry, because only then would a wrong clearing show. The
  // filled block afterwards does replace that entry.
  read.LoadFromGlobalMem(GlobalBlock());
  EXPECT_EQ(NamesOf(read), Strings{"old"}) << "a null block reads nothing";
  read.LoadFromGlobalMem(block);
  EXPECT_EQ(NamesOf(read), (Strings{"a", "b"}));
}

TEST(EvidLinkTest, StoresTextAndPathAfterItsSchema)
{
  kEvidLink link("link", kShapePath(1, 2, 3, 0));
  const Bytes bytes = Store([&](CArchive& ar) { link.Serialize(ar); });
  // The text is a length byte, 4, and its letters. The path numbers 1, 2, 3 and 0 close the record
  // as little-endian values of four bytes, 16 in all.
  EXPECT_EQ(bytes, (Bytes{0x01, 0x04, 'l', 'i', 'n', 'k', 0x01, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
  kEvidLink read;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }), 0u);
  EXPECT_EQ(read.Qry_Text(), "link");
  EXPECT_EQ(read.Qry_Path(), kShapePath(1, 2, 3, 0));
  EXPECT_EQ(kEvidLink().Qry_Path(), kShapePath());
}
}  // namespace
}  // namespace workbook_test
