/*
 * Checks the stored form of kLnWrap and lnTerm in both directions: expected records are assembled
 * by hand, compared with the bytes the objects write, and fed back through Load. WriteObject and
 * ReadOwned work with a class record in front of the object, while a direct Serialize call handles
 * the bare contents. Load returns the number of bytes left unread, so 0 means the record was
 * consumed to its end. Damaged records must end in a CArchiveException, whose cause CauseOf hands
 * back for comparison.
 */
#include "afx/CArchiveException.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/lines/tests/LineFixtures.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lnwrap_archive_test {
using namespace line_fixtures;

// WriteObject puts the class record in front of the contents, which is what lets ReadOwned create
// the object again from these bytes alone.
Bytes StoredObject(kLnWrap& line)
{
  return Store([&](CArchive& ar) { ar.WriteObject(&line); });
}

// A direct Serialize call writes no class record, so the result starts with the terminator's own
// leading byte 1.
Bytes StoredTerminator(lnTerm& terminator)
{
  return Store([&](CArchive& ar) { terminator.Serialize(ar); });
}

// The line's own record of a (0, 0)-(1000, 0) line: schema, then what follows the Flags item.
Bytes LongLineRecord(BYTE schema, const Bytes& flagsItem, const Bytes& tail)
{
  // There is no class record for kLnWrap here, so the result must be loaded with Serialize on an
  // existing line. The inner olLn does carry one, because it is stored as an object of its own.
  return Concat({Bytes{schema}, flagsItem, PlainShapePart(), ClassRecord("olLn", 1), LineFields(0, 0, 1000, 0), tail});
}

struct StoreCase {
  const char* name;
  DWORD flags;
  BYTE style;
  std::int32_t width;
  Bytes expected;
};

TEST(kLnWrapArchiveTest, StoresTheRecordByteForByteAndReloadsIt)
{
  // Read in order: text position 1, dimension flag 0, then the terminator record, which is a
  // leading 1 and a presence byte 0 with nothing after it.
  const Bytes defaultTail{1, 0, 1, 0};
  // After schema 5 comes the Flags item. Zero flags take the single byte 0; other flags take a 1
  // and four bytes, lowest first, so 0x10 becomes 1, 0x10, 0, 0, 0.
  const std::vector<StoreCase> cases = {
      {"default line", 0, 0, 0,
       Concat({ClassRecord("kLnWrap", 1), Bytes{5, 0}, PlainShapePart(), ClassRecord("olLn", 1), LineFields(0, 0, 0, 0),
               defaultTail})},
      {"Flags 0x10", 0x10, 0, 0,
       Concat({ClassRecord("kLnWrap", 1), Bytes{5, 1, 0x10, 0, 0, 0}, PlainShapePart(), ClassRecord("olLn", 1),
               LineFields(0, 0, 0, 0), defaultTail})},
      {"terminator style 1, size 60", 0, 1, 60,
       Concat({ClassRecord("kLnWrap", 1), Bytes{5, 0}, PlainShapePart(), ClassRecord("olLn", 1),
               LineFields(0, 0, 1000, 0), Bytes{1, 0, 1, 1, 1}, Int32(60), Double(0.0), Int32(0)})},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A terminator is never larger than its line.
    kLnWrap line(std::make_unique<olLn>(SPoint(0, 0), SPoint(c.style != 0 ? 1000 : 0, 0)));
    line.SetFlag(kLnWrap::kFlagSet, c.flags, true);
    line.Qry_Terminator().Style = c.style;
    line.Qry_Terminator().WidthLu = c.width;
    const Bytes bytes = StoredObject(line);
    EXPECT_EQ(bytes, c.expected);

    std::unique_ptr<CObject> read;
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read = ReadOwned<kLnWrap>(ar); }), 0u);
    auto* loaded = dynamic_cast<kLnWrap*>(read.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Qry_LineFlags(), c.flags);
    EXPECT_EQ(loaded->Qry_TextPosition(), 1);
    EXPECT_EQ(loaded->Qry_DimensionFlag(), 0);
    ASSERT_NE(dynamic_cast<const olLn*>(loaded->Qry_Line()), nullptr) << "the inner figure, not a wrapper";
    // Storing the loaded line again catches fields that the getters above do not look at.
    EXPECT_EQ(StoredObject(*loaded), bytes);
  }
}

