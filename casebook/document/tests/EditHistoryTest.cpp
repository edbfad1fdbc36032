/*
 * Checks how a casebook's edit history is stamped, stored and read back. Entries are added through
 * AddEditHistoryEntry or a document's save record, written by WriteEditHistory to the stream
 * EditHistory of a compound file, and read again by ReadEditHistory. The tests pin the stream
 * layout byte by byte, then feed hand-made bytes to the reader to fix what it does with absent,
 * cut or overstated data. A replaced UTC clock gives entries made during a test one known time.
 */
#include "casebook/document/EditHistory.h"

#include "casebook/tests/CasebookFixture.h"
#include "core/base/GlobalUtil.h"
#include "core/seams/module/UtcClock.h"
#include "storage/Storage.h"

namespace edit_history_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

const storage::OpenOptions kReadWrite{storage::Access::ReadWrite, storage::Share::Exclusive, false};

class EditHistoryTest : public CasebookFixture {
protected:
  // InstallUtcClock returns the clock it replaces; the destructor needs it to undo the change for
  // later tests.
  EditHistoryTest()
      : m_previousClock(InstallUtcClock([] {
          // 2026-12-14 21:30:05 UTC.
          return std::chrono::system_clock::time_point(std::chrono::seconds(1797283805));
        }))
  {}
  ~EditHistoryTest() override { InstallUtcClock(m_previousClock); }

  // Makes an empty compound file in the test's folder, open for writing. A failure is recorded
  // without stopping the test, so callers check the pointer for null before they use it.
  std::unique_ptr<storage::Storage> NewRoot(const std::string& name)
  {
    std::unique_ptr<storage::Storage> root;
    EXPECT_EQ(storage::Storage::Create(m_folder / name, storage::CreateDisposition::FailIfExists, kReadWrite, root),
              storage::Status::Ok);
    return root;
  }
  // Gives an empty vector for an absent stream as well as for a zero-length one. A stored count of
  // zero still differs, as it gives four bytes.
  static Bytes StreamBytes(storage::Storage& root)
  {
    std::unique_ptr<storage::Stream> stream;
    Bytes bytes;
    if (storage::Succeeded(root.OpenStream("EditHistory", storage::Access::Read, stream)))
      stream->ReadToEnd(bytes);
    return bytes;
  }
  // Replaces the whole stream, so the reader finds nothing but the hand-made bytes. ASSERT_EQ
  // returns from this helper alone; the calling test runs on.
  static void WriteStream(storage::Storage& root, const Bytes& bytes)
  {
    std::unique_ptr<storage::Stream> stream;
    ASSERT_EQ(root.CreateStream("EditHistory", storage::CreateDisposition::Replace, stream), storage::Status::Ok);
    ASSERT_EQ(stream->Write(bytes.data(), bytes.size()), storage::Status::Ok);
  }

private:
  UtcClock m_previousClock;
};

TEST_F(EditHistoryTest, EntriesAreStampedInUtcByTheClock)
{
  EditHistory history;
  AddEditHistoryEntry(kEditDownloaded, "from server", "ann", "desk-1", history);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0], (EditHistoryEntry{4, "2026-12-14 21:30:05", "from server", "ann", "desk-1"}));
}

// A save directly after a save adds nothing, which is why two calls leave one entry. The upload
// entry in between lets the next save count again: saved, upload, saved makes three.
TEST_F(EditHistoryTest, ASaveIsRecordedOnceUntilSomethingElseHappens)
{
  CCasebookDoc document;
  document.RecordSaveInEditHistory();
  document.RecordSaveInEditHistory();
  const EditHistoryEntry saved{kEditSaved, "2026-12-14 21:30:05", "", GlobalUtil::GetCurrentUserName(),
                               GlobalUtil::GetComputerName()};
  EXPECT_EQ(document.GetEditHistory(), EditHistory{saved});
  AddEditHistoryEntry(kEditPreparedForUpload, "upload", "u", "c", document.GetEditHistory());
  document.RecordSaveInEditHistory();
  ASSERT_EQ(document.GetEditHistory().size(), 3u);
  EXPECT_EQ(document.GetEditHistory().back(), saved);
  document.DeleteContents();
  EXPECT_TRUE(document.GetEditHistory().empty());
}

TEST_F(EditHistoryTest, OneEntryIsACountAKindAndFourStrings)
{
  auto root = NewRoot("one.zqt");
  ASSERT_NE(root, nullptr);
  std::string error;
  ASSERT_TRUE(WriteEditHistory(*root, {{kEditCreated, "T", "n", "u", "c"}}, error)) << error;
  // Count 1 and kind 1 as four-byte little-endian numbers, then time, text, user and computer,
  // with a length byte before the characters: 4 + 4 + 4 * 2 = 16 bytes.
  EXPECT_EQ(StreamBytes(*root), (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 1, 'T', 1, 'n', 1, 'u', 1, 'c'}));
}

