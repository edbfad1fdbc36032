/*
 * Runs real transfers between the client and a local TLS server, to pin down what happens when the
 * connection, the certificate, the answer or the user ends one early, and how the progress dialog
 * follows a download. The first tests go through GetNameFromServer as a simple request. The
 * download tests set up the handle themselves in the order the client needs: InitCurl, the URL and
 * write callback, the progress callback, then PerformCurl. The last test calls the libcurl
 * callbacks directly, without a transfer.
 */
#include "exchange/cloud/tests/CasebookCloudFixture.h"
#include "exchange/tests/RecordedProgress.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace cloud_test;
using namespace exchange_test;

namespace {

class CasebookTransferTest : public ServerTest {};

TEST_F(CasebookTransferTest, AServerThatCannotBeReachedFailsTheTransferWithLibcurlsText)
{
  // Nothing listens on this port, so the connection is refused at once.
  cloud.SetServerId("127.0.0.1:" + std::to_string(UnusedLocalPort()));
  EXPECT_EQ(cloud.GetNameFromServer(), "");
  // The last error text is set by the reply check, and with no reply there is nothing to check.
  // The failure shows in the log alone, as a single entry.
  EXPECT_EQ(cloud.GetLastErrorText(), "");
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], std::string("Unable to perform Curl operation: ") + curl_easy_strerror(CURLE_COULDNT_CONNECT));
}

TEST_F(CasebookTransferTest, AServerWhoseCertificateIsNotTrustedIsRefused)
{
  const TempFolder other("quenda-cloud-other");
  // A second certificate, made for this test, that the client has not been told to accept.
  ASSERT_TRUE(MakeTestCertificate(other.Path()));
  LocalHttpServer stranger(other / "cert.pem", other / "key.pem");
  stranger.SetReply(XmlReply(ReturnReply("<CCSSName>Stranger</CCSSName>")));
  cloud.SetServerId("127.0.0.1:" + std::to_string(stranger.Port()));
  EXPECT_EQ(cloud.GetNameFromServer(), "");
  // The handshake fails before any HTTP is sent, so the stranger does not even see the request
  // line.
  EXPECT_TRUE(stranger.Requests().empty());
  const std::vector<std::string> errors = Errors();
  ASSERT_FALSE(errors.empty());
  // Just the client's own prefix is compared, not libcurl's wording for the certificate failure.
  EXPECT_EQ(errors[0].rfind("Unable to perform Curl operation: ", 0), 0u) << errors[0];
}

TEST_F(CasebookTransferTest, ARedirectIsNotFollowedAndFailsTheCheck)
{
  CannedReply moved = XmlReply("");
  moved.status = 301;
  // The target is on the same server and has a good reply waiting, so a client that followed the
  // redirect would return "Elsewhere" and leave a second request line.
  moved.headers.emplace_back("Location", server->Origin() + "/elsewhere");
  server->SetReply(kServicePath + "GetName", moved);
  server->SetReply("/elsewhere", XmlReply(ReturnReply("<CCSSName>Elsewhere</CCSSName>")));
  EXPECT_EQ(cloud.GetNameFromServer(), "");
  EXPECT_EQ(RequestLines(), std::vector<std::string>{"GET " + kServicePath + "GetName HTTP/1.1"});
  EXPECT_EQ(cloud.GetLastErrorText(), "301: Moved Permanently");
}

TEST_F(CasebookTransferTest, AServerThatNeverAnswersIsLeftAfterTheRequestTimeOut)
{
  CannedReply silent;
  silent.neverAnswer = true;
  server->SetReply(kServicePath + "GetName", silent);
  // Shortens the wait, as this server holds the request open and the test lasts as long as the
  // time-out.
  cloud.SetRequestTimeoutForTests(1);
  EXPECT_EQ(cloud.GetNameFromServer(), "");
  // The request did arrive, so the time-out is about the missing answer and not about the
  // connection.
  EXPECT_EQ(RequestLines().size(), 1u);
  const std::vector<std::string> errors = Errors();
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0],
            std::string("Unable to perform Curl operation: ") + curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
}

