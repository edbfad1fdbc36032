// The upload check and the transfer events of a casebook file's own edit history, over casebooks the
// document writes and compound files made to fail each check.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/EditHistory.h"
#include "casebook/document/ProgramIdentity.h"
#include "casebook/tests/CasebookFixture.h"
#include "casebook/tests/CasebookTestParts.h"
#include "casebook/tests/OlefileListing.h"
#include "core/testing/FixedUtcClock.h"
#include "exchange/cloud/tests/CasebookCloudFixture.h"
#include "exchange/cloud/tests/CasebookFiles.h"
#include "storage/Storage.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace cloud_test;

namespace upload_test {
namespace {

using Bytes = std::vector<BYTE>;

// A count of five events followed by the kind of one: more events than the stream holds.
const Bytes kDamagedHistory{5, 0, 0, 0, 1, 0, 0, 0};

// The path ends the text, so a test can compare the whole string, whether it stands in a warning
// or in the caller's error argument.
std::string ReadErrorOf(const std::string& path)
{
  return "An error occurred reading from stream EditHistory in parent storage " + path;
}

// The first line of a text: a record's message as the log's record list shows it.
std::string FirstLine(const std::string& text)
{
  // Without a line break find gives npos, and substr then keeps the whole text.
  return text.substr(0, text.find('\n'));
}

// Works on casebooks in a temporary folder under a fixed clock, so an expected event can be
// written down whole. The members are public because the rows of kRefusedFiles call the helpers
// and fill the holders from outside the class.
class UploadPreparationTest : public LoggedTest {
public:
  UploadPreparationTest()
  {
    // Event repeats these two values; change them together.
    cloud.SetName("Central");
    cloud.SetUserId("ann");
  }

  // A casebook as the document writes it, without an edit history.
  std::string WriteCasebook(const std::string& name)
  {
    // The refused-file rows pass a full path as the name. The join has to give it back as it is,
    // which std::filesystem does: an absolute right side replaces the left.
    const std::string path = (folder / name).string();
    WriteCasebookFile(path);
    return path;
  }
  static void WriteHistory(const std::string& path, const EditHistory& history)
  {
    std::unique_ptr<storage::Storage> root;
    // A failed ASSERT leaves this helper, not the test that called it, which then goes on with the
    // file as it stands.
    ASSERT_EQ(storage::Storage::Open(path, kCasebookReadWrite, root), storage::Status::Ok);
    std::string error;
    ASSERT_TRUE(::WriteEditHistory(*root, history, error)) << error;
    ASSERT_EQ(root->Commit(), storage::Status::Ok);
  }
  // Goes round the history writer, so that the stream can hold bytes which do not parse.
  static void WriteHistoryBytes(const std::string& path, const Bytes& bytes)
  {
    std::unique_ptr<storage::Storage> root;
    ASSERT_EQ(storage::Storage::Open(path, kCasebookReadWrite, root), storage::Status::Ok);
    std::unique_ptr<storage::Stream> stream;
    ASSERT_EQ(root->CreateStream("EditHistory", storage::CreateDisposition::Replace, stream), storage::Status::Ok);
    ASSERT_EQ(stream->Write(bytes.data(), bytes.size()), storage::Status::Ok);
    // Lets go of the stream first, so that none is open on the storage when it commits.
    stream.reset();
    ASSERT_EQ(root->Commit(), storage::Status::Ok);
  }
  // Gives no bytes when the file or the stream cannot be opened, so a comparison with a non-empty
  // value also proves that the stream is there.
  static Bytes HistoryBytes(const std::string& path)
  {
    std::unique_ptr<storage::Storage> root;
    // Declared after root and so destroyed before the storage it came from.
    std::unique_ptr<storage::Stream> stream;
    Bytes bytes;
    if (storage::Succeeded(storage::Storage::Open(path, kCasebookReadOnly, root)) &&
        storage::Succeeded(root->OpenStream("EditHistory", storage::Access::Read, stream)))
      stream->ReadToEnd(bytes);
    return bytes;
  }
  // The time is the fixed clock's instant as text. The machine name is asked of the client, since
  // it differs from host to host.
  EditHistoryEntry Event(std::int32_t kind) const
  {
    return {kind, "2026-12-14 21:30:05", "Central", "ann", cloud.GetMachineName()};
  }
  std::vector<std::string> Warnings() const { return LogMessages(log.Text(), "WRN "); }

