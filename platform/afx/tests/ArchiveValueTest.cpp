/*
 * Pins the bytes CArchive writes and accepts, by storing values in memory, comparing them with
 * literal bytes and loading such bytes back. Store closes the archive before it detaches the
 * block, so a comparison also covers data that was still buffered. Load returns what the reader
 * left unread, and a zero there shows that a record was consumed whole. Later tests turn to
 * refused input, the buffer's edges, aborting, closing and a file on disk.
 */
#include "ArchiveTestSupport.h"
#include "afx/CFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

struct StringCase {
  int length;
  Bytes prefix;
};

// Each length class of the 8-bit string prefix, with the bytes written in front of the characters.
const StringCase kStringLengths[] = {
    {0, {0x00}},
    {1, {0x01}},
    {254, {0xFE}},
    {255, {0xFF, 0xFF, 0x00}},
    {65533, {0xFF, 0xFD, 0xFF}},
    {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
    {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
};

class StringLength : public testing::TestWithParam<StringCase> {};

// 65533 is 0xFFFD and still fits the 16-bit form, FF then FD FF. 65534 is 0xFFFE, which in that
// place would read as the UTF-16 marker FF FE FF, so it already moves to the 32-bit form: FF, FF
// FF, then FE FF 00 00.
TEST_P(StringLength, WritesTheExactPrefixAndReadsBack)
{
  const StringCase& c = GetParam();
  const std::string text(c.length, 'x');
  const Bytes bytes = Store([&](CArchive& ar) { ar << text; });
  // Stops the test on a mismatch, because the next check slices the prefix off the front and would
  // run past the end of a shorter result.
  ASSERT_EQ(bytes.size(), c.prefix.size() + text.size());
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix);

  std::string read;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { ar >> read; }), 0u);
  EXPECT_EQ(read, text);
}

// The length becomes part of the test name, and gtest wants those names unique, so two rows must
// not share a length.
INSTANTIATE_TEST_SUITE_P(Archive, StringLength, testing::ValuesIn(kStringLengths),
                         [](const auto& info) { return "Length" + std::to_string(info.param.length); });

TEST(Archive, StringsAreWindows1252OnDisk)
{
  // The euro literal is split before the 5 because a hex escape takes in every hex digit that
  // follows it.
  const struct {
    std::string utf8;
    Bytes stored;
  } kCases[] = {
      {"\xC3\xA9", {0x01, 0xE9}},
      {"\xE2\x82\xAC"
       "5",
       {0x02, 0x80, '5'}},
      {"\xE2\x9C\x93", {0x01, '?'}},  // outside Windows-1252
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Store([&](CArchive& ar) { ar << c.utf8; }), c.stored);
    std::string read;
    Load(c.stored, [&](CArchive& ar) { ar >> read; });
    // The check mark was replaced when it was stored, so its original text can't come back; the
    // load only has to succeed.
    if (c.stored.back() != '?') {
      EXPECT_EQ(read, c.utf8);
    }
  }
}

TEST(Archive, ReadsTheUtf16StringForm)
{
  std::ifstream in("tests/data/wide-strings.bin", std::ios::binary);
  ASSERT_TRUE(in) << "run from the afx folder";
  // The braces keep this from being parsed as a function declaration; the empty pair is the
  // end-of-stream iterator.
  const Bytes bytes{std::istreambuf_iterator<char>(in), {}};

  std::string wide, narrow, longWide;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { ar >> wide >> narrow >> longWide; }), 0u);
  EXPECT_EQ(wide, "K\xC3\xB6ln \xF0\x9F\x98\x80");
  EXPECT_EQ(narrow, "end");
  std::string expectedLong;
  // 300 characters make 600 bytes of UTF-8, which tells a count of characters from a count of
  // bytes.
  for (int i = 0; i < 300; ++i)
    expectedLong += "\xC3\xA4";
  EXPECT_EQ(longWide, expectedLong);

  // Written back, the text takes the 8-bit form: never the UTF-16 marker.
  const Bytes rewritten = Store([&](CArchive& ar) { ar << longWide; });
  // 300 is 0x012C, stored low byte first as 2C 01. The count is of Windows-1252 characters; the
  // 600 UTF-8 bytes would have given 58 02.
  EXPECT_EQ(Bytes(rewritten.begin(), rewritten.begin() + 3), (Bytes{0xFF, 0x2C, 0x01}));
}

// long, unsigned long and size_t are 8 bytes here and 4 where the files are also read: an archive takes
// neither, so a record cannot change width by accident; the 8-byte forms are written as LONGLONG.
template <class T>
concept Writable = requires(CArchive& ar, T value)
{
  ar << value;
};
// Takes a reference because extraction needs an lvalue to fill.
template <class T>
concept Readable = requires(CArchive& ar, T& value)
{
  ar >> value;
};
// Checked at compile time, so an overload that lets one of these types in stops the build rather
// than failing a run.
static_assert(!Writable<long> && !Writable<unsigned long> && !Writable<std::size_t>);
static_assert(!Readable<long> && !Readable<unsigned long> && !Readable<std::size_t>);
static_assert(Writable<LONGLONG> && Writable<ULONGLONG> && Readable<LONGLONG> && Readable<ULONGLONG>);
static_assert(sizeof(LONGLONG) == 8 && sizeof(ULONGLONG) == 8);