TEST_F(CasebookTransferTest, CancelInTheProgressDialogAbortsADownload)
{
  RecordedProgressMaker maker;
  // Set before the transfer starts, so the dialog reports a cancel the first time the client asks.
  maker.log.cancel = true;
  // 8 << 20 is 8388608 bytes, large enough for the transfer to be still running when the progress
  // callback sees the cancel.
  server->SetReply("/Casebooks/big.zqt", DownloadReply(std::string(8 << 20, 'z'), "big.zqt"));
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(cloud.InitCurl());
  // Carries the client along with the file, because the write callback takes nothing without an
  // owner.
  CurlFileStream stream{&cloud, file};
  const std::string url = "https://" + cloud.GetServerId() + "/Casebooks/big.zqt";
  curl_easy_setopt(cloud.GetCurlHandle(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(cloud.GetCurlHandle(), CURLOPT_WRITEFUNCTION, &WriteToFileCallback);
  curl_easy_setopt(cloud.GetCurlHandle(), CURLOPT_WRITEDATA, &stream);
  cloud.InstallProgressCallback();
  // PerformCurl(false) leaves the handle in place, which is why ReleaseCurl follows.
  EXPECT_FALSE(cloud.PerformCurl(false));
  cloud.ReleaseCurl();
  // The file was written from its start, so the position is the number of bytes received. It has
  // to be read before fclose, which also deletes a tmpfile.
  const long written = std::ftell(file);
  std::fclose(file);
  EXPECT_EQ(maker.log.made, 1);
  EXPECT_GE(maker.log.cancelChecks, 1);
  EXPECT_EQ(maker.log.destroyed, 1);
  EXPECT_LT(written, 8L << 20);
  // libcurl ends with this code when the progress callback returns a value other than 0, so the
  // cancel reached it that way.
  EXPECT_EQ(Errors(), std::vector<std::string>{std::string("Unable to perform Curl operation: ") +
                                               curl_easy_strerror(CURLE_ABORTED_BY_CALLBACK)});
}

TEST_F(CasebookTransferTest, ADownloadThatIsNotCancelledStepsToTheEnd)
{
  RecordedProgressMaker maker;
  const std::string body(1 << 20, 'c');
  server->SetReply("/Casebooks/case.zqt", DownloadReply(body, "case.zqt"));
  ASSERT_TRUE(cloud.InitCurl());
  // The sink points at the client's own reply body, so the data can be read through GetReplyBody
  // after the transfer.
  CurlStringSink sink = cloud.ReplyBodySink();
  const std::string url = "https://" + cloud.GetServerId() + "/Casebooks/case.zqt";
  curl_easy_setopt(cloud.GetCurlHandle(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(cloud.GetCurlHandle(), CURLOPT_WRITEFUNCTION, &WriteToStringCallback);
  curl_easy_setopt(cloud.GetCurlHandle(), CURLOPT_WRITEDATA, &sink);
  cloud.InstallProgressCallback();
  EXPECT_TRUE(cloud.PerformCurl(true));
  EXPECT_EQ(cloud.GetReplyBody(), body);
  // Header lines are stored as received, with their line ends.
  EXPECT_EQ(cloud.GetHeaderLines().front(), "HTTP/1.1 200 OK\r\n");
  EXPECT_EQ(maker.log.made, 1);
  // Fractions left over at each step are dropped, so a few of the hundred steps may be missing.
  EXPECT_GE(maker.log.steps, 1);
  EXPECT_LE(maker.log.steps, 100);
  EXPECT_EQ(maker.log.destroyed, 1);
}

// For libcurl a write or header callback that returns fewer bytes than it was given has failed, so
// 0 out of 4 stops the transfer instead of dropping data unseen. From the read callback 0 means
// that there is no more to send.
TEST(CasebookCallbackTest, ARecordWithoutItsOwnerTransfersNothing)
{
  char data[4] = {'a', 'b', 'c', 'd'};
  std::string target;
  CurlStringSink ownerless{nullptr, &target};
  EXPECT_EQ(WriteToStringCallback(data, 1, 4, &ownerless), 0u);
  EXPECT_EQ(WriteToStringCallback(data, 1, 4, nullptr), 0u);
  EXPECT_EQ(target, "");
  CurlFileStream stream{nullptr, nullptr};
  EXPECT_EQ(WriteToFileCallback(data, 1, 4, &stream), 0u);
  EXPECT_EQ(ReadFromFileCallback(data, 1, 4, &stream), 0u);
  CurlHeaderSink header{nullptr};
  EXPECT_EQ(HeaderCallback(data, 1, 4, &header), 0u);
  EXPECT_EQ(HeaderCallback(data, 1, 4, nullptr), 0u);
  // Here 0 has the opposite sense: it tells libcurl to go on, so a missing owner does not abort
  // the transfer.
  EXPECT_EQ(ProgressCallback(nullptr, 10, 5, 0, 0), 0);
}

}  // namespace
