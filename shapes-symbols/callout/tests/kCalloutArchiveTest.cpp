/*
 * Pins the bytes a callout is stored as and what loading makes of current, older, shortened and
 * unknown content. Most tests build a callout, turn it into bytes with StoredObject and read them
 * back through ReadObject or the global memory reader; some edit the bytes in between to imitate
 * an older record. Those edits count from both ends, so they depend on the class record standing
 * first and on the sub-version byte, the box style and the arrowhead closing the record in this
 * order.
 */
#include "afx/CArchiveException.h"
#include "afx/tests/ArchiveTestSupport.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/callout/kCallout.h"
#include "shapes/blocks/ShapeGlobalMem.h"
#include "shapes/shape/kShape.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace callout_archive_test {

// A callout with a note, a turned text, box style 3 and a notched arrowhead of 40.
std::unique_ptr<kCallout> NoteCallout()
{
  auto callout = std::make_unique<kCallout>(olLn(SPoint(10, 20), SPoint(500, 300)));
  callout->Qry_Style().SetProfile(4);
  callout->SetProperty(17, "note 1");
  callout->SetTextAngle(0.75);
  callout->SetBoxStyle(kCallout::kBorderlessBox);
  callout->Qry_Arrow().Style = lnTerm::kNotchedArrow;
  callout->Qry_Arrow().WidthLu = 40;
  return callout;
}

// WriteObject puts the class record in front of the callout's own data, which is why the tests
// find the schema word at bytes 2 and 3.
Bytes StoredObject(kCallout& callout)
{
  return Store([&](CArchive& ar) { ar.WriteObject(&callout); });
}

// The result is typed as the base, so each test casts it to learn whether a callout came back; an
// archive exception passes through to the caller.
std::unique_ptr<kShape> ReadObject(const Bytes& bytes)
{
  std::unique_ptr<kShape> shape;
  Load(bytes, [&](CArchive& ar) { shape = ReadOwned<kShape>(ar); });
  return shape;
}

// The object record written now turned into the form of a sub-version 1 record: class schema 1,
// no sub-version byte and no arrowhead record (its two bytes of the zero terminator).
Bytes AsSubVersionOne(Bytes record, bool keepSubVersionByte)
{
  // The class record: tag FF FF, then the schema word.
  record[2] = 1;
  record[3] = 0;
  // This fits only a callout without an arrowhead, whose arrowhead record is the two-byte
  // terminator alone; with an arrowhead the cut would fall inside its data.
  record.resize(record.size() - 2);
  // The record now ends in the sub-version byte and the two bytes of the box style, so the byte to
  // drop is the third from the end.
  if (!keepSubVersionByte)
    record.erase(record.end() - 3);
  return record;
}

TEST(kCalloutArchiveTest, SubVersionTwoRoundTripsByteForByte)
{
  const std::unique_ptr<kCallout> callout = NoteCallout();
  EXPECT_EQ(SerialClassMismatches(), std::vector<std::string>{}) << "registered as the class table lists it";
  const Bytes bytes = StoredObject(*callout);
  ASSERT_EQ(bytes[2], 2) << "class schema 2";
  const std::unique_ptr<kShape> read = ReadObject(bytes);
  auto* loaded = dynamic_cast<kCallout*>(read.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Qry_Leader().Qry_Start(), SPoint(10, 20));
  EXPECT_EQ(loaded->Qry_Leader().Qry_End(), SPoint(500, 300));
  EXPECT_DOUBLE_EQ(loaded->Qry_TextAngle(), 0.75);
  EXPECT_EQ(loaded->Qry_BoxStyle(), kCallout::kBorderlessBox);
  EXPECT_EQ(loaded->Qry_Arrow().Style, lnTerm::kNotchedArrow);
  EXPECT_EQ(loaded->Qry_Arrow().WidthLu, 40);
  EXPECT_TRUE(loaded->Qry_IsStale());
  // Storing the loaded callout again also covers what the checks above leave out, such as the note
  // and the line width.
  EXPECT_EQ(StoredObject(*loaded), bytes);
}

struct OldArrowCase {
  const char* name;
  std::string property;
  WORD lineWidth;
  BYTE kind;
  std::int32_t size;
};

