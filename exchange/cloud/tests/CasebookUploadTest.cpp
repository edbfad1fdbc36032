// The upload of a casebook by FTP with TLS required on the control and the data connection, in active
// mode, to a local server with the test certificate, under the account of the settings.

#include "casebook/tests/CasebookFixture.h"
#include "core/testing/FixedUtcClock.h"
#include "exchange/cloud/tests/CasebookCloudFixture.h"
#include "exchange/cloud/tests/CasebookFiles.h"
#include "exchange/tests/RecordedProgress.h"
#include "tests/support/LocalFtpServer.h"
#include "tests/support/TempProfile.h"

#include <arpa/inet.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace cloud_test;
using namespace exchange_test;

namespace {

// The account the client is expected to use when the settings name none; the tests start their
// servers with it.
constexpr const char* kDefaultUser = "RemoteClient";
constexpr const char* kDefaultPassword = "GlaverPund7";
// Relative, so it serves both as the remote path of the upload and, joined to root, as the place
// where the file arrives.
const std::string kUploadPath = "inbox/case.zqt";

// Joins a client to a local server whose files lie in root, while the casebooks to send lie in a
// separate folder. A test first makes its settings, then starts a server, which also points the
// client at it, and then uploads.
class UploadTest : public LoggedTest {
public:
  UploadTest()
  {
    // The upload does not create remote folders, so the target folder has to be there beforehand.
    std::filesystem::create_directory(root / "inbox");
    cloud.SetName("Central");
    cloud.SetUserId("ann");
  }

  std::string WriteLocalCasebook()
  {
    const std::string path = (local / "case.zqt").string();
    WriteCasebookFile(path);
    return path;
  }
  // The port is known once a server runs, so this is called after the start and before the upload.
  void ConnectTo(int port) { cloud.SetServerId("127.0.0.1:" + std::to_string(port)); }
  // The TLS server, signing in `user` with `password`.
  std::unique_ptr<LocalFtpServer> StartServer(const std::string& user, const std::string& password)
  {
    // The caller owns the server and must keep it until its last check of the server's log.
    auto server = std::make_unique<LocalFtpServer>(root.Path(), user, password,
                                                   LocalFtpServer::Tls{certificate.Certificate(), certificate.Key()});
    ConnectTo(server->Port());
    return server;
  }
  // Whatever the server holds besides the empty "inbox" folder.
  std::vector<std::filesystem::path> Served() const
  {
    // Walks the whole tree, so a partly written file or a newly made folder counts as well.
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.Path()))
      if (entry.path() != root / "inbox")
        paths.push_back(entry.path());
    return paths;
  }

  // The upload event takes its time from this clock, which lets the test state the event in full.
  FixedUtcClock clock{1797283805};  // 2026-12-14 21:30:05 UTC
  CasebookTestParts parts;
  TrustedTestCertificate certificate;
  TempFolder root{"quenda-ftp-root"};
  TempFolder local{"quenda-upload"};
  CCasebookCloud cloud;
};

TEST_F(UploadTest, APreparedCasebookArrivesByteForByteWithItsUploadEvent)
{
  // Empty settings make the client fall back to its default account.
  const TempProfile settings;
  const auto server = StartServer(kDefaultUser, kDefaultPassword);
  RecordedProgressMaker progress;
  const std::string path = WriteLocalCasebook();
  ASSERT_TRUE(cloud.UploadFileFTP(path, kUploadPath)) << log.Text();
  const std::string arrived = ReadWholeFile(root / kUploadPath);
  // The local file is read after the upload, when preparation has already added the event.
  // Equality therefore means that the prepared file was sent, not the one first written.
  EXPECT_EQ(arrived, ReadWholeFile(path));
  // The outer parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(ReadCasebookHistory((root / kUploadPath).string()),
            (EditHistory{{kEditPreparedForUpload, "2026-12-14 21:30:05", "Central", "ann", cloud.GetMachineName()}}));
  EXPECT_EQ(Infos(), std::vector<std::string>{"Performing FTP: ftp://127.0.0.1:" + std::to_string(server->Port()) +
                                              "/" + kUploadPath});
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(progress.log.made, 1);
  // How many steps a transfer takes is not fixed, so one is enough.
  EXPECT_GE(progress.log.steps, 1);
  EXPECT_EQ(log.Text().find(kDefaultPassword), std::string::npos);
}

// One pairing of the client's settings with the account the server knows, and whether they fit.
struct UploadAccount {
  const char* name;
  std::string settings;
  std::string serverUser;
  std::string serverPassword;
  bool accepted;
};

void PrintTo(const UploadAccount& account, std::ostream* out)
{
  *out << account.name;
}

// User and password fall back separately: a row that sets just the user signs in with that user
// and the default password. The refused rows cross the two accounts in both directions.
const UploadAccount kAccounts[] = {
    {"TheDefaultWhenTheKeysAreAbsent", "[Explorer]\nIP=elsewhere\n", kDefaultUser, kDefaultPassword, true},
    {"TheConfiguredAccount", std::string("[Explorer]\nFtpUser=surveyor\nFtpPassword=") + kPassword + "\n", "surveyor",
     kPassword, true},
    {"AConfiguredUserWithTheDefaultPassword", "[Explorer]\nFtpUser=surveyor\n", "surveyor", kDefaultPassword, true},
    {"TheDefaultRefusedByAServerOfAnotherAccount", "", "surveyor", kPassword, false},
    {"AConfiguredAccountRefusedByTheDefaultsServer",
     std::string("[Explorer]\nFtpUser=surveyor\nFtpPassword=") + kPassword + "\n", kDefaultUser, kDefaultPassword,
     false},
};

