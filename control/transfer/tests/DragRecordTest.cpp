/*
 * Pins down the drag record's bytes and the choices made from a drag's formats. The writer is
 * checked against raw bytes at fixed offsets, the reader against blocks filled by hand, so an
 * error shared by both cannot hide. The remaining tests cover which data starts a drag and with
 * which cursor, and which second format a drag is offered under; the latter needs loaded globals.
 */
#include "core/display/DragRecord.h"

#include "control/transfer/DragStart.h"
#include "core/globals/CurrentGlobals.h"
#include "core/testing/GlobalsFixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace drag_record_test {

// The bytes of the field from its offset, as many as its size.
std::string Field(const GlobalBlock& block, std::size_t offset, std::size_t size)
{
  // Built with a length, so zero bytes are kept and a comparison covers the padding too. Offset
  // plus size must stay within the block.
  return std::string(reinterpret_cast<const char*>(block.Data()) + offset, size);
}

// The text padded with zero bytes to the size.
std::string Padded(const std::string& text, std::size_t size)
{
  // The size must be at least the text's length, or resize would cut the expected text.
  std::string padded = text;
  padded.resize(size, '\0');
  return padded;
}

TEST(DragRecord, TheWriterPutsEachTextAtItsFieldInWindows1252)
{
  DragRecord record;
  record.keyword = "ADDLINE";
  record.value1 = "Caf\xC3\xA9";  // "Café": one byte 0xE9 on the wire
  record.cursorName = "CUR";
  record.value2 = "two";
  record.value3 = "three";
  record.value4 = "four";
  record.value6 = "six";
  const GlobalBlock block = record.Write();
  // The seven field sizes add up to it: 292 + 32 + 32 + 512 + 128 + 260 + 128 = 1384.
  ASSERT_EQ(block.Size(), 1384u);
  // Each offset is the previous offset plus its size, for example 324 + 32 = 356, so the fields
  // leave no gap.
  const struct {
    const char* name;
    std::size_t offset;
    std::size_t size;
    std::string bytes;
  } fields[]{
      {"keyword", 0, 292, "ADDLINE"}, {"value 1", 292, 32, "Caf\xE9"}, {"cursor name", 324, 32, "CUR"},
      {"value 2", 356, 512, "two"},   {"value 3", 868, 128, "three"},  {"value 4", 996, 260, "four"},
      {"value 6", 1256, 128, "six"},
  };
  for (const auto& field : fields)
    EXPECT_EQ(Field(block, field.offset, field.size), Padded(field.bytes, field.size)) << field.name;
}

// 300 and 40 characters go into fields of 292 and 32, which fills them to the last byte and leaves
// no terminating zero.
TEST(DragRecord, TextsAreCutToTheirFieldsAndReadBackWithoutCrossingThem)
{
  DragRecord record;
  record.keyword = std::string(300, 'K');
  record.value1 = std::string(40, '1');
  record.cursorName = std::string(40, 'C');
  const GlobalBlock block = record.Write();
  EXPECT_EQ(Field(block, 0, 292), std::string(292, 'K'));
  EXPECT_EQ(Field(block, 292, 32), std::string(32, '1'));
  EXPECT_EQ(Field(block, 324, 32), std::string(32, 'C'));

  // Full fields run into the next one; the reader stops at each field's end.
  const std::optional<DragRecord> read = DragRecord::Read(block);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->keyword, std::string(292, 'K'));
  EXPECT_EQ(read->value1, std::string(32, '1'));
  EXPECT_EQ(read->cursorName, std::string(32, 'C'));
  // The 8 characters cut from the cursor name did not spill into the field after it.
  EXPECT_EQ(read->value2, "");
}

TEST(DragRecord, TheReaderStopsAtTheFirstZeroAndConvertsToUtf8)
{
  // Only 11 and 3 bytes are written. The test relies on the others being zero, which ends value 2
  // after its third byte; "junk" lies behind the keyword's zero and must not be read.
  GlobalBlock block(DragRecord::kSize);
  std::memcpy(block.Data(), "linkev\0junk", 11);
  std::memcpy(block.Data() + 356, "\xE9t\xE9", 3);
  const std::optional<DragRecord> read = DragRecord::Read(block);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->keyword, "linkev");
  EXPECT_EQ(read->value2, "\xC3\xA9t\xC3\xA9");
}