TEST(kLnWrapArchiveTest, TheTerminatorRecordStoresItsFourValuesWithoutPadding)
{
  lnTerm terminator;
  terminator.Style = 3;
  // Four different bytes make a swapped byte order visible: the value must be stored as 04 03 02
  // 01. The negative request below does the same for the sign.
  terminator.WidthLu = 0x01020304;
  terminator.LineWidthMultiplier = 2.5;
  terminator.WidthUserRequestLu = -2;
  EXPECT_EQ(StoredTerminator(terminator), Concat({Bytes{1, 1, 3}, Int32(0x01020304), Double(2.5), Int32(-2)}));

  lnTerm sizeOnly;
  sizeOnly.WidthLu = 7;
  // Leading byte, presence and style take 3 bytes, the size 4, the multiplier 8 and the requested
  // width 4, which makes 19. An absent terminator would take 2.
  EXPECT_EQ(StoredTerminator(sizeOnly).size(), 19u) << "a size without a kind is present too";
}

TEST(kLnWrapArchiveTest, ATerminatorPresenceByteOtherThanOneLoadsTheZeroTerminatorAndReadsNothingMore)
{
  // Presence is tested for equality with 1, not for being nonzero, so 2 must behave like 0.
  for (const BYTE present : {BYTE{0}, BYTE{2}}) {
    lnTerm terminator;
    terminator.Style = 2;
    terminator.WidthLu = 50;
    terminator.LineWidthMultiplier = 3.0;
    terminator.WidthUserRequestLu = 9;
    // Two of the five bytes are consumed, the leading 1 and the presence byte, which leaves 3. The
    // values set above must still be cleared, or a reused terminator would keep its old arrow.
    EXPECT_EQ(Load(Bytes{1, present, 1, 2, 3}, [&](CArchive& ar) { terminator.Serialize(ar); }), 3u);
    EXPECT_EQ(terminator.Style, 0);
    EXPECT_EQ(terminator.WidthLu, 0);
    EXPECT_EQ(terminator.LineWidthMultiplier, 0.0);
    EXPECT_EQ(terminator.WidthUserRequestLu, 0);
  }
}

// The record is the bare contents of a line; the other fields are what the line must report after
// loading it.
struct OldSchemaCase {
  const char* name;
  Bytes record;
  DWORD flags;
  BYTE textPosition;
  BYTE dimensionFlag;
  BYTE style;
  std::int32_t width;
};

TEST(kLnWrapArchiveTest, OlderSchemasLoad)
{
  // The tail shrinks with the schema. Schema 4 has text position, dimension flag, style and a
  // 32-bit size, so {3, 1, 1} and 120 give position 3, flag 1, style 1, size 120. Schemas 3 and 2
  // end after the two text bytes, and schema 1 has none, which gives position 1 and flag 0.
  const std::vector<OldSchemaCase> cases = {
      {"schema 4 with a terminator of size 120", LongLineRecord(4, {1, 0x10, 0, 0, 0}, Concat({{3, 1, 1}, Int32(120)})),
       0x10, 3, 1, 1, 120},
      {"schema 4 without a terminator ignores the size", LongLineRecord(4, {0}, Concat({{2, 0, 0}, Int32(120)})), 0, 2,
       0, 0, 0},
      {"schema 3 has Flags, no terminator", LongLineRecord(3, {1, 8, 0, 0, 0}, {4, 1}), 8, 4, 1, 0, 0},
      {"schema 2 has no Flags item", LongLineRecord(2, {}, {5, 1}), 0, 5, 1, 0, 0},
      {"schema 1 has no text bytes", LongLineRecord(1, {}, {}), 0, 1, 0, 0, 0},
  };
  for (const OldSchemaCase& c : cases) {
    SCOPED_TRACE(c.name);
    kLnWrap line;
    // The line starts with values that differ from the expected ones, so a field the old record
    // lacks must be reset by the load and cannot pass by keeping its default.
    line.SetFlag(kLnWrap::kFlagSet, 0xFF, true);
    line.SetTextPosition(0);
    line.Qry_Terminator().Style = 3;
    line.Qry_Terminator().WidthLu = 44;
    EXPECT_EQ(Load(c.record, [&](CArchive& ar) { line.Serialize(ar); }), 0u);
    EXPECT_EQ(line.Qry_LineFlags(), c.flags);
    EXPECT_EQ(line.Qry_TextPosition(), c.textPosition);
    EXPECT_EQ(line.Qry_DimensionFlag(), c.dimensionFlag);
    EXPECT_EQ(line.Qry_Terminator().Style, c.style);
    EXPECT_EQ(line.Qry_Terminator().WidthLu, c.width);
    EXPECT_EQ(line.Qry_Terminator().LineWidthMultiplier, 0.0);
    EXPECT_EQ(line.Qry_Terminator().WidthUserRequestLu, 0);
    EXPECT_EQ(line.Qry_End(), SPoint(1000, 0));
  }
}