TEST(Archive, NumbersAreLittleEndianInTheirOwnWidth)
{
  // Negative integers are two's complement and the reals IEEE 754: 1.5f is 0x3FC00000 and so ends
  // in C0 3F, and -2.0 has only its top byte, C0, set.
  const struct {
    const char* name;
    std::function<void(CArchive&)> write;
    Bytes stored;
  } kCases[] = {
      {"bool true", [](CArchive& ar) { ar << true; }, {0x01}},
      {"bool false", [](CArchive& ar) { ar << false; }, {0x00}},
      {"BYTE", [](CArchive& ar) { ar << BYTE{0xAB}; }, {0xAB}},
      {"WORD", [](CArchive& ar) { ar << WORD{0x1234}; }, {0x34, 0x12}},
      {"short", [](CArchive& ar) { ar << std::int16_t{-2}; }, {0xFE, 0xFF}},
      {"LONG", [](CArchive& ar) { ar << LONG{-2}; }, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"DWORD", [](CArchive& ar) { ar << DWORD{0x12345678}; }, {0x78, 0x56, 0x34, 0x12}},
      {"LONGLONG", [](CArchive& ar) { ar << LONGLONG{0x0102030405060708}; }, {8, 7, 6, 5, 4, 3, 2, 1}},
      {"float", [](CArchive& ar) { ar << 1.5f; }, {0x00, 0x00, 0xC0, 0x3F}},
      {"double", [](CArchive& ar) { ar << -2.0; }, {0, 0, 0, 0, 0, 0, 0x00, 0xC0}},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(Store(c.write), c.stored) << c.name;

  bool flag = false;
  WORD word = 0;
  LONG value = 0;
  double real = 0;
  // Fifteen bytes for 1 + 2 + 4 + 8, with no padding between the fields. The flag is stored as 2
  // to show that a bool isn't limited to 0 and 1 on reading.
  Load(Bytes{0x02, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0x00, 0xC0},
       [&](CArchive& ar) { ar >> flag >> word >> value >> real; });
  EXPECT_TRUE(flag) << "any non-zero byte reads as true";
  EXPECT_EQ(word, 0x1234);
  EXPECT_EQ(value, -2);
  EXPECT_EQ(real, -2.0);
}

TEST(Archive, CountsEscapeFrom65535On)
{
  // A field with all bits set announces the next wider one, so 0xFFFF can't stand for itself and
  // takes FF FF plus four bytes. 0x100000000 doesn't fit in 32 bits, so it fills those four with
  // FF as well and follows them with eight.
  const struct {
    ULONGLONG count;
    Bytes stored;
  } kCases[] = {
      {0, {0x00, 0x00}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
      {0x100000000ULL, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 0, 0, 0}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteCount(c.count); }), c.stored) << c.count;
    ULONGLONG read = 0;
    Load(c.stored, [&](CArchive& ar) { read = ar.ReadCount(); });
    EXPECT_EQ(read, c.count);
  }
}