  // Members are built in this order and destroyed in reverse: the clock is there before the client
  // and outlives it.
  FixedUtcClock clock{1797283805};  // 2026-12-14 21:30:05 UTC
  CasebookTestParts parts;
  TempFolder folder{"quenda-upload"};
  CCasebookCloud cloud;
  // What holds the file while the client tries it.
  std::unique_ptr<storage::Storage> heldHere;
  // Both holders stand after the folder, so they let go of the file before the folder is
  // destroyed.
  std::unique_ptr<HeldByAnotherProcess> heldElsewhere;
};

// One way to make a file the upload check refuses. The maker gets the fixture so that it can leave
// a lock there that outlasts the call, and the expected text is a function because the path is
// known only at run time.
struct RefusedFile {
  const char* name;
  // Writes the file at the path (or leaves it missing).
  std::function<void(UploadPreparationTest&, const std::string&)> make;
  // The last-error text for the path.
  std::function<std::string(const std::string&)> lastError;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in place of its raw
// bytes.
void PrintTo(const RefusedFile& refused, std::ostream* out)
{
  *out << refused.name;
}

// An empty message leaves the text ending right after "Message: ", which is what the rows without
// contents and with a held file expect.
std::string NotReadable(const std::string& path, const std::string& message)
{
  return "Uploaded file is not a readable casebook: " + path + " - Message: " + message;
}

const RefusedFile kRefusedFiles[] = {
    {"MissingPath", [](auto&, auto&) {},
     [](const std::string& path) {
       return "Unable to perform upload because local file could not be opened: " + path;
     }},
    {"PlainText", [](auto&, const std::string& path) { std::ofstream(path) << "just words\n"; },
     [](const std::string& path) { return "Uploaded file is not a valid casebook: " + path; }},
    {"OtherFamily",
     [](UploadPreparationTest& test, const std::string& path) {
       // The document writes a good casebook first, so the patched bytes alone can cause the
       // refusal.
       test.WriteCasebook(path);
       PatchCasebookContents(path, 1, "XYZ");
     },
     [](const std::string& path) {
       return NotReadable(path, "An error occurred loading file\n" + path + "\nThis file is not compatible with " +
                                    ProgramProductName() + " version " + ProgramVersionText());
     }},
    {"LaterVersion",
     [](UploadPreparationTest& test, const std::string& path) {
       test.WriteCasebook(path);
       PatchCasebookContents(path, 0, "\xC8");
     },
     [](const std::string& path) {
       return NotReadable(path, ProgramProductName() + " is unable to open file\n" + path +
                                    "\ndue to version incompatibilities.\nThis file was last saved by " +
                                    ProgramProductName() + " version " + ProgramVersionText());
     }},
    {"NoContents",
     [](auto&, const std::string& path) {
       std::unique_ptr<storage::Storage> root;
       // A compound file with no streams gets past the check that turns plain text away, but has
       // nothing to load. The root closes at the end of the lambda, so this is not a case of a
       // held file.
       ASSERT_EQ(storage::Storage::Create(path, storage::CreateDisposition::FailIfExists, kCasebookReadWrite, root),
                 storage::Status::Ok);
     },
     [](const std::string& path) { return NotReadable(path, ""); }},
    {"HeldInThisProcess",
     [](UploadPreparationTest& test, const std::string& path) {
       test.WriteCasebook(path);
       // Opened into the fixture, not a local, so that the file is still held when the client
       // tries it.
       ASSERT_EQ(storage::Storage::Open(path, kCasebookReadWrite, test.heldHere), storage::Status::Ok);
     },
     [](const std::string& path) { return NotReadable(path, ""); }},
    {"HeldByAnotherProcess",
     [](UploadPreparationTest& test, const std::string& path) {
       test.WriteCasebook(path);
       test.heldElsewhere = std::make_unique<HeldByAnotherProcess>(path);
       // If the other process did not hold the file, the casebook would be an ordinary good one
       // and the row would test nothing.
       ASSERT_TRUE(test.heldElsewhere->Held());
     },
     [](const std::string& path) { return NotReadable(path, ""); }},
};

class RefusedUploadTest : public UploadPreparationTest, public testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedUploadTest, FailsWithItsTextAndChangesNothing)
{
  const std::string path = (folder / "case.zqt").string();
  GetParam().make(*this, path);
  // Taken after the maker has run, so it includes the row's own damage. A missing file gives no
  // bytes.
  const Bytes before = ReadFileBytes(path);
  EXPECT_FALSE(cloud.PrepareFileForUpload(path));
  const std::string expected = GetParam().lastError(path);
  EXPECT_EQ(cloud.GetLastErrorText(), expected);
  // The record list shows a message's first line, so the whole text, which can span several, is
  // looked for in the raw log below.
  EXPECT_EQ(Errors().back(), FirstLine(expected));
  EXPECT_NE(log.Text().find(expected), std::string::npos) << log.Text();
  // Both holders go before the last read, which then sees the file as they leave it. Resetting an
  // unused one does nothing.
  heldHere.reset();
  heldElsewhere.reset();
  EXPECT_EQ(ReadFileBytes(path), before);
  // No bytes before stands for the missing file: the refusal must not have created one.
  EXPECT_EQ(std::filesystem::exists(path), !before.empty());
}

INSTANTIATE_TEST_SUITE_P(CasebookCloud, RefusedUploadTest, testing::ValuesIn(kRefusedFiles),
                         [](const testing::TestParamInfo<RefusedFile>& info) { return std::string(info.param.name); });

TEST_F(UploadPreparationTest, ACasebookWithoutHistoryGetsExactlyTheUploadEvent)
{
  const std::string path = WriteCasebook("case.zqt");
  EXPECT_TRUE(cloud.PrepareFileForUpload(path));
  // Comparing the whole history also rules out a second event or a "created" one added along the
  // way.
  EXPECT_EQ(ReadCasebookHistory(path), EditHistory{Event(kEditPreparedForUpload)});
  EXPECT_EQ(cloud.GetLastErrorText(), "");
  EXPECT_TRUE(Errors().empty());
  // An independent reader finds the stream in the file.
  const std::vector<std::string> listing = OlefileListing(path);
  // rfind from position 0 matches at the start of the line only, and the space after the name
  // keeps out streams whose names merely begin with it.
  EXPECT_TRUE(std::any_of(listing.begin(), listing.end(), [](const std::string& line) {
    return line.rfind("f EditHistory ", 0) == 0;
  })) << testing::PrintToString(listing);
}

TEST_F(UploadPreparationTest, TheUploadEventFollowsTheEventsAlreadyThere)
{
  const std::string path = WriteCasebook("case.zqt");
  // User, machine and times differ from the fixture's, so an earlier event rewritten with the
  // client's own values would show.
  const EditHistory earlier{{kEditCreated, "2026-01-02 03:04:05", "", "bo", "desk"},
                            {kEditSaved, "2026-01-03 03:04:05", "", "bo", "desk"}};
  WriteHistory(path, earlier);
  EXPECT_TRUE(cloud.PrepareFileForUpload(path));
  EditHistory expected = earlier;
  expected.push_back(Event(kEditPreparedForUpload));
  EXPECT_EQ(ReadCasebookHistory(path), expected);
}

// A history that cannot be read does not block the upload: the call succeeds, the event is left
// out, and the bytes stay as they were. They are compared raw because the reader would fail on
// them.
TEST_F(UploadPreparationTest, ADamagedHistoryPassesUnchangedWithAWarning)
{
  const std::string path = WriteCasebook("case.zqt");
  WriteHistoryBytes(path, kDamagedHistory);
  EXPECT_TRUE(cloud.PrepareFileForUpload(path));
  EXPECT_EQ(HistoryBytes(path), kDamagedHistory);
  EXPECT_EQ(Warnings(),
            std::vector<std::string>{"EditHistory stream unreadable, edit event not recorded: " + ReadErrorOf(path)});
  EXPECT_TRUE(Errors().empty());
}

TEST_F(UploadPreparationTest, ADownloadEventIsAppendedToTheCallersOpenStorage)
{
  const std::string path = WriteCasebook("case.zqt");
  {
    // The inner block closes the storage before the file is opened again by its path below.
    std::unique_ptr<storage::Storage> root;
    ASSERT_EQ(storage::Storage::Open(path, kCasebookReadWrite, root), storage::Status::Ok);
    std::string error;
    EXPECT_TRUE(cloud.UpdateEditHistory(*root, kEditDownloaded, error)) << error;
    // Still the caller's: the storage stays open and usable.
    EditHistory read;
    EXPECT_TRUE(ReadEditHistory(*root, read, error));
    // Read through the same open storage; the check after the block proves that the event also
    // reached the file.
    EXPECT_EQ(read, EditHistory{Event(kEditDownloaded)});
  }
  EXPECT_EQ(ReadCasebookHistory(path), EditHistory{Event(kEditDownloaded)});
}

TEST_F(UploadPreparationTest, ADamagedHistoryKeepsTheDownloadEventOutWithTheReadersText)
{
  const std::string path = WriteCasebook("case.zqt");
  WriteHistoryBytes(path, kDamagedHistory);
  std::unique_ptr<storage::Storage> root;
  ASSERT_EQ(storage::Storage::Open(path, kCasebookReadWrite, root), storage::Status::Ok);
  std::string error;
  // True together with a filled error text: the return value alone tells success here, so a caller
  // must not take a non-empty text for failure.
  EXPECT_TRUE(cloud.UpdateEditHistory(*root, kEditDownloaded, error));
  EXPECT_EQ(error, ReadErrorOf(path));
  EXPECT_EQ(Warnings().size(), 1u);
  // The storage is released first because HistoryBytes opens the same file, and a casebook held
  // open in this process can refuse a second opening.
  root.reset();
  EXPECT_EQ(HistoryBytes(path), kDamagedHistory);
}

TEST_F(UploadPreparationTest, AStorageThatRefusesTheStreamFailsWithTheWritersText)
{
  const std::string path = WriteCasebook("case.zqt");
  std::unique_ptr<storage::Storage> root;
  // Reading the absent history works on a read-only storage; writing the stream does not. Unlike a
  // damaged history, this makes the call return false.
  ASSERT_EQ(storage::Storage::Open(path, kCasebookReadOnly, root), storage::Status::Ok);
  std::string error;
  EXPECT_FALSE(cloud.UpdateEditHistory(*root, kEditDownloaded, error));
  EXPECT_EQ(error, "An error occurred writing to stream EditHistory in parent storage " + path);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Failure storing EditHistory"});
}

// In a child process whose files may not grow past half the casebook's size, so the rewritten casebook
// cannot be written out: the failure is logged with the path and the storage's text, and the last error of the earlier
// refusal stays.
TEST_F(UploadPreparationTest, AHistoryThatCannotBeWrittenOutFailsAndKeepsTheLastError)
{
  const std::string path = WriteCasebook("case.zqt");
  const Bytes before = ReadFileBytes(path);
  // Room for the child's own log, none for a new image of the casebook.
  ASSERT_GE(before.size(), 2048u);
  // The child reports through a pipe, since a failed expectation in its copy of the test would not
  // reach the parent.
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  // The size limit and the ignored signal apply to a whole process, so a forked child takes them
  // and the test run is spared.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // SIGXFSZ would end the child at the first write past the limit. Ignored, it lets that write
  // fail with an error the storage can report.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Gives the client a last error, so there is something for the later failure to keep.
    const bool refused = !cloud.PrepareFileForUpload((folder / "missing.zqt").string());
    const std::string earlier = cloud.GetLastErrorText();
    // Starts after the first refusal, so the report carries the second attempt's records.
    LogCapture own;
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // The hard limit stays, so the child may raise the soft one again without privileges.
    rlimit small = limit;
    // A casebook of 2048 bytes, the least allowed above, gives a limit of 1024.
    small.rlim_cur = static_cast<rlim_t>(before.size() / 2);
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool prepared = cloud.PrepareFileForUpload(path);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Three digits for refused, prepared and last error kept, then the log.
    const std::string text = std::string(refused ? "1" : "0") + (prepared ? "1" : "0") +
                             (cloud.GetLastErrorText() == earlier ? "1" : "0") + own.Text();
    // A short write needs no check here: the parent would miss the text. The child then leaves by
    // _exit, which runs no destructors, so the temporary folder the parent still uses is not
    // removed.
    [[maybe_unused]] const ssize_t written = ::write(report[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(report[1]);
  std::string text;
  char buffer[4096];
  // read gives 0 once no write end is open. The parent has closed its own, or this loop would wait
  // for ever after the child's exit.
  for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(got));
  ::close(report[0]);
  // Waiting comes after the pipe is drained; the other way round, a report larger than the pipe
  // would block both processes.
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child that died before reporting leaves no text and stops the test here.
  ASSERT_GE(text.size(), 3u);
  EXPECT_EQ(text.substr(0, 3), "101") << "refused first, failed, last error kept";
  EXPECT_NE(text.find("Unable to write EditHistory stream to the compound file: " + path +
                      "\nError message: " + "Error 6795 - Commit activity failed in storage object " + path),
            std::string::npos)
      << text;
  EXPECT_EQ(ReadFileBytes(path), before);
}

}  // namespace
}  // namespace upload_test
