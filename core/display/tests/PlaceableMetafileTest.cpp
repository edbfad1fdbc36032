/*
 * Checks that a metafile's bits are written behind a 22 byte placeable header, and that the
 * header's checksum is right. Files are written to a temporary folder, read back whole and
 * compared word by word.
 */
#include "core/display/PlaceableMetafile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

unsigned Word(const std::string& bytes, std::size_t at)
{
  // The low byte comes first. The casts keep bytes of 0x80 and above from being sign-extended,
  // which would set all the higher bits of the result.
  return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

TEST(PlaceableMetafile, WritesHeaderThenBits)
{
  TempFolder folder;
  const std::vector<BYTE> bits = {1, 0, 9, 0, 0, 3, 0x7F, 0xFF};
  struct Case {
    RECT bounds;
    WORD unitsPerInch;
    // Bounds keep only their low 16 bits in the header: -10 becomes 0xFFF6 and 70000 becomes 4464.
    unsigned left, top, right, bottom;
  } cases[] = {
      {{-10, 20, 300, 400}, 1440, 0xFFF6, 20, 300, 400},
      {{0, 0, 40000, 70000}, 2540, 0, 0, 40000 & 0xFFFF, 70000 & 0xFFFF},
  };
  for (const auto& c : cases) {
    const std::string path = folder / "picture.wmf";
    // The longer old content must be cut off, leaving 22 + 8 = 30 bytes.
    WriteWholeFile(path, std::string(100, 'x'));
    ASSERT_TRUE(WritePlaceableMetafile(bits, c.bounds, c.unitsPerInch, path));
    const std::string file = ReadWholeFile(path);
    ASSERT_EQ(file.size(), 22 + bits.size());
    EXPECT_EQ(Word(file, 0), 0xCDD7u);
    EXPECT_EQ(Word(file, 2), 0x9AC6u);
    EXPECT_EQ(Word(file, 4), 0u);
    EXPECT_EQ(Word(file, 6), c.left);
    EXPECT_EQ(Word(file, 8), c.top);
    EXPECT_EQ(Word(file, 10), c.right);
    EXPECT_EQ(Word(file, 12), c.bottom);
    EXPECT_EQ(Word(file, 14), c.unitsPerInch);
    EXPECT_EQ(Word(file, 16), 0u);
    EXPECT_EQ(Word(file, 18), 0u);
    unsigned sum = 0;
    // Covers bytes 0 to 19, the ten words before the checksum itself.
    for (std::size_t i = 0; i < 20; i += 2)
      sum ^= Word(file, i);
    EXPECT_EQ(Word(file, 20), sum);
    EXPECT_EQ(file.substr(22), std::string(bits.begin(), bits.end()));
  }
  EXPECT_FALSE(WritePlaceableMetafile({}, RECT{}, 1440, folder / "empty.wmf"));
  EXPECT_FALSE(WritePlaceableMetafile(bits, RECT{}, 1440, (folder.Path() / "missing" / "x.wmf").string()));
}

TEST(PlaceableMetafile, ChecksumIsTheXorOfTenWords)
{
  const WORD words[10] = {0xCDD7, 0x9AC6, 0, 1, 2, 3, 4, 1440, 0, 0};
  EXPECT_EQ(PlaceableMetafileChecksum(words), 0xCDD7 ^ 0x9AC6 ^ 1 ^ 2 ^ 3 ^ 4 ^ 1440);
}

}  // namespace
