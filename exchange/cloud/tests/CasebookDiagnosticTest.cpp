// The installation diagnostic against a local HTTPS server and a local FTP server reached through one
// address: each step's record, its outcome, and the check-in's result.

#include "casebook/tests/CasebookFixture.h"
#include "core/testing/FixedUtcClock.h"
#include "exchange/cloud/tests/CasebookCloudFixture.h"
#include "exchange/cloud/tests/CasebookFiles.h"
#include "tests/support/LocalFtpServer.h"
#include "tests/support/LocalPortSplitter.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace cloud_test;

namespace {

// The account of the settings' defaults, which the upload signs in with.
constexpr const char* kUploadUser = "RemoteClient";
constexpr const char* kUploadPassword = "GlaverPund7";
const std::string kCaseGuid = "42423999-A8B8-4676-AF84-4F4799BFD7F1";

// Picks the diagnostic's own records out of a log that also holds those of the transfers beneath
// it. " succeeded" may be followed by a value, as in "GetName succeeded: Central", so it is looked
// for anywhere, while " failed" has to end the message.
bool IsStepRecord(const std::string& message)
{
  return message.starts_with("Testing: ") || message.find(" succeeded") != std::string::npos ||
         message.ends_with(" failed") || message.starts_with("Data read via Curl: ");
}

// Sets up a server on which the steps succeed; a test then replaces the one reply it wants to go
// wrong, or points the run at another address.
class DiagnosticTest : public ServerTest {
public:
  DiagnosticTest()
  {
    std::filesystem::create_directory(ftpRoot / "Upload");
    std::filesystem::create_directory(served / "cases");
    WriteCasebookFile((served / "cases" / "diag.zqt").string());
    Reply("GetName", XmlReply(ReturnReply("<code>0</code><CCSSName>Central</CCSSName>")));
    Reply("GetId", XmlReply(ReturnReply("<code>0</code><CCSSID>srv-42</CCSSID>")));
    Reply("GetAllZerurizs", XmlReply(ReturnReply("<code>0</code><ValueList><item label=\"Crash Report\">cr.brfs</item>"
                                                 "<item label=\"Site\">site.brfs</item></ValueList>")));
    Reply("GetInbox", XmlReply(ReturnReply("<code>0</code><ValueList><case><CaseGuid>" + kCaseGuid +
                                           "</CaseGuid></case></ValueList>")));
    Reply("CancelCheckOut", XmlReply(ReturnReply("<code>0</code>")));
    Reply("CheckOutCaseBook", XmlReply(ReturnReply("<code>0</code><FileLocationGET>cases/diag.zqt</FileLocationGET>")));
    // Served at the path the check-out reply names, with a leading slash. Change the two together.
    server->SetReply("/cases/diag.zqt",
                     DownloadReply(ReadWholeFile((served / "cases" / "diag.zqt").string()), "diag.zqt"));
    Reply("CheckInCaseBook", XmlReply(ReturnReply("<code>0</code><message>ok</message>")));
  }

  // A second call for the same operation replaces the earlier reply, which lets a test override
  // what the constructor set.
  void Reply(const std::string& operation, CannedReply reply) { server->SetReply(kServicePath + operation, reply); }
  // Points the run at `serverId`, with the local file in the test's folder.
  void Target(const std::string& serverId)
  {
    cloud.SetDiagnosticTargetForTests(
        {.serverId = serverId, .inboxId = "cr.brfs", .localPath = LocalPath(), .uploadFolder = "Upload"});
  }
  std::string LocalPath() const { return (local / "diag.zqt").string(); }
  // The step records of one severity, in the log's order.
  std::vector<std::string> StepRecords(const std::string& tag) const
  {
    // Takes the records of one severity first and then drops those that are not step records, so
    // the order of the log is kept.
    std::vector<std::string> records = LogMessages(log.Text(), tag);
    std::erase_if(records, [](const std::string& message) { return !IsStepRecord(message); });
    return records;
  }