// The size must match exactly: one byte less is refused, and so are 16 more.
TEST(DragRecord, ABlockOfAnyOtherSizeThanTheRecordsIsNoRecord)
{
  EXPECT_FALSE(DragRecord::Read(GlobalBlock(DragRecord::kSize - 1)));
  EXPECT_FALSE(DragRecord::Read(GlobalBlock(std::size_t{1000})));
  EXPECT_FALSE(DragRecord::Read(GlobalBlock(std::size_t{100})));
  EXPECT_FALSE(DragRecord::Read(GlobalBlock()));
  EXPECT_FALSE(DragRecord::Read(GlobalBlock(DragRecord::kSize + 16)))
      << "another program's longer block under the format name";
  // Size alone decides; a block to which no text was written still reads as a record.
  EXPECT_TRUE(DragRecord::Read(GlobalBlock(DragRecord::kSize)));
}

TEST(DragRecord, AFullCommandFieldIsReadToItsWidthOnly)
{
  // A foreign block whose every byte is set: no field has a terminating zero.
  GlobalBlock block(DragRecord::kSize);
  // Two letters, so a keyword read beyond its 292 bytes would show a B.
  std::memset(block.Data(), 'A', 292);
  std::memset(block.Data() + 292, 'B', DragRecord::kSize - 292);
  const std::optional<DragRecord> read = DragRecord::Read(block);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->keyword, std::string(292, 'A'));
  EXPECT_EQ(read->value1, std::string(32, 'B'));
  EXPECT_EQ(read->cursorName, std::string(32, 'B'));
  EXPECT_EQ(read->value2, std::string(512, 'B'));
  EXPECT_EQ(read->value3, std::string(128, 'B'));
  EXPECT_EQ(read->value4, std::string(260, 'B'));
  EXPECT_EQ(read->value6, std::string(128, 'B'));
}

// A cursor of 0 stands for no number: a named cursor and a shape drag both start with it. An empty
// block starts nothing, even under a known format.
TEST(DragStart, ARecordStartsWithItsCursorAShapeWithTheToolkitsAndOtherFormatsNone)
{
  const DragFormats formats{0xC001, 0xC002};
  DragRecord record;
  record.cursorName = "#2443";
  DragRecord named;
  named.cursorName = "DRAGLINE";
  const struct {
    const char* name;
    UINT format;
    GlobalBlock block;
    bool start;
    std::uint32_t cursor;
  } cases[]{
      {"a record with a numbered cursor", 0xC002, record.Write(), true, 2443},
      {"a record with a named cursor", 0xC002, named.Write(), true, 0},
      {"a symbol casebook", 0xC001, GlobalBlock(std::size_t{10}), true, 0},
      {"another format", 0xC003, GlobalBlock(std::size_t{10}), false, 0},
      {"no block", 0xC001, GlobalBlock(), false, 0},
  };
  for (const auto& c : cases) {
    const DragStart plan = DragStart::Plan(c.format, c.block, formats);
    EXPECT_EQ(plan.start, c.start) << c.name;
    EXPECT_EQ(plan.cursor, c.cursor) << c.name;
  }
  // The "#" may be missing, but digits must follow it and nothing may come after them.
  EXPECT_EQ(CursorNumberOfName("2443"), 2443u);
  EXPECT_EQ(CursorNumberOfName("#"), 0u);
  EXPECT_EQ(CursorNumberOfName("12x"), 0u);
}

class DragAlias : public LoadedGlobalsFixture {};

// The alias is looked up in the current globals at each call, which the last check shows by taking
// them away.
TEST_F(DragAlias, TheShapeFormatAlsoGoesAsTheDocumentFormatAndARecordAsTheCommandFormat)
{
  const DragFormats formats = DragFormats::Current();
  EXPECT_EQ(DragAliasFormat(formats.shape, formats), m_globals->GetDocClipFormat());
  EXPECT_EQ(DragAliasFormat(formats.record, formats), m_globals->GetCmdClipFormat());
  EXPECT_NE(m_globals->GetDocClipFormat(), 0u);
  EXPECT_NE(m_globals->GetCmdClipFormat(), 0u);
  EXPECT_EQ(DragAliasFormat(m_globals->GetCmdClipFormat(), formats), 0u) << "another format has none";
  // A format of 0 must find no alias, even against default formats.
  EXPECT_EQ(DragAliasFormat(0, DragFormats()), 0u);
  // Comes last, because the checks above need the globals.
  SetCurrentGlobals(nullptr);
  EXPECT_EQ(DragAliasFormat(formats.shape, formats), 0u) << "none without globals";
}

}  // namespace drag_record_test