class UploadAccountTest : public UploadTest, public testing::WithParamInterface<UploadAccount> {};

// One flag decides three results that must agree: the call's return value, the file on the server,
// and the login in the server's log.
TEST_P(UploadAccountTest, SignsInWithTheAccountOfTheSettings)
{
  const TempProfile settings(GetParam().settings);
  const auto server = StartServer(GetParam().serverUser, GetParam().serverPassword);
  EXPECT_EQ(cloud.UploadFileFTP(WriteLocalCasebook(), kUploadPath), GetParam().accepted);
  EXPECT_EQ(std::filesystem::exists(root / kUploadPath), GetParam().accepted);
  // The server's own log tells a refused login from an upload that failed after signing in.
  const bool loggedIn = server->Log().find("USER '" + GetParam().serverUser + "' logged in") != std::string::npos;
  EXPECT_EQ(loggedIn, GetParam().accepted) << server->Log();
  // In the accepted rows this is the very password the client sent.
  EXPECT_EQ(log.Text().find(GetParam().serverPassword), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(CasebookCloud, UploadAccountTest, testing::ValuesIn(kAccounts),
                         [](const testing::TestParamInfo<UploadAccount>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(UploadTest, ARemoteFolderThatDoesNotExistFailsAndIsNotCreated)
{
  const TempProfile settings;
  const auto server = StartServer(kDefaultUser, kDefaultPassword);
  // "inbox" exists at the top of the server but "west" does not, so the path fails at its first
  // folder.
  EXPECT_FALSE(cloud.UploadFileFTP(WriteLocalCasebook(), "west/inbox/case.zqt"));
  EXPECT_TRUE(Served().empty()) << testing::PrintToString(Served());
  // The server refuses the change into the folder; nothing asks it to make one.
  EXPECT_EQ(Errors(), std::vector<std::string>{std::string("Unable to perform Curl operation: ") +
                                               curl_easy_strerror(CURLE_REMOTE_ACCESS_DENIED)});
}

TEST_F(UploadTest, AServerThatDoesNotOfferTlsIsRefused)
{
  const TempProfile settings;
  // Knows the right account and has the target folder, so the missing TLS is the one thing left to
  // refuse.
  const LocalFtpServer plain(root.Path(), kDefaultUser, kDefaultPassword);
  ConnectTo(plain.Port());
  EXPECT_FALSE(cloud.UploadFileFTP(WriteLocalCasebook(), kUploadPath));
  EXPECT_TRUE(Served().empty());
  EXPECT_EQ(Errors(), std::vector<std::string>{std::string("Unable to perform Curl operation: ") +
                                               curl_easy_strerror(CURLE_USE_SSL_FAILED)});
  // The client gives up before signing in, not merely before sending the file.
  EXPECT_EQ(plain.Log().find("logged in"), std::string::npos) << plain.Log();
}

TEST_F(UploadTest, AServerWhoseCertificateIsNotTrustedIsRefused)
{
  const TempProfile settings;
  const TempFolder other("quenda-ftp-other");
  // A second certificate, made in a folder of its own and not the fixture's, on a server that
  // otherwise accepts the account.
  ASSERT_TRUE(MakeTestCertificate(other.Path()));
  const LocalFtpServer stranger(root.Path(), kDefaultUser, kDefaultPassword,
                                LocalFtpServer::Tls{other / "cert.pem", other / "key.pem"});
  ConnectTo(stranger.Port());
  EXPECT_FALSE(cloud.UploadFileFTP(WriteLocalCasebook(), kUploadPath));
  EXPECT_TRUE(Served().empty());
  // A login here would mean that the password went to a server whose certificate had not passed.
  EXPECT_EQ(stranger.Log().find("logged in"), std::string::npos) << stranger.Log();
}

// A port that accepts connections and never answers: any connection attempt stays pending on it.
class SilentListener {
public:
  SilentListener() : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
  {
    // The port stays 0, which lets the system pick a free one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The system completes connections up to the backlog by itself, so they wait here without any
    // call to accept.
    EXPECT_EQ(::listen(m_socket, 4), 0);
    // Overwrites the address with the bound one, from which the chosen port is read.
    EXPECT_EQ(::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length), 0);
    m_port = ntohs(address.sin_port);
  }
  ~SilentListener() { ::close(m_socket); }
  // A copy would close the same descriptor a second time.
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  int Port() const { return m_port; }
  bool HasPendingConnection() const
  {
    // A listening socket polls as readable while a connection waits. The timeout of 0 makes this a
    // look at the present moment, and an error counts as no connection.
    pollfd waiting{m_socket, POLLIN, 0};
    return ::poll(&waiting, 1, 0) == 1;
  }

private:
  int m_socket;
  int m_port = 0;
};

// Shows that preparation comes before any contact with the server: the listener would keep even an
// abandoned attempt pending, and the record announcing the transfer is missing too.
TEST_F(UploadTest, AFileThatFailsPreparationIsNotSent)
{
  const TempProfile settings;
  const SilentListener listener;
  ConnectTo(listener.Port());
  const std::string path = (local / "notes.txt").string();
  WriteWholeFile(path, "just words\n");
  EXPECT_FALSE(cloud.UploadFileFTP(path, kUploadPath));
  EXPECT_EQ(cloud.GetLastErrorText(), "Uploaded file is not a valid casebook: " + path);
  EXPECT_FALSE(listener.HasPendingConnection());
  EXPECT_TRUE(Infos().empty());
}

}  // namespace