TEST(kCalloutArchiveTest, ASubVersionOneRecordConvertsItsOldArrowProperty)
{
  // The sizes agree with eight times the half width in whole numbers: width 3 gives 3 / 2 = 1 and
  // so 8, width 6 gives 3 and so 24.
  const std::vector<OldArrowCase> cases = {
      {"\"1\" with width 2: a long arrow of 8", "1", 2, 1, 8},
      {"\"1\" with width 3: 8 as well", "1", 3, 1, 8},
      {"\" 1x\" reads as 1", " 1x", 6, 1, 24},
      {"\"0\": no arrow", "0", 2, 0, 0},
      {"no digits: no arrow", "yes", 2, 0, 0},
  };
  for (const OldArrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    kCallout callout(olLn(SPoint(0, 0), SPoint(300, 0)));
    callout.Qry_Style().SetProfile(c.lineWidth);
    callout.SetProperty(kCallout::kOldArrowProperty, c.property);
    // The box style follows the erased sub-version byte, so reading it back correctly shows that
    // the shortened record is still read in step.
    callout.SetBoxStyle(kCallout::kUnderlinedText);
    const std::unique_ptr<kShape> read = ReadObject(AsSubVersionOne(StoredObject(callout), false));
    auto* loaded = dynamic_cast<kCallout*>(read.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Qry_Arrow().Style, c.kind);
    EXPECT_EQ(loaded->Qry_Arrow().WidthLu, c.size);
    EXPECT_EQ(loaded->Qry_Arrow().LineWidthMultiplier, 0.0);
    EXPECT_EQ(loaded->Qry_Property(kCallout::kOldArrowProperty), "") << "the old property is removed";
    EXPECT_EQ(loaded->Qry_BoxStyle(), kCallout::kUnderlinedText);
  }
}

TEST(kCalloutArchiveTest, ASchemaOneRecordFromAClipboardBlockCarriesTheSubVersionByte)
{
  const std::unique_ptr<kCallout> callout = NoteCallout();
  Bytes record = StoredObject(*callout);
  // Only the schema changes here: the sub-version byte and the arrowhead stay in the record,
  // unlike in AsSubVersionOne.
  record[2] = 1;
  const std::unique_ptr<kShape> read = ReadShapeFromGlobalMem(GlobalBlock(record));
  auto* loaded = dynamic_cast<kCallout*>(read.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Qry_Arrow().Style, lnTerm::kNotchedArrow) << "read as sub-version 2";
  EXPECT_EQ(loaded->Qry_Arrow().WidthLu, 40);
  EXPECT_EQ(loaded->Qry_BoxStyle(), kCallout::kBorderlessBox);

  // The same record from a file has no such byte: it is taken for the box style's first byte.
  const std::unique_ptr<kShape> fromFile = ReadObject(record);
  auto* misread = dynamic_cast<kCallout*>(fromFile.get());
  ASSERT_NE(misread, nullptr);
  // The sub-version byte 02 and the low byte 03 of the box style are read as one word, low byte
  // first, which gives 0x0302.
  EXPECT_EQ(misread->Qry_BoxStyle(), 0x0302);
  EXPECT_EQ(misread->Qry_Arrow().Style, lnTerm::kNone);
}

TEST(kCalloutArchiveTest, AnUnknownBoxStyleLoadsUnchanged)
{
  const std::unique_ptr<kCallout> callout = NoteCallout();
  // 5 is none of the styles the painting handles; loading must neither reject it nor replace it by
  // a known one.
  callout->SetBoxStyle(5);
  const std::unique_ptr<kShape> read = ReadObject(StoredObject(*callout));
  auto* loaded = dynamic_cast<kCallout*>(read.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Qry_BoxStyle(), 5);
}

TEST(kCalloutArchiveTest, ARecordCutShortFailsWithTheArchiveException)
{
  const std::unique_ptr<kCallout> callout = NoteCallout();
  Bytes bytes = StoredObject(*callout);
  bytes.resize(bytes.size() - 5);
  EXPECT_THROW(ReadObject(bytes), CArchiveException);
}

TEST(kCalloutArchiveTest, CopiesAndUndoSnapshotsKeepTheGeometry)
{
  const std::unique_ptr<kCallout> callout = NoteCallout();
  const std::unique_ptr<kShape> clone = callout->Clone();
  auto* copy = dynamic_cast<kCallout*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_Leader().Qry_End(), SPoint(500, 300));
  EXPECT_EQ(copy->Qry_Arrow().WidthLu, 40);
  EXPECT_EQ(copy->Qry_BoxStyle(), kCallout::kBorderlessBox);
  EXPECT_EQ(copy->Qry_Property(17), "note 1");
  EXPECT_EQ(copy->Qry_Style().Qry_RawProfile(), 4);

  // The snapshot is taken before the move and the turn, so loading it into the same object must
  // undo both.
  const GlobalBlock snapshot = callout->SaveToGlobalMem();
  callout->Exec_Offset(SPoint(100, 100));
  callout->SetTextAngle(2.0);
  callout->LoadFromGlobalMem(snapshot);
  EXPECT_EQ(callout->Qry_Leader().Qry_Start(), SPoint(10, 20));
  EXPECT_DOUBLE_EQ(callout->Qry_TextAngle(), 0.75);
}
}  // namespace callout_archive_test