TEST_F(EditHistoryTest, ThreeEntriesReadBackInOrderAfterWhatTheHistoryHeld)
{
  const EditHistory written = {{kEditCreated, "2026-01-02 03:04:05", "", "ann", "desk-1"},
                               {kEditSaved, "2026-01-03 03:04:05", "", "bob", "desk-2"},
                               {kEditDownloaded, "2026-01-04 03:04:05", "from the server", "svc", "server"}};
  auto root = NewRoot("three.zqt");
  ASSERT_NE(root, nullptr);
  std::string error;
  ASSERT_TRUE(WriteEditHistory(*root, written, error)) << error;
  // ReadEditHistory appends: the entry held beforehand stays at index 0 and the three read follow
  // it, giving four.
  EditHistory read = {{kEditSaved, "earlier", "", "", ""}};
  ASSERT_TRUE(ReadEditHistory(*root, read, error)) << error;
  ASSERT_EQ(read.size(), 4u);
  EXPECT_EQ(EditHistory(read.begin() + 1, read.end()), written);
}

TEST_F(EditHistoryTest, AnEmptyHistoryIsWrittenAsCountZeroAndReadsBackEmpty)
{
  auto root = NewRoot("empty.zqt");
  ASSERT_NE(root, nullptr);
  std::string error;
  ASSERT_TRUE(WriteEditHistory(*root, {}, error));
  EXPECT_EQ(StreamBytes(*root), (Bytes{0, 0, 0, 0}));
  EditHistory read;
  EXPECT_TRUE(ReadEditHistory(*root, read, error));
  EXPECT_TRUE(read.empty());
}

TEST_F(EditHistoryTest, MissingOrZeroLengthStreamsReadAsEmptyWithoutError)
{
  auto root = NewRoot("none.zqt");
  ASSERT_NE(root, nullptr);
  std::string error;
  EditHistory read;
  EXPECT_TRUE(ReadEditHistory(*root, read, error));
  // The same call now meets a stream that exists but lacks even a count.
  WriteStream(*root, {});
  EXPECT_TRUE(ReadEditHistory(*root, read, error));
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(error, "");
}

TEST_F(EditHistoryTest, ATruncatedStreamKeepsTheEntriesReadBeforeIt)
{
  auto root = NewRoot("cut.zqt");
  ASSERT_NE(root, nullptr);
  // Count 2 with long enough texts for the count check, and the second entry cut inside its texts.
  Bytes bytes = {2, 0, 0, 0, 2, 0, 0, 0, 4, 't', 'i', 'm', 'e', 0, 1, 'u', 1, 'c'};
  // Kind 1, then a time said to be 20 characters long with three bytes left. The reader fails
  // here, yet the first entry (kind 2, "time", empty text, "u", "c") is already in the history and
  // stays.
  const Bytes second = {1, 0, 0, 0, 20, 'c', 'u', 't'};
  bytes.insert(bytes.end(), second.begin(), second.end());
  WriteStream(*root, bytes);
  std::string error;
  EditHistory read;
  EXPECT_FALSE(ReadEditHistory(*root, read, error));
  EXPECT_EQ(error,
            "An error occurred reading from stream EditHistory in parent storage " + (m_folder / "cut.zqt").string());
  EXPECT_EQ(read, (EditHistory{{kEditSaved, "time", "", "u", "c"}}));
}

TEST_F(EditHistoryTest, ACountBeyondTheBytesIsRefusedBeforeReading)
{
  auto root = NewRoot("count.zqt");
  ASSERT_NE(root, nullptr);
  // The count is 0x7FFFFFFF, but the eight bytes after it hold just one smallest entry: a
  // four-byte kind and four zero lengths. The empty result shows that the count is checked before
  // even that entry is taken.
  WriteStream(*root, {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0, 0, 0, 0, 0});
  std::string error;
  EditHistory read;
  EXPECT_FALSE(ReadEditHistory(*root, read, error));
  EXPECT_TRUE(read.empty());
}

TEST_F(EditHistoryTest, OpeningACasebookFileReadsItsHistory)
{
  const std::string path = WriteCasebook(m_folder / "case.zqt");
  const EditHistory written = {{kEditCreated, "2026-01-02 03:04:05", "", "ann", "desk-1"}};
  {
    // Opened exclusively, so it has to be committed and closed by the end of this block before the
    // document opens the same path.
    std::unique_ptr<storage::Storage> root;
    ASSERT_EQ(storage::Storage::Open(path, kReadWrite, root), storage::Status::Ok);
    std::string error;
    ASSERT_TRUE(WriteEditHistory(*root, written, error));
    ASSERT_EQ(root->Commit(), storage::Status::Ok);
  }
  CCasebookDoc document;
  ASSERT_TRUE(document.OpenCompoundFile(path)) << document.GetLastError();
  EXPECT_EQ(document.GetEditHistory(), written);
}

TEST_F(EditHistoryTest, AStreamThatCannotBeMadeFailsWithTheWritingText)
{
  const std::filesystem::path path = m_folder / "read-only.zqt";
  // Dropping the storage closes the exclusive handle and leaves an empty file that can be opened
  // again for reading.
  NewRoot("read-only.zqt").reset();
  std::unique_ptr<storage::Storage> root;
  ASSERT_EQ(storage::Storage::Open(path, {storage::Access::Read, storage::Share::DenyWrite, false}, root),
            storage::Status::Ok);
  std::string error;
  EXPECT_FALSE(WriteEditHistory(*root, {{kEditSaved, "T", "", "u", "c"}}, error));
  EXPECT_EQ(error, "An error occurred writing to stream EditHistory in parent storage " + path.string());
}

}  // namespace
}  // namespace edit_history_test
