#pragma once
// What the client's tests share: a reply put into a client as a transfer would leave it, and a client
// talking over TLS to a local server whose certificate the transfers trust. The log of each test is
// captured, and no test's log may hold the password it used.

#include "core/transfers/CurlTransfer.h"
#include "exchange/cloud/CCasebookCloud.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace cloud_test {

inline constexpr const char* kPassword = "pa ss&w=rd#1";
inline const std::string kServicePath = "/Services/BILL/ClientExplorer.asmx/";
// The credentials "u" and kPassword as the server receives them: "u|<password>", percent-encoded.
inline const std::string kSentClientInfo = "u%7Cpa%20ss%26w%3Drd%231";

// The reply state a transfer leaves: the header lines as received and the body.
inline void PutReply(CCasebookCloud& cloud, const std::vector<std::string>& headerLines, const std::string& body)
{
  ASSERT_TRUE(cloud.InitCurl());
  cloud.ReleaseCurl();
  for (const std::string& line : headerLines)
    ASSERT_EQ(cloud.AppendHeaderLine(line.data(), 1, line.size()), line.size());
  CurlStringSink sink = cloud.ReplyBodySink();
  std::string bytes = body;
  ASSERT_EQ(WriteToStringCallback(bytes.data(), 1, bytes.size(), &sink), bytes.size());
}

// The XML reply frame of the server.
inline std::string ReturnReply(const std::string& children)
{
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><return>" + children + "</return>";
}

inline CannedReply XmlReply(std::string body, int status = 200)
{
  CannedReply reply;
  reply.status = status;
  reply.body = std::move(body);
  reply.contentType = "text/xml; charset=utf-8";
  return reply;
}

class LoggedTest : public testing::Test {
protected:
  void TearDown() override { EXPECT_EQ(log.Text().find(kPassword), std::string::npos) << log.Text(); }

  std::vector<std::string> Errors() const { return LogMessages(log.Text(), "ERR "); }
  std::vector<std::string> Infos() const { return LogMessages(log.Text(), "INF "); }

  LogCapture log;
};

// A throwaway certificate for 127.0.0.1, the only authority the transfers trust while it lives.
class TrustedTestCertificate {
public:
  TrustedTestCertificate()
  {
    EXPECT_TRUE(MakeTestCertificate(m_folder.Path()));
    m_previousCaFile = SetTransferCaFileForTests(Certificate().string());
  }
  ~TrustedTestCertificate() { SetTransferCaFileForTests(m_previousCaFile); }
  TrustedTestCertificate(const TrustedTestCertificate&) = delete;
  TrustedTestCertificate& operator=(const TrustedTestCertificate&) = delete;

  std::filesystem::path Certificate() const { return m_folder / "cert.pem"; }
  std::filesystem::path Key() const { return m_folder / "key.pem"; }

private:
  TempFolder m_folder{"quenda-cloud"};
  std::string m_previousCaFile;
};

class ServerTest : public LoggedTest {
protected:
  ServerTest() : server(std::make_unique<LocalHttpServer>(m_certificate.Certificate(), m_certificate.Key()))
  {
    cloud.SetServerId("127.0.0.1:" + std::to_string(server->Port()));
  }

  // The request lines the server received.
  std::vector<std::string> RequestLines() const
  {
    std::vector<std::string> lines;
    for (const RecordedRequest& request : server->Requests())
      lines.push_back(request.line);
    return lines;
  }

  TrustedTestCertificate m_certificate;
  std::unique_ptr<LocalHttpServer> server;
  CCasebookCloud cloud;
};

}  // namespace cloud_test
