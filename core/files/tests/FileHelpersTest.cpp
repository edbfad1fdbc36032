/*
 * Checks the file helpers: existence and write checks, appending and copying, Base64 and letter
 * encodings, global memory blocks and volume flags. Most tests build their input in a temporary
 * folder or a CSharedFile, call one helper and compare bytes, messages and the file position left
 * behind. Pattern supplies recognisable bytes, and Contents reads a file back without moving its
 * position. Checks that depend on permission bits run through RunUnprivileged, because root is not
 * held back by those bits.
 */
#include "core/files/FileHelpers.h"

#include "afx/CFile.h"
#include "afx/CSharedFile.h"
#include "markup/Base64.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace {

// i * 7 alone would repeat every 256 bytes; adding i / 251 shifts later stretches, so a block
// copied to the wrong place shows up. Byte 1 is 7, byte 251 is (1757 + 1) & 0xFF = 222.
std::string Pattern(std::size_t size)
{
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

// Puts the position back afterwards, so a test can still check where the helper under test left
// it.
std::string Contents(CFile& file)
{
  const ULONGLONG at = file.GetPosition();
  file.SeekToBegin();
  std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
  // A short read shortens the string, so the comparison fails instead of passing over zero bytes.
  bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
  file.Seek(static_cast<LONGLONG>(at), CFile::begin);
  return bytes;
}

TEST(FileExists, TellsMissingFromPresent)
{
  TempFolder folder;
  WriteWholeFile(folder / "plain.txt", "x");
  WriteWholeFile(folder / "locked.txt", "x");
  WriteWholeFile(folder / "secret.txt", "x");
  std::filesystem::create_directory(folder / "sub");
  // The lock stays until this descriptor is closed, so it has to remain open while the cases run.
  // A locked file still exists.
  int lockFd = ::open((folder / "locked.txt").c_str(), O_RDONLY);
  ASSERT_GE(lockFd, 0);
  ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);
  struct Case {
    std::string path;
    bool exists;
  } cases[] = {
      {"", false},
      {folder / "missing.txt", false},
      {(folder.Path() / "missing" / "deeper.txt").string(), false},
      {(folder / "plain.txt").string() + "/below", false},
      {folder / "plain.txt", true},
      {folder / "locked.txt", true},
      {folder / "sub", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
  ::close(lockFd);
  // Looking up a name needs search permission on the folder only, so a file with no permissions of
  // its own must still be found.
  RunUnprivileged({folder.Path()}, [&] {
    std::filesystem::permissions(folder / "secret.txt", std::filesystem::perms::none);
    EXPECT_TRUE(FileExists(folder / "secret.txt"));
  });
}

// A fake string table with the file messages.
class FileMessages : public FakeStringTable {
public:
  // The texts keep their %1 and %2 marks; the tests fill them in and compare with the message a
  // helper returns.
  FileMessages()
  {
    Set(5195, "File open error: %1, %2");
    Set(7040, "An error occurred writing to file %1");
    Set(7041, "Unable to open file %1. The file is currently opened in another application.");
    Set(7042, "Unable to open file %1 due to permission settings.");
  }
};

// The check is expected to return true and set a message in every case here. An exclusive lock and
// missing permission have their own texts; a plain file, a missing one and one under a shared lock
// get the general write error.
TEST(CheckFileWritable, NamesTheCause)
{
  FileMessages messages;
  TempFolder folder;
  WriteWholeFile(folder / "plain.txt", "x");
  WriteWholeFile(folder / "locked.txt", "x");
  WriteWholeFile(folder / "shared.txt", "x");
  WriteWholeFile(folder / "readonly.txt", "x");
  std::filesystem::permissions(folder / "readonly.txt", std::filesystem::perms::owner_read);
  // flock ties a lock to the opened file description, so a separate open of the same file
  // conflicts with it even inside one process. Both descriptors are closed only after the checks.
  int exclusive = ::open((folder / "locked.txt").c_str(), O_RDONLY);
  int shared = ::open((folder / "shared.txt").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(exclusive, LOCK_EX), 0);
  ASSERT_EQ(::flock(shared, LOCK_SH), 0);
  struct Case {
    std::string path;
    std::string text;
  } cases[] = {
      {folder / "plain.txt", "An error occurred writing to file %1"},
      {folder / "missing.txt", "An error occurred writing to file %1"},
      {folder / "shared.txt", "An error occurred writing to file %1"},
      {folder / "locked.txt", "Unable to open file %1. The file is currently opened in another application."},
      {folder / "readonly.txt", "Unable to open file %1 due to permission settings."},
      {folder.Path().string(), "Unable to open file %1 due to permission settings."},
  };
  RunUnprivileged({folder.Path()}, [&] {
    for (const auto& c : cases) {
      // The old text must be replaced, not added to.
      std::string message = "old";
      EXPECT_TRUE(CheckFileWritable(c.path, message)) << c.path;
      std::string expected = c.text;
      expected.replace(expected.find("%1"), 2, c.path);
      EXPECT_EQ(message, expected);
    }
  });
  // The check must have no side effects: it neither creates the missing file nor empties the
  // existing one.
  EXPECT_FALSE(std::filesystem::exists(folder / "missing.txt"));
  EXPECT_EQ(ReadWholeFile(folder / "plain.txt"), "x");
  ::close(exclusive);
  ::close(shared);
}

TEST(AppendTextFile, AppendsEveryLineOrExplains)
{
  FileMessages messages;
  TempFolder folder;
  WriteWholeFile(folder / "lines.txt", "one\r\ntwo\nlast");
  CSharedFile target;
  // Leaves the position behind the five bytes, so the test shows that appending keeps what is
  // already there.
  target.Write("head\n", 5);
  std::string error = "old";
  ASSERT_TRUE(AppendTextFile(target, folder / "lines.txt", error));
  EXPECT_EQ(error, "");
  // Both kinds of line end pass through unchanged, and the last line gets none added.
  EXPECT_EQ(Contents(target), "head\none\r\ntwo\nlast");

  EXPECT_FALSE(AppendTextFile(target, folder / "missing.txt", error));
  // %2 becomes the errno value with its system text in brackets. The target must keep its content
  // when the source cannot be opened.
  EXPECT_EQ(error, "File open error: 2, " + std::to_string(ENOENT) + " (" + std::strerror(ENOENT) + ")");
  EXPECT_EQ(Contents(target), "head\none\r\ntwo\nlast");
}

TEST(IsDirectory, OnlyForFolders)
{
  TempFolder folder;
  WriteWholeFile(folder / "file", "x");
  EXPECT_TRUE(IsDirectory(folder.Path().string()));
  EXPECT_FALSE(IsDirectory(folder / "file"));
  EXPECT_FALSE(IsDirectory(folder / "missing"));
  EXPECT_FALSE(IsDirectory(""));
}

TEST(CopyFileContents, CopiesWholeSourcesFromTheirStart)
{
  TempFolder folder;
  // The starting positions matter: from 5000 of 10000, a copy from the current position would lose
  // half, and from 4096 of 4096 it would yield nothing.
  struct Case {
    std::size_t size;
    LONGLONG sourcePosition;
    bool sharedTarget;
  } cases[] = {{10000, 0, false},   {10000, 0, true}, {10000, 5000, true}, {10000, 123, false},
               {4096, 4096, false}, {0, 0, true},     {0, 0, false},       {1, 1, true}};
  for (const auto& c : cases) {
    const std::string bytes = Pattern(c.size);
    WriteWholeFile(folder / "source.bin", bytes);
    CFile source(folder / "source.bin", CFile::modeRead);
    source.Seek(c.sourcePosition, CFile::begin);
    CFile disk(folder / "target.bin", CFile::modeCreate | CFile::modeReadWrite);
    CSharedFile shared;
    CFile& target = c.sharedTarget ? static_cast<CFile&>(shared) : disk;
    // A successful copy must leave the caller's text alone.
    std::string error = "untouched";
    ASSERT_TRUE(CopyFileContents(source, target, &error)) << c.size;
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(Contents(target), bytes) << c.size << " from " << c.sourcePosition;
    // Contents restored the position, so this is where CopyFileContents left the target: at the
    // start, like the source below.
    EXPECT_EQ(target.GetPosition(), 0u);
    EXPECT_EQ(source.GetPosition(), 0u);
  }
}

TEST(CopyFileContents, ReportsFileErrors)
{
  TempFolder folder;
  WriteWholeFile(folder / "source.bin", Pattern(100));
  CFile source(folder / "source.bin", CFile::modeRead);
  // A target opened for reading only makes the write fail.
  CFile readOnly(folder / "source.bin", CFile::modeRead);
  std::string error;
  EXPECT_FALSE(CopyFileContents(source, readOnly, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_LE(error.size(), 255u);
  // The error text is optional, and failure is still reported through the result.
  EXPECT_FALSE(CopyFileContents(source, readOnly, nullptr));
}

TEST(ReadFileBase64, EncodesTheWholeFileInLines)
{
  struct Case {
    std::size_t size;
    // 48 bytes encode to 64 characters, a full line, hence "|L|". 3 bytes give 4 characters and no
    // closing line end; 4 bytes give 8 with padding and do get one.
    std::string expectedShape;  // L = a line of 64 characters, 4/8 = characters, | = CR LF
  } cases[] = {{48, "|L|"}, {3, "|4"}, {4, "|8|"}};
  for (const auto& c : cases) {
    const std::string bytes = Pattern(c.size);
    CSharedFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    std::string text;
    ASSERT_TRUE(ReadFileBase64(file, text));
    std::string shape;
    std::size_t run = 0;
    // Reduces the text to its shape: characters are counted in `run`, and each CR LF writes out
    // the count so far and then a bar.
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text.compare(i, 2, "\r\n") == 0) {
        if (run)
          shape += run == 64 ? "L" : std::to_string(run);
        shape += "|";
        run = 0;
        // Steps over the LF; the loop's own increment steps over the CR.
        ++i;
      } else {
        ++run;
      }
    }
    if (run)
      shape += std::to_string(run);
    EXPECT_EQ(shape, c.expectedShape) << c.size;
    EXPECT_EQ(markup::DecodeBase64(text), bytes);
    EXPECT_EQ(file.GetPosition(), 0u);
  }
  EXPECT_EQ(markup::EncodeBase64("abcd"), "\r\nYWJjZA==\r\n");
  CSharedFile empty;
  std::string text = "old";
  // An empty file counts as failure and also clears the old text.
  EXPECT_FALSE(ReadFileBase64(empty, text));
  EXPECT_EQ(text, "");
}

TEST(FileToLetterText, WritesLowNibbleFirst)
{
  // 0x1F has low nibble 15, written 'P', then high nibble 1, written 'B'. The zero byte is built
  // with an explicit length because a literal would end at it.
  struct Case {
    std::string bytes;
    std::string letters;
  } cases[] = {{"\x1F", "PB"}, {std::string(1, '\0'), "AA"}, {"\xFF\x10", "PPAB"}, {"", ""}};
  for (const auto& c : cases) {
    CSharedFile file;
    file.Write(c.bytes.data(), static_cast<UINT>(c.bytes.size()));
    std::string text;
    EXPECT_TRUE(FileToLetterText(file, text));
    EXPECT_EQ(text, c.letters);
    EXPECT_EQ(file.GetPosition(), 0u);
  }
}

// The first letter gives the low part and the second the high part: (second - 1) * 16 + (first -
// 65), modulo 256. "AB" is 65 * 16 + 0 = 1040, which leaves 16; "PP" is 79 * 16 + 15 = 1279, which
// leaves 255.
TEST(LetterTextToBytes, DecodesPairsByTheStoredRule)
{
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"low letter first", u"AB", {0x10}},
      {"highest pair", u"PP", {0xFF}},
      {"odd last character ignored", u"ABC", {0x10}},
      {"empty", u"", {}},
      // 'a' is 97: (65 - 1) * 16 + 32 = 1056, 32 modulo 256; a plain nibble decode would not give it.
      {"outside A to P", u"aA", {0x20}},
      // '0' is 48: (48 - 1) * 16 + 0 = 752, 240 modulo 256.
      {"below A wraps", u"A0", {0xF0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LetterTextToBytes(c.text), c.bytes) << c.name;
}

TEST(LetterTextToBytes, ReversesFileToLetterText)
{
  CSharedFile file;
  // 600 bytes are enough to contain all 256 byte values: the first 251 are all different, and the
  // next 251 include the five still absent.
  const std::string bytes = Pattern(600);
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  std::string text;
  ASSERT_TRUE(FileToLetterText(file, text));
  const std::vector<BYTE> decoded = LetterTextToBytes(std::u16string(text.begin(), text.end()));
  EXPECT_EQ(std::string(decoded.begin(), decoded.end()), bytes);
}

TEST(GlobalBlocks, CopyFilesStringsAndBlocks)
{
  TempFolder folder;
  const std::string bytes = Pattern(3000);
  WriteWholeFile(folder / "data.bin", bytes);
  GlobalBlock block = ReadFileToGlobal(folder / "data.bin");
  ASSERT_FALSE(block.IsNull());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.Data()), block.Size()), bytes);
  EXPECT_TRUE(ReadFileToGlobal(folder / "missing.bin").IsNull());

  // An empty string gives a null block, not a block holding just a terminator.
  EXPECT_TRUE(CopyStringToGlobal("").IsNull());
  GlobalBlock text = CopyStringToGlobal("abc");
  ASSERT_EQ(text.Size(), 4u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.Data()), 4), std::string("abc\0", 4));

  // The copy owns separate memory, so changing its first byte must not reach the original.
  GlobalBlock copy = CopyGlobalHandle(text);
  ASSERT_EQ(copy.Size(), 4u);
  EXPECT_FALSE(copy.SameBlock(text));
  copy.Data()[0] = 'z';
  EXPECT_EQ(text.Data()[0], 'a');
  EXPECT_TRUE(CopyGlobalHandle(GlobalBlock()).IsNull());
}