  FixedUtcClock clock{1797283805};  // 2026-12-14 21:30:05 UTC
  CasebookTestParts parts;
  const TempProfile settings;
  TempFolder served{"quenda-diag-served"};
  TempFolder local{"quenda-diag-local"};
  TempFolder ftpRoot{"quenda-diag-ftp"};
  // Uses the same certificate as the HTTPS server, because the transfers trust no other authority
  // during the test.
  LocalFtpServer ftp{ftpRoot.Path(), kUploadUser, kUploadPassword,
                     LocalFtpServer::Tls{m_certificate.Certificate(), m_certificate.Key()}};
  // The diagnostic takes a single server id, yet it speaks both HTTPS and FTP, so one port has to
  // lead to both servers. Members are built in the order declared: this one reads the FTP server's
  // port and must stay below it, as that server must stay below its folder.
  LocalPortSplitter splitter{server->Port(), ftp.Port()};
};

TEST_F(DiagnosticTest, EveryStepSucceedsAgainstAWorkingServer)
{
  // Given while the client still holds the fixture's server id. The run's target has the
  // splitter's port instead, so it counts as another server.
  cloud.SetPassword(kPassword);
  Target("127.0.0.1:" + std::to_string(splitter.Port()));
  EXPECT_TRUE(cloud.Test()) << log.Text();
  const std::vector<std::string> infos = StepRecords("INF ");
  // Nine steps with two records each, the announcement and the outcome: six checked next, two for
  // the inbox, ten after it. GetAllZerurizs reports one record though the reply holds two items.
  ASSERT_EQ(infos.size(), 18U) << log.Text();
  EXPECT_EQ(std::vector<std::string>(infos.begin(), infos.begin() + 6),
            (std::vector<std::string>{"Testing: GetName", "GetName succeeded: Central", "Testing: GetId",
                                      "GetId succeeded: srv-42", "Testing: GetAllZerurizs",
                                      "GetAllZerurizs succeeded - zeruriz 0: Crash Report"}));
  // The inbox step has no "succeeded" record; its outcome is the text it read, so it is checked
  // apart from the others.
  EXPECT_EQ(infos[6], "Testing: GetInbox");
  EXPECT_TRUE(infos[7].starts_with("Data read via Curl: ")) << infos[7];
  // The document's text runs over several lines of the record.
  const std::string text = log.Text();
  const std::size_t dataRead = text.find("Data read via Curl: ");
  // The search starts at the record itself, so the guid cannot be matched in an earlier one. Were
  // the record absent, the start would be npos and this check would fail as well.
  EXPECT_NE(text.find("<CaseGuid>" + kCaseGuid + "</CaseGuid>", dataRead), std::string::npos) << text;
  EXPECT_EQ(
      std::vector<std::string>(infos.begin() + 8, infos.end()),
      (std::vector<std::string>{"Testing: CancelCasebookCheckOut", "CancelCasebookCheckOut succeeded",
                                "Testing: CheckOutCasebook", "CheckOutCasebook succeeded: cases/diag.zqt",
                                "Testing: DownloadFileGET", "DownloadFileGET succeeded", "Testing: UploadFileFTP",
                                "UploadFileFTP succeeded", "Testing: CheckInCasebook", "CheckInCasebook succeeded"}));
  EXPECT_TRUE(StepRecords("ERR ").empty()) << log.Text();
  // The server's name is kept, as the connect dialog keeps it; the inbox asked for is the selected one.
  EXPECT_EQ(cloud.GetName(), "Central");
  EXPECT_EQ(cloud.GetSelectedInbox(), "cr.brfs");
  // Credentials given for another server do not travel to the diagnostic's.
  EXPECT_TRUE(cloud.GetPassword().empty());
  // The file arrives in the upload folder of the target under the name of the local path.
  EXPECT_TRUE(std::filesystem::exists(ftpRoot / "Upload" / "diag.zqt"));
  const std::vector<RecordedRequest> requests = server->Requests();
  ASSERT_FALSE(requests.empty());
  // The check-in must be the last request the server sees, after the upload, and it carries both
  // the file name and the case's guid.
  EXPECT_NE(requests.back().line.find("CheckInCaseBook?"), std::string::npos);
  EXPECT_NE(requests.back().line.find("diag.zqt"), std::string::npos);
  EXPECT_NE(requests.back().line.find(kCaseGuid), std::string::npos);
}

TEST_F(DiagnosticTest, TheResultIsTheCheckInsWhateverTheEarlierStepsGave)
{
  // The other replies remain those of the constructor, so this is the one step that fails, and it
  // alone turns the result to false.
  Reply("CheckInCaseBook", XmlReply(ReturnReply("<code>5</code><message>not checked out</message>")));
  Target("127.0.0.1:" + std::to_string(splitter.Port()));
  EXPECT_FALSE(cloud.Test());
  EXPECT_EQ(StepRecords("ERR "), std::vector<std::string>{"CheckInCasebook failed"});
}

TEST_F(DiagnosticTest, AFailingStepDoesNotStopTheLaterOnes)
{
  // Nothing listens on this port, so the steps fail for want of a connection.
  Target("127.0.0.1:" + std::to_string(UnusedLocalPort()));
  EXPECT_FALSE(cloud.Test());
  // Eight failures for nine announced steps: the inbox step writes no "failed" record but its
  // usual one with nothing after the colon, which is looked for below by exact match.
  EXPECT_EQ(StepRecords("ERR "),
            (std::vector<std::string>{"GetName failed", "GetId failed", "GetAllZerurizs failed",
                                      "CancelCasebookCheckOut failed", "CheckOutCasebook failed",
                                      "DownloadFileGET failed", "UploadFileFTP failed", "CheckInCasebook failed"}));
  const std::vector<std::string> infos = StepRecords("INF ");
  EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                          [](const std::string& message) { return message.starts_with("Testing: "); }),
            9);
  EXPECT_NE(std::find(infos.begin(), infos.end(), "Data read via Curl: "), infos.end()) << log.Text();
  EXPECT_TRUE(cloud.GetName().empty());
}

}  // namespace
