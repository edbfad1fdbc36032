/*
 * Exercises the file classes over memory, shared blocks and disk, and the GlobalBlock that the
 * memory files hand over. Most checks write, reposition and read the whole content back through
 * ReadAll. Block ownership is tested by identity as well as content: a detached block leaves its
 * file, and an attached one is written in place.
 */
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "afx/CSharedFile.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Rewinds first and leaves the position at the end, so a caller that writes afterwards appends
// unless it seeks.
std::string ReadAll(CFile& file)
{
  file.SeekToBegin();
  std::string out(static_cast<std::size_t>(file.GetLength()), '\0');
  EXPECT_EQ(file.Read(out.data(), static_cast<UINT>(out.size())), out.size());
  return out;
}

TEST(MemFile, ReadWriteSeekAndGrow)
{
  // Starts with 4 so that the first write already outgrows it.
  CMemFile file(4);
  file.Write("hello", 5);
  file.Write(" world", 6);
  EXPECT_EQ(file.GetLength(), 11u);
  EXPECT_EQ(ReadAll(file), "hello world");

  // Five back from the end of 11 is offset 6, the w; overwriting it must leave the length alone.
  file.Seek(-5, CFile::end);
  file.Write("W", 1);
  EXPECT_EQ(ReadAll(file), "hello World");

  char tail[8] = {};
  file.Seek(9, CFile::begin);
  EXPECT_EQ(file.Read(tail, 8), 2u) << "a read stops at the end";
  EXPECT_EQ(file.Read(tail, 8), 0u);

  // From 11 this lands on 14, so the one byte written brings the length to 15. The expected
  // strings with zeros inside need an explicit length, or they would end at the first zero.
  file.Seek(3, CFile::end);  // past the end: the gap reads as zeros once written behind
  file.Write("!", 1);
  EXPECT_EQ(ReadAll(file), std::string("hello World\0\0\0!", 15));

  EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);
  file.SetLength(5);
  EXPECT_EQ(ReadAll(file), "hello");
  file.SetLength(7);
  EXPECT_EQ(ReadAll(file), std::string("hello\0\0", 7));
}

TEST(MemFile, DetachHandsOverTheBlockCutToLength)
{
  CMemFile file(256);
  file.Write("abc", 3);
  GlobalBlock block = file.Detach();
  ASSERT_EQ(block.Size(), 3u);
  EXPECT_EQ(std::memcmp(block.Data(), "abc", 3), 0);
  EXPECT_EQ(file.GetLength(), 0u);
  EXPECT_EQ(file.Data(), nullptr) << "the file keeps no share of the handed-over block";

  CMemFile reader(block);
  EXPECT_EQ(ReadAll(reader), "abc");
  reader.SeekToEnd();
  reader.Write("d", 1);
  // The reader grew the block from 3 to 4 bytes, and the test's own handle sees both the new size
  // and the new byte, because the two share one block.
  EXPECT_TRUE(reader.Detach().SameBlock(block)) << "the attached block is used, not copied";
  ASSERT_EQ(block.Size(), 4u);
  EXPECT_EQ(std::memcmp(block.Data(), "abcd", 4), 0);
}

TEST(SharedFile, WrittenBlockIsReadBackThroughAnother)
{
  CSharedFile writer(0x2002, 256);
  writer.Write("snapshot", 8);
  const GlobalBlock block = writer.Detach();
  ASSERT_EQ(block.Size(), 8u);

  CSharedFile reader;
  reader.SetHandle(block);
  EXPECT_EQ(ReadAll(reader), "snapshot");
}

TEST(File, DiskFileRoundTripAndErrors)
{
  const std::string path = testing::TempDir() + "quenda-file-test.bin";
  {
    CFile file(path, CFile::modeCreate | CFile::modeReadWrite);
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetPosition(), 10u);
    // 10 - 4 = 6: Seek returns the new position from the start, not the distance moved.
    EXPECT_EQ(file.Seek(-4, CFile::current), 6u);
    char four[4];
    EXPECT_EQ(file.Read(four, 4), 4u);
    EXPECT_EQ(std::string(four, 4), "6789");
    // Cuts the file below the current position of 10; ReadAll rewinds before it reads.
    file.SetLength(3);
    EXPECT_EQ(ReadAll(file), "012");
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_THROW(file.GetLength(), CFileException);
  }
  {
    CFile file(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
    EXPECT_EQ(file.GetLength(), 3u) << "modeNoTruncate keeps the contents";
  }
  // Open reports failure by returning false and filling in `error`, whereas the constructor has no
  // result to return and throws.
  CFile missing;
  CFileException error(CFileException::none);
  EXPECT_FALSE(missing.Open(testing::TempDir() + "no/such/dir/file", CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_THROW(CFile(testing::TempDir() + "no-such-file.bin", CFile::modeRead), CFileException);
}

// Fault mended: a folder opened for reading as if it were a file, and its reads then failed.
TEST(File, AFolderIsNoFileToOpen)
{
  // UINT{...} gives both elements one type, which the braced list needs for its element type to be
  // deduced.
  for (const UINT mode : {UINT{CFile::modeRead}, UINT{CFile::modeRead | CFile::shareDenyWrite}}) {
    CFile folder;
    CFileException error(CFileException::none);
    EXPECT_FALSE(folder.Open(testing::TempDir(), mode, &error));
    EXPECT_FALSE(folder.IsOpen());
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    // POSIX lets a folder be opened read-only and reports EISDIR only on reading, so Open has to
    // find this out itself.
    EXPECT_EQ(error.m_lOsError, EISDIR);
  }
  EXPECT_THROW(CFile(testing::TempDir(), CFile::modeRead), CFileException);
}

TEST(GlobalBlock, SharesOnCopyAndClonesOnRequest)
{
  GlobalBlock null;
  EXPECT_TRUE(null.IsNull());
  EXPECT_EQ(null.Size(), 0u);
  EXPECT_EQ(null.Data(), nullptr);
  EXPECT_TRUE(null.Clone().IsNull());

  GlobalBlock block(4);
  EXPECT_EQ(std::vector<BYTE>(block.Data(), block.Data() + block.Size()), (std::vector<BYTE>{0, 0, 0, 0}));
  GlobalBlock shared = block;
  GlobalBlock copy = block.Clone();
  // Written after both copies were made: the shared handle must see the 9, the clone must still
  // hold 0.
  block.Data()[0] = 9;
  EXPECT_EQ(shared.Data()[0], 9);
  EXPECT_EQ(copy.Data()[0], 0);
  EXPECT_TRUE(shared.SameBlock(block));
  EXPECT_FALSE(copy.SameBlock(block));
}

}  // namespace
