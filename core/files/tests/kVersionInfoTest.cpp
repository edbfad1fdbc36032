/*
 * Builds version-resource blocks byte by byte and checks what kVersionInfo reads from them, or
 * from a file. Strings are nested as nodes into tables, and tables into a record whose root value
 * holds the fixed version numbers. Each node writes its own length, so the damage test can cut a
 * sound block or falsify one length and see how much is still read.
 */
#include "core/files/kVersionInfo.h"

#include "tests/support/TempFolder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, std::uint16_t value)
{
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Widens each character to a 16-bit unit and adds a zero unit; correct for ASCII text.
void PutText(Bytes& out, const std::string& ascii)
{
  for (const char c : ascii)
    Put16(out, static_cast<std::uint8_t>(c));
  Put16(out, 0);
}

// Each child is placed at a multiple of four, so padding counted from a node's own start also fits
// the finished block.
void Align(Bytes& out)
{
  while (out.size() % 4)
    out.push_back(0);
}

// One node of the version-resource layout with its length filled in.
Bytes Node(const std::string& key, std::uint16_t type, const Bytes& value, std::uint16_t valueLength,
           const std::vector<Bytes>& children = {})
{
  // Six bytes are reserved for length, value length and type, and filled in last, when the size is
  // known. Padding before a child counts towards the length, but none follows the last child.
  Bytes out(6, 0);
  PutText(out, key);
  Align(out);
  out.insert(out.end(), value.begin(), value.end());
  for (const Bytes& child : children) {
    Align(out);
    out.insert(out.end(), child.begin(), child.end());
  }
  out[0] = static_cast<std::uint8_t>(out.size());
  out[1] = static_cast<std::uint8_t>(out.size() >> 8);
  out[2] = static_cast<std::uint8_t>(valueLength);
  out[3] = static_cast<std::uint8_t>(valueLength >> 8);
  out[4] = static_cast<std::uint8_t>(type);
  return out;
}

Bytes String(const std::string& name, const std::string& value)
{
  Bytes text;
  PutText(text, value);
  // The value length counts characters with the terminator, not bytes: "6.2" gives 4.
  return Node(name, 1, text, static_cast<std::uint16_t>(value.size() + 1));
}

Bytes Fixed(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d)
{
  Bytes fixed(52, 0);
  // Each pair of numbers shares a word, the first in the upper half: 6 and 2 give 0x00060002. File
  // and product version get the same numbers; the remaining words stay zero.
  const std::uint32_t words[] = {0xFEEF04BD,
                                 0x10000,
                                 std::uint32_t(a) << 16 | b,
                                 std::uint32_t(c) << 16 | d,
                                 std::uint32_t(a) << 16 | b,
                                 std::uint32_t(c) << 16 | d};
  for (std::size_t i = 0; i < std::size(words); ++i)
    for (int byte = 0; byte < 4; ++byte)
      fixed[i * 4 + byte] = static_cast<std::uint8_t>(words[i] >> (8 * byte));
  return fixed;
}

Bytes Record(const std::vector<Bytes>& tables)
{
  // The bytes read as 0x0409 and 0x04B0, matching the key "040904b0". VarFileInfo comes first, so
  // the reader has to step over it to reach the tables.
  Bytes translation = {0x09, 0x04, 0xB0, 0x04};
  return Node("VS_VERSION_INFO", 0, Fixed(6, 2, 0, 15), 52,
              {Node("VarFileInfo", 1, {}, 0, {Node("Translation", 0, translation, 4)}),
               Node("StringFileInfo", 1, {}, 0, tables)});
}

// The blanks around CompanyName test the trimming of names. It is stored after ProductVersion yet
// comes first in the dump.
const Bytes kEnglish =
    Node("040904b0", 1, {}, 0, {String("ProductVersion", "6.2.0.15"), String("  CompanyName ", "Hembrix")});
const Bytes kGerman = Node("040704e4", 1, {}, 0, {String("ProductVersion", "6.2")});

TEST(kVersionInfoTest, FixedInformationAndOneTable)
{
  const Bytes block = Record({kEnglish});
  const kVersionInfo info(block);
  EXPECT_EQ(info.GetFileVersionText(), "6.2.0.15");
  EXPECT_EQ(info.GetProductVersionText(), "6.2.0.15");
  EXPECT_EQ(info.ProductVersionMajor(), 6);
  EXPECT_EQ(info.ProductVersionMinor(), 2);
  EXPECT_EQ(info.FileVersionRevision(), 15);
  EXPECT_EQ(info.GetString("productversion"), "6.2.0.15");
  EXPECT_EQ(info.GetString("CompanyName"), "Hembrix") << "names are trimmed";
  EXPECT_EQ(info.GetString("Translation"), "") << "VarFileInfo is skipped";
  EXPECT_EQ(info.Dump(), "CompanyName = Hembrix\nProductVersion = 6.2.0.15\n");
  ASSERT_EQ(info.GetStringTables().size(), 1u);
  EXPECT_EQ(info.GetStringTables()[0].language, 0x0409);
  EXPECT_EQ(info.GetStringTables()[0].codePage, 0x04b0);
}

TEST(kVersionInfoTest, TwoTablesEachBehindTheirMapLine)
{
  const kVersionInfo info(Record({kEnglish, kGerman}));
  // Map lines appear here with two tables, but not in the dump of a single one.
  EXPECT_EQ(info.Dump(),
            "Map: 040904b0\nCompanyName = Hembrix\nProductVersion = 6.2.0.15\n"
            "Map: 040704e4\nProductVersion = 6.2\n");
  EXPECT_EQ(info.GetString("PRODUCTVERSION"), "6.2.0.15") << "the first table that has the name";
}

TEST(kVersionInfoTest, DamagedBlocksAreReadOnlyAsFarAsTheyAreSound)
{
  const Bytes whole = Record({kEnglish, kGerman});
  // Every truncation of the block: never a read past the end, at most what the whole block holds.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    // The root still states the full length, so no cut block may yield a version.
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    const kVersionInfo info(cut);
    EXPECT_LE(info.GetStringTables().size(), 2u) << size;
    EXPECT_TRUE(info.GetFileVersionText().empty()) << "the root's length runs past a cut block: " << size;
  }

  Bytes tooLong = whole;
  tooLong[0] = 0xFF;
  tooLong[1] = 0xFF;
  EXPECT_TRUE(kVersionInfo(tooLong).Dump().empty());

  // A string whose length runs past its table: the table keeps what came before it.
  Bytes badChild = Record({Node("040904b0", 1, {}, 0, {String("A", "1"), String("B", "2")})});
  // Nothing follows the last string in the block, so its start is the total size minus its own.
  // Its length becomes 240 instead of 16, while the lengths of the enclosing nodes stay right.
  const std::size_t b = badChild.size() - String("B", "2").size();
  badChild[b] = 0xF0;
  const kVersionInfo partial(badChild);
  EXPECT_EQ(partial.GetString("A"), "1");
  EXPECT_EQ(partial.GetString("B"), "");

  // A key without its terminator.
  Bytes noTerminator(6, 0);
  // The length is truthful, 6 + 3 * 2 = 12 bytes, so the missing terminator is the fault to be
  // noticed.
  noTerminator[0] = 12;
  for (char c : std::string("VSV"))
    Put16(noTerminator, static_cast<std::uint8_t>(c));
  EXPECT_TRUE(kVersionInfo(noTerminator).GetFileVersionText().empty());
  EXPECT_TRUE(kVersionInfo(Bytes{}).Dump().empty());
}

TEST(kVersionInfoTest, FileWithoutARecordLeavesEverythingEmpty)
{
  TempFolder folder;
  WriteWholeFile(folder.Path() / "plain.so", "not an ELF file at all");
  const kVersionInfo info(folder.Path() / "plain.so");
  EXPECT_TRUE(info.GetFileVersionText().empty());
  EXPECT_TRUE(info.Dump().empty());
  EXPECT_TRUE(kVersionInfo(folder.Path() / "missing.so").Dump().empty());
  EXPECT_TRUE(kVersionInfo("/proc/self/exe").Dump().empty()) << "the test program carries no record";
}

}  // namespace
