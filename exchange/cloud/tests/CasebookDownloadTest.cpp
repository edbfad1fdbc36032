// The download of a checked-out casebook over HTTPS from the local TLS server: what the server sends,
// what the client answers, and the file it leaves behind.

#include "casebook/document/ProgramIdentity.h"
#include "casebook/tests/CasebookFixture.h"
#include "core/testing/FixedUtcClock.h"
#include "exchange/cloud/tests/CasebookCloudFixture.h"
#include "exchange/cloud/tests/CasebookFiles.h"
#include "exchange/tests/RecordedProgress.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace cloud_test;
using namespace exchange_test;

namespace {

const std::string kRemotePath = "Casebooks/west/case-1.zqt";
// The client is given the path without a leading slash, while the server sees it with one.
const std::string kServedPath = "/" + kRemotePath;

// What the download leaves at the local path.
enum class LeftBehind {
  kNothing,
  kServedBytes,                // exactly what the server sent
  kCasebookWithDownloadEvent,  // the casebook, its history ending in the download
};

class DownloadTest : public ServerTest {
public:
  DownloadTest()
  {
    // The name and the user id reappear in the download event written into the casebook's history.
    // The base fixture has already set the server id; setting it after the password would clear
    // the password.
    cloud.SetName("Central");
    cloud.SetUserId("ann");
    cloud.SetPassword(kPassword);
  }

  // The bytes of a casebook the document wrote; `patch` is written into its "Contents" at offset 0.
  std::string CasebookBytes(const std::string& patch = {})
  {
    // The counter gives each call a file of its own, made1.zqt, then made2.zqt, so a test can ask
    // for several casebooks without writing over an earlier one.
    const std::string path = (served / ("made" + std::to_string(++made) + ".zqt")).string();
    WriteCasebookFile(path);
    if (!patch.empty())
      PatchCasebookContents(path, 0, patch);
    return ReadWholeFile(path);
  }