TEST(kLnWrapArchiveTest, LoadingBuildsTheTerminators)
{
  kLnWrap source(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  // The figures are not part of the record. They have to be rebuilt from the flags, style and
  // size, one for each flagged end, hence 2 below.
  source.SetFlag(1, kLnWrap::kStartTerminator | kLnWrap::kEndTerminator, true);
  source.Qry_Terminator().Style = 1;
  source.Qry_Terminator().WidthLu = 60;
  const Bytes bytes = StoredObject(source);
  std::unique_ptr<kLnWrap> loaded;
  Load(bytes, [&](CArchive& ar) { loaded = ReadOwned<kLnWrap>(ar); });
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Qry_Terminator().Qry_Figures().size(), 2u);
}

TEST(kLnWrapArchiveTest, AClosedFigureWhereTheLineIsExpectedIsRefused)
{
  cfRect box(SPoint(0, 0), 10, 10, 0.0);
  const Bytes boxRecord = Store([&](CArchive& ar) { ar.WriteObject(&box); });
  // Apart from the class of the figure, the record is well formed, so badClass can come from
  // nothing but the box standing where an outline figure belongs.
  const Bytes record = Concat({Bytes{5, 0}, PlainShapePart(), boxRecord, Bytes{1, 0, 1, 0}});
  kLnWrap line;
  EXPECT_EQ(CauseOf([&] { Load(record, [&](CArchive& ar) { line.Serialize(ar); }); }), CArchiveException::badClass);

  // Cut short inside the closed figure's record: an archive exception, nothing leaked.
  for (std::size_t cut = 2; cut < record.size(); cut += 3) {
    const Bytes truncated(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(cut));
    kLnWrap other;
    // The cause depends on where the cut falls, so the check asks for some cause other than none.
    EXPECT_NE(CauseOf([&] { Load(truncated, [&](CArchive& ar) { other.Serialize(ar); }); }), CArchiveException::none)
        << "cut at " << cut;
  }
}

TEST(kLnWrapArchiveTest, AFigureReferredToTwiceIsNotOwnedTwice)
{
  kLnWrap first(std::make_unique<olLn>(SPoint(0, 0), SPoint(10, 0)));
  const Bytes firstObject = StoredObject(first);
  // Map entries: 1 the class kLnWrap, 2 the first line, 3 the class olLn, 4 the first line's figure.
  // The second line names its class by index and its figure by the first line's figure.
  const Bytes secondObject =
      Concat({Bytes{0x01, 0x80}, Bytes{5, 0}, PlainShapePart(), Bytes{0x04, 0x00}, {1, 0, 1, 0}});
  // Both objects must be read from one archive, since the indices in the second refer to the map
  // that reading the first has filled. The bytes 01 80 form 0x8001, the class bit plus entry 1,
  // and 04 00 is entry 4.
  const Bytes crafted = Concat({firstObject, secondObject});
  std::unique_ptr<kLnWrap> one;
  std::unique_ptr<kLnWrap> two;
  EXPECT_EQ(CauseOf([&] {
              Load(crafted, [&](CArchive& ar) {
                one = ReadOwned<kLnWrap>(ar);
                two = ReadOwned<kLnWrap>(ar);
              });
            }),
            CArchiveException::badIndex);
  ASSERT_NE(one, nullptr);
  // The exception leaves before the assignment, so the second pointer stays null while the first
  // line keeps its figure.
  EXPECT_EQ(two, nullptr);
  EXPECT_EQ(one->Qry_End(), SPoint(10, 0));
}

TEST(kLnWrapArchiveTest, TheContentsFormCarriesTheFigureAndRebuildsTheTerminators)
{
  kLnWrap line(SPoint(0, 0), SPoint(1000, 0), true, SPoint(500, -500));
  line.SetFlag(1, kLnWrap::kEndTerminator, true);
  line.Qry_Terminator().Style = 1;
  line.Qry_Terminator().WidthLu = 60;
  const GlobalBlock snapshot = line.SaveToGlobalMem();
  // A figure of another class is put in between, so the olArc found afterwards must come from the
  // snapshot.
  line.SetFigure(std::make_unique<olLn>(SPoint(5, 5), SPoint(900, 900)));
  line.LoadFromGlobalMem(snapshot);
  EXPECT_NE(dynamic_cast<const olArc*>(line.Qry_Line()), nullptr);
  EXPECT_EQ(line.Qry_End(), SPoint(1000, 0));
  EXPECT_EQ(line.Qry_Terminator().WidthLu, 60);
  EXPECT_EQ(line.Qry_Terminator().Qry_Figures().size(), 1u);
}
}  // namespace lnwrap_archive_test
