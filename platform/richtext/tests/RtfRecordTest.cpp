// The stored form of an editor's rich text: byte-exact writing, reading back, and damaged counts
// refused before anything is allocated for them.
#include "richtext/RtfRecord.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CMemFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The archive is closed, and its scope ended, before the file is read, because an archive may hold
// bytes in its buffer until then.
std::vector<unsigned char> Stored(std::string_view rtf)
{
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    richtext::WriteRtfRecord(ar, rtf);
    ar.Close();
  }
  // The two pointers are taken as a range to copy, since a pointer cannot be an element of this
  // vector.
  return {file.Data(), file.Data() + file.GetLength()};
}

std::string Loaded(const std::vector<unsigned char>& bytes)
{
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  return richtext::ReadRtfRecord(ar);
}

TEST(RtfRecord, StoresALittleEndianCountThenTheBytes)
{
  // The text is 9 bytes long; the count takes four bytes, lowest first, and no terminator follows
  // the text.
  const std::vector<unsigned char> expected = {9, 0, 0, 0, '{', '\\', 'r', 't', 'f', '1', ' ', 'x', '}'};
  EXPECT_EQ(Stored("{\\rtf1 x}"), expected);
  EXPECT_EQ(Loaded(expected), "{\\rtf1 x}");
  EXPECT_EQ(Loaded(Stored("")), "");
}

TEST(RtfRecord, DamagedCountsThrowEndOfFile)
{
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  };
  // 0xFFFFFFFF would be -1 in a signed count. In the third case the count says 3 but two bytes
  // follow.
  const std::vector<Case> cases = {
      {"count of 0x7FFFFFFF over two bytes", {0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'}},
      {"count of 0xFFFFFFFF", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"one byte short", {3, 0, 0, 0, 'a', 'b'}},
      {"count itself cut", {3, 0}},
  };
  for (const Case& c : cases) {
    try {
      Loaded(c.bytes);
      // Reached when nothing was thrown; it does not end the loop, so the remaining cases still
      // run. An exception of another type, such as a failed allocation, is not caught here and
      // fails the test.
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << c.name;
    }
  }
}

}  // namespace