  FixedUtcClock clock{1797283805};  // 2026-12-14 21:30:05 UTC
  CasebookTestParts parts;
  TempFolder served{"quenda-served"};
  TempFolder local{"quenda-download"};
  int made = 0;
};

// The reply and the error text are functions because the casebook bytes and the local path exist
// only once the test's fixture does.
struct DownloadCase {
  const char* name;
  // The server's reply to the download, made from casebook bytes of the test's.
  std::function<CannedReply(DownloadTest&)> reply;
  // The local path under the test's folder.
  std::string localName;
  bool result;
  // The last-error text for the local path.
  std::function<std::string(const std::string&)> lastError;
  LeftBehind left;
};

// GoogleTest finds this by its name and prints the case's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const DownloadCase& download, std::ostream* out)
{
  *out << download.name;
}

// A body that arrives whole stays at the local path even when it is refused, be it a page sent
// with status 200 or a 404. Nothing is left when the folder is missing or the body breaks off. The
// last-error text is also set on success, to "200: OK".
const DownloadCase kDownloads[] = {
    {"ACasebook", [](DownloadTest& test) { return DownloadReply(test.CasebookBytes(), "case.zqt"); }, "case.zqt", true,
     [](const std::string&) { return "200: OK"; }, LeftBehind::kCasebookWithDownloadEvent},
    {"AnHtmlPageWithStatus200", [](DownloadTest&) { return PageReply("<html><body>Please sign in</body></html>"); },
     "case.zqt", false, [](const std::string& path) { return "Downloaded file is not a valid casebook: " + path; },
     LeftBehind::kServedBytes},
    {"Status404", [](DownloadTest&) { return PageReply("<html><body>gone</body></html>", 404); }, "case.zqt", false,
     [](const std::string&) { return "404: Not Found"; }, LeftBehind::kServedBytes},
    {"ACasebookOfALaterVersion",
     [](DownloadTest& test) { return DownloadReply(test.CasebookBytes("\xC8"), "case.zqt"); }, "case.zqt", false,
     [](const std::string& path) {
       // The patch replaces the first byte of the contents and leaves the rest as this program
       // wrote it, so the message still names this program's own version as the one that saved the
       // file.
       return "Downloaded file is not a readable casebook: " + path + " - Message: " + ProgramProductName() +
              " is unable to open file\n" + path + "\ndue to version incompatibilities.\nThis file was last saved by " +
              ProgramProductName() + " version " + ProgramVersionText();
     },
     LeftBehind::kServedBytes},
    {"ALocalFolderThatIsMissing", [](DownloadTest& test) { return DownloadReply(test.CasebookBytes(), "case.zqt"); },
     "missing/case.zqt", false,
     [](const std::string& path) {
       return "Unable to perform download because local file could not be opened: " + path;
     },
     LeftBehind::kNothing},
    {"ABodyCutOffHalfWay",
     [](DownloadTest& test) {
       CannedReply reply = DownloadReply(test.CasebookBytes(), "case.zqt");
       // The connection ends before the announced length is reached, which libcurl reports as
       // CURLE_PARTIAL_FILE.
       reply.cutShort = true;
       return reply;
     },
     "case.zqt", false, [](const std::string&) { return curl_easy_strerror(CURLE_PARTIAL_FILE); },
     LeftBehind::kNothing},
};

class DownloadCaseTest : public DownloadTest, public testing::WithParamInterface<DownloadCase> {};

TEST_P(DownloadCaseTest, AnswersAndLeavesTheFileAsTheServerSentIt)
{
  // Built once and kept, because the body is compared with the file further down; a second call
  // would make another casebook.
  const CannedReply reply = GetParam().reply(*this);
  server->SetReply(kServedPath, reply);
  const std::string path = (local / GetParam().localName).string();
  EXPECT_EQ(cloud.DownloadFileGET(path, kRemotePath), GetParam().result);
  EXPECT_EQ(cloud.GetLastErrorText(), GetParam().lastError(path));
  switch (GetParam().left) {
  case LeftBehind::kNothing:
    EXPECT_FALSE(std::filesystem::exists(path));
    break;
  case LeftBehind::kServedBytes:
    // Byte for byte: a refused file gets no download event and is not otherwise altered.
    EXPECT_EQ(ReadWholeFile(path), reply.body);
    break;
  case LeftBehind::kCasebookWithDownloadEvent: {
    // The bytes are not compared here, since the client adds an entry to the casebook after the
    // transfer. That entry has to be the last one and takes its time from the fixed clock.
    const EditHistory history = ReadCasebookHistory(path);
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.back(),
              (EditHistoryEntry{kEditDownloaded, "2026-12-14 21:30:05", "Central", "ann", cloud.GetMachineName()}));
    break;
  }
  }
  if (GetParam().result)
    EXPECT_TRUE(Errors().empty()) << log.Text();
  else
    EXPECT_FALSE(Errors().empty());
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(CasebookCloud, DownloadCaseTest, testing::ValuesIn(kDownloads),
                         [](const testing::TestParamInfo<DownloadCase>& info) { return std::string(info.param.name); });

TEST_F(DownloadTest, TheRequestGoesToTheRemotePathOnTheServer)
{
  server->SetReply(kServedPath, DownloadReply(CasebookBytes(), "case.zqt"));
  ASSERT_TRUE(cloud.DownloadFileGET((local / "case.zqt").string(), kRemotePath));
  EXPECT_EQ(RequestLines(), std::vector<std::string>{"GET " + kServedPath + " HTTP/1.1"});
  // The first record shows the full address, including the port that is part of the server id.
  EXPECT_EQ(Infos().front(), "Performing HTTP GET: https://" + cloud.GetServerId() + "/" + kRemotePath);
}

TEST_F(DownloadTest, AMissingLocalFolderSendsNoRequest)
{
  ASSERT_FALSE(cloud.DownloadFileGET((local / "missing" / "case.zqt").string(), kRemotePath));
  EXPECT_TRUE(server->Requests().empty());
  // The local file is opened before a curl handle is made, so a path that cannot be opened costs
  // neither a handle nor a request.
  EXPECT_EQ(cloud.GetCurlHandle(), nullptr);
}

TEST_F(DownloadTest, ACutOffBodyIsReportedAsTheTransfersFailure)
{
  CannedReply reply = DownloadReply(CasebookBytes(), "case.zqt");
  reply.cutShort = true;
  server->SetReply(kServedPath, reply);
  EXPECT_FALSE(cloud.DownloadFileGET((local / "case.zqt").string(), kRemotePath));
  // A single record: after a failed transfer the client does not go on to complain that the file
  // is no valid casebook.
  EXPECT_EQ(Errors(), std::vector<std::string>{std::string("Unable to perform Curl operation: ") +
                                               curl_easy_strerror(CURLE_PARTIAL_FILE)});
}

TEST_F(DownloadTest, ADownloadOfAnnouncedSizeStepsTheProgressDialog)
{
  RecordedProgressMaker maker;
  server->SetReply(kServedPath, DownloadReply(CasebookBytes(), "case.zqt"));
  ASSERT_TRUE(cloud.DownloadFileGET((local / "case.zqt").string(), kRemotePath));
  EXPECT_EQ(maker.log.made, 1);
  EXPECT_EQ(maker.log.caption, 5450u);
  // One step per whole percent; fractions left over at a step are dropped.
  EXPECT_GE(maker.log.steps, 1);
  EXPECT_LE(maker.log.steps, 100);
  // The dialog is gone by the time the call returns.
  EXPECT_EQ(maker.log.destroyed, 1);
}

TEST_F(DownloadTest, ADownloadOfUnknownSizeOpensNoDialog)
{
  RecordedProgressMaker maker;
  CannedReply reply = DownloadReply(CasebookBytes(), "case.zqt");
  // Without an announced length there is no total to take a percentage of; the download must still
  // succeed and record its event.
  reply.unsized = true;
  server->SetReply(kServedPath, reply);
  ASSERT_TRUE(cloud.DownloadFileGET((local / "case.zqt").string(), kRemotePath));
  EXPECT_EQ(maker.log.made, 0);
  EXPECT_EQ(ReadCasebookHistory((local / "case.zqt").string()).back().kind, kEditDownloaded);
}

// A download killed while it waits for the body leaves nothing at the local path, where the next check-out
// would take it for the casebook; the next download of the path leaves the casebook alone there.
TEST_F(DownloadTest, AKilledDownloadLeavesNothingAtThePathAndTheNextOneSweepsIt)
{
  CannedReply stalled = DownloadReply(CasebookBytes(), "case.zqt");
  stalled.neverAnswer = true;
  server->SetReply(kServedPath, stalled);
  const std::string path = (local / "case.zqt").string();
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // Runs in the child, on its copy of the client, while the parent watches the server. Should
    // the call return, _exit ends the child at once, without destroying its copies of the
    // fixture's objects or running further tests.
    cloud.DownloadFileGET(path, kRemotePath);
    ::_exit(0);
  }
  // Killed once the request has gone out, its file made.
  for (int wait = 0; wait < 400 && server->Requests().empty(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ::kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is really gone, so that it cannot still be writing when the path is
  // examined.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The loop above gives up after 400 waits of 25 ms, about 10 seconds. This check tells a child
  // that never sent its request from one killed during the transfer.
  ASSERT_FALSE(server->Requests().empty());
  EXPECT_FALSE(std::filesystem::exists(path));

  const std::string casebook = CasebookBytes();
  server->SetReply(kServedPath, DownloadReply(casebook, "case.zqt"));
  ASSERT_TRUE(cloud.DownloadFileGET(path, kRemotePath)) << cloud.GetLastErrorText();
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(local.Path()))
    names.push_back(entry.path().filename().string());
  // The folder is listed whole, because a leftover of the killed download could lie there under
  // another name and escape a look at the path alone.
  EXPECT_EQ(names, std::vector<std::string>{"case.zqt"});
}

}  // namespace