TEST(Archive, ShortOrLyingDataThrowsEndOfFileBeforeAllocating)
{
  // Each length promises more than is there: 00 10 is 4096 with one character behind it, and the
  // wide form asks for three 2-byte units, six bytes, where five follow.
  const struct {
    const char* name;
    Bytes stored;
  } kCases[] = {
      {"empty", {}},
      {"length past the end", {0x05, 'a', 'b'}},
      {"16-bit length past the end", {0xFF, 0x00, 0x10, 'a'}},
      {"huge 32-bit length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"huge 64-bit length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"wide length past the end", {0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b', 0, 'c'}},
      {"prefix cut short", {0xFF, 0xFE}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(CauseOf([&] { Load(c.stored, [](CArchive& ar) { ar.ReadCString(); }); }), CArchiveException::endOfFile)
        << c.name;
  }
  // Plain numbers obey the same rule: three bytes can't fill a DWORD, and the read must throw
  // instead of giving a partial value.
  EXPECT_EQ(CauseOf([] {
              Load(Bytes{0x01, 0x02, 0x03}, [](CArchive& ar) {
                DWORD d;
                ar >> d;
              });
            }),
            CArchiveException::endOfFile);
}

TEST(Archive, WrongDirectionThrows)
{
  // The exception leaves Load before its Close call, so the archive is also destroyed here without
  // having been closed.
  EXPECT_EQ(CauseOf([] { Load(Bytes{1}, [](CArchive& ar) { ar << BYTE{1}; }); }), CArchiveException::readOnly);
  EXPECT_EQ(CauseOf([] {
              Store([](CArchive& ar) {
                BYTE b;
                ar >> b;
              });
            }),
            CArchiveException::writeOnly);
}

TEST(Archive, WritesAroundTheBufferEdgeKeepEveryByteInOrder)
{
  // Kept tiny so that a few short writes reach, fill and overrun the buffer.
  constexpr UINT kBuffer = 8;
  const struct {
    const char* name;
    std::vector<UINT> sizes;
  } cases[] = {
      {"fills the buffer exactly, then one more", {4, 4, 1}},
      {"one past the room left", {5, 4, 2}},
      {"a write as large as the buffer", {3, 8, 2}},
      {"a write larger than the buffer", {1, 20, 7}},
      {"writes of nothing between", {0, 8, 0, 1}},
  };
  for (const auto& c : cases) {
    Bytes expected;
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store, kBuffer);
      for (const UINT size : c.sizes) {
        Bytes piece(size);
        // Numbers the bytes on across the pieces: sizes 4, 4, 1 give 1 to 9. No case writes more
        // than 28 bytes, so no value repeats and a lost, doubled or swapped byte shows. `expected`
        // must therefore grow only after the piece is filled.
        for (BYTE& byte : piece)
          byte = static_cast<BYTE>(expected.size() + (&byte - piece.data()) + 1);
        ar.Write(piece.data(), size);
        expected.insert(expected.end(), piece.begin(), piece.end());
      }
      // Has to come before the comparison, since bytes may still sit in the archive's buffer until
      // then.
      ar.Close();
    }
    EXPECT_EQ(Bytes(file.Data(), file.Data() + file.GetLength()), expected) << c.name;
  }
  EXPECT_EQ(CauseOf([] {
              Store([](CArchive& ar) {
                ar.Abort();
                ar << BYTE{1};
              });
            }),
            CArchiveException::genericException);
}

TEST(Archive, AnAbortedArchiveReadsNothingItHadReadAhead)
{
  // Three bytes are still unread when Abort runs, so the second read fails because of the abort
  // and not for want of data; hence genericException and not endOfFile.
  EXPECT_EQ(CauseOf([] {
              Load(Bytes{1, 2, 3, 4}, [](CArchive& ar) {
                BYTE b;
                ar >> b;
                ar.Abort();
                ar >> b;
              });
            }),
            CArchiveException::genericException);
}

TEST(Archive, CloseGivesBackTheUnreadReadAhead)
{
  CMemFile file;
  // One length byte, two characters and four bytes of tail make 7, without the literal's
  // terminator. The pieces are split because a and b would otherwise join the hex escape.
  file.Write(
      "\x02"
      "ab"
      "tail",
      7);
  file.SeekToBegin();
  {
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.ReadCString(), "ab");
    ar.Close();
  }
  // Three bytes were consumed, the prefix and "ab". Close moves the file back to that point
  // however far the archive had read, so the next reader of the same file finds the tail.
  EXPECT_EQ(file.GetPosition(), 3u);
  char rest[4];
  EXPECT_EQ(file.Read(rest, 4), 4u);
  EXPECT_EQ(std::string(rest, 4), "tail");
}

TEST(Archive, TextLines)
{
  const Bytes stored = Store([](CArchive& ar) {
    ar.WriteString("first \xE2\x82\xAC\r\n");
    ar.WriteString("second\n");
    ar.WriteString("last");
  });
  // Lines carry no length prefix or terminator, only the text given, with the euro sign as its
  // single byte 0x80.
  EXPECT_EQ(stored, Text("first \x80\r\nsecond\nlast"));
  std::vector<std::string> lines;
  Load(stored, [&](CArchive& ar) {
    std::string line;
    // ReadString drops either line ending and returns false once nothing is left; a last line
    // without an ending still counts as a line.
    while (ar.ReadString(line))
      lines.push_back(line);
  });
  EXPECT_EQ(lines, (std::vector<std::string>{"first \xE2\x82\xAC", "second", "last"}));
}

TEST(Archive, WorksOverARealFile)
{
  const std::string path = testing::TempDir() + "archive-file-test.bin";
  {
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    // Declared after the file so that it is destroyed first. The 16-byte buffer makes the 100
    // characters cross its edge several times.
    CArchive ar(&file, CArchive::store, 16);
    ar << std::string(100, 'q') << DWORD{7};
    ar.Close();
  }
  CFile file(path, CFile::modeRead);
  EXPECT_EQ(file.GetLength(), 1u + 100u + 4u);
  CArchive ar(&file, CArchive::load, 16);
  std::string text;
  DWORD value = 0;
  ar >> text >> value;
  EXPECT_EQ(text, std::string(100, 'q'));
  EXPECT_EQ(value, 7u);
  EXPECT_EQ(ar.BytesRemaining(), 0u);
}

}  // namespace