// Whether the system's mount table lists the mount point as read-only; nothing when it is not listed.
// The last entry for a mount point is the one in effect.
std::optional<bool> MountedReadOnly(const std::string& mountPoint)
{
  std::optional<bool> readOnly;
  std::ifstream mounts("/proc/self/mounts");
  // Only the first four fields are read; the rest of the line is dropped before the next entry.
  // Each match overwrites the previous one, which leaves the last in effect.
  for (std::string device, point, type, options; mounts >> device >> point >> type >> options;) {
    mounts.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    // The comma is needed so that a longer option starting with the same two letters is not taken
    // for "ro".
    if (point == mountPoint)
      readOnly = options == "ro" || options.starts_with("ro,");
  }
  return readOnly;
}

TEST(FileSystem, VolumeFlagsAndPlatform)
{
  EXPECT_TRUE(IsWindowsNT());
  DWORD flags = 0;
  ASSERT_TRUE(GetVolumeFileSystemFlags("/", flags));
  EXPECT_EQ(flags & (kFsCaseSensitiveSearch | kFsCasePreservedNames), kFsCaseSensitiveSearch | kFsCasePreservedNames);
  for (const std::string root : {"/", "/proc/sys", "/sys"}) {
    const std::optional<bool> readOnly = MountedReadOnly(root);
    // Which of these are mounted depends on the machine, so an unlisted or unreadable one is
    // skipped. The read-only flag is compared with the mount table for the same reason.
    if (!readOnly || !GetVolumeFileSystemFlags(root, flags))
      continue;
    EXPECT_NE(flags & kFsCaseSensitiveSearch, 0u) << root;
    EXPECT_EQ((flags & kFsReadOnlyVolume) != 0, *readOnly) << root;
  }
  EXPECT_FALSE(GetVolumeFileSystemFlags("/no/such/volume", flags));
}

}  // namespace
