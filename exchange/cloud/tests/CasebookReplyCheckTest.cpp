/*
 * Puts header lines and a body directly into a client, runs its HTTP or FTP reply check and
 * compares the verdict, the codes, the texts and the logged errors. Both checks work in two
 * stages: the reply line must carry a good code, and a body, if there is one, must hold a return
 * frame whose service code is 0 or empty. Two tables cover the single replies, and the last tests
 * cover the state that outlives a check: the parsed document, and what InitCurl clears.
 */
#include "exchange/cloud/tests/CasebookCloudFixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace cloud_test;

namespace {

// One HTTP reply and its expected reading. The status comes from the header line and the service
// code and message from the body's return frame, while the last error text is taken from either,
// depending on how far the check got.
struct HttpCase {
  const char* name;
  std::vector<std::string> headerLines;
  std::string body;
  bool succeeded;
  int status;
  int serviceCode;
  std::string lastError;
  std::string serviceMessage;
  std::vector<std::string> errors;
};

void PrintTo(const HttpCase& check, std::ostream* out)
{
  *out << check.name;
}

// Defined above the table because objects of one source file are initialised in order, and the
// table copies this string.
const std::string kCodeMessage = ReturnReply("<code>007</code><message>m</message>");

// Of the statuses listed, just 100 and 200 pass; 201 and 204 fail like the redirects and errors.
// An empty body is accepted, but a body on a 200 needs the return frame. The service code is read
// as a number while the text keeps its digits: "007" gives 7 and "007: m". Codes that are not
// plain digits, such as "E1", "1 2" or "-1", give -1, and the last error is then the message
// alone. A failed status is reported by its own line even when a page came with it.
const HttpCase kHttpCases[] = {
    {"Continue", {"HTTP/1.1 100 Continue\r\n"}, "", true, 100, 0, "100: Continue", "", {}},
    {"OkWithoutBody", {"HTTP/1.1 200 OK\r\n", "Content-Length: 0\r\n", "\r\n"}, "", true, 200, 0, "200: OK", "", {}},
    {"Created",
     {"HTTP/1.1 201 Created\r\n"},
     "",
     false,
     201,
     0,
     "201: Created",
     "",
     {"Request failed with response: 201: Created"}},
    {"NoContent",
     {"HTTP/1.1 204 No Content\r\n"},
     "",
     false,
     204,
     0,
     "204: No Content",
     "",
     {"Request failed with response: 204: No Content"}},
    {"Moved",
     {"HTTP/1.1 301 Moved Permanently\r\n"},
     "",
     false,
     301,
     0,
     "301: Moved Permanently",
     "",
     {"Request failed with response: 301: Moved Permanently"}},
    {"Found",
     {"HTTP/1.1 302 Found\r\n"},
     "",
     false,
     302,
     0,
     "302: Found",
     "",
     {"Request failed with response: 302: Found"}},
    {"NotFound",
     {"HTTP/1.1 404 Not Found\r\n"},
     "",
     false,
     404,
     0,
     "404: Not Found",
     "",
     {"Request failed with response: 404: Not Found"}},
    {"ServerError",
     {"HTTP/1.1 500 Internal Server Error\r\n"},
     "",
     false,
     500,
     0,
     "500: Internal Server Error",
     "",
     {"Request failed with response: 500: Internal Server Error"}},
    {"NoHeaderLine", {}, "", false, 0, 0, "Unknown Error", "", {"Request failed with response: Unknown Error"}},
    {"StatusLineWithoutBlank",
     {"HTTP/1.1\r\n"},
     "",
     false,
     0,
     0,
     "Unknown Error",
     "",
     {"Request failed with response: Unknown Error"}},
    {"ServiceCodeWithLeadingZeros",
     {"HTTP/1.1 200 OK\r\n"},
     kCodeMessage,
     false,
     200,
     7,
     "007: m",
     "m",
     {"Request failed with response: 007: m"}},
    {"NegativeServiceCode",
     {"HTTP/1.1 200 OK\r\n"},
     ReturnReply("<code>-1</code><message>m</message>"),
     false,
     200,
     -1,
     "m",
     "m",
     {"Request failed with response: m"}},
    {"LetteredServiceCode",
     {"HTTP/1.1 200 OK\r\n"},
     ReturnReply("<code>E1</code><message>m</message>"),
     false,
     200,
     -1,
     "m",
     "m",
     {"Request failed with response: m"}},
    {"BlankInServiceCode",
     {"HTTP/1.1 200 OK\r\n"},
     ReturnReply("<code>1 2</code><message>m</message>"),
     false,
     200,
     -1,
     "m",
     "m",
     {"Request failed with response: m"}},
    {"NoCodeNoMessage",
     {"HTTP/1.1 200 OK\r\n"},
     ReturnReply(""),
     true,
     200,
     0,
     "0: Unknown - No message provided",
     "Unknown - No message provided",
     {}},
    {"EmptyCode",
     {"HTTP/1.1 200 OK\r\n"},
     ReturnReply("<code></code><message>fine</message>"),
     true,
     200,
     0,
     "0: fine",
     "fine",
     {}},
    {"ErrorPage",
     {"HTTP/1.1 500 Internal Server Error\r\n"},
     "<html><body>down</body></html>",
     false,
     500,
     0,
     "500: Internal Server Error",
     "",
     {"Request failed with response: 500: Internal Server Error"}},
    {"OtherXml",
     {"HTTP/1.1 200 OK\r\n"},
     "<foo/>",
     false,
     200,
     0,
     "Unknown error",
     "",
     {"No web service response available"}},
    {"NotXml",
     {"HTTP/1.1 200 OK\r\n"},
     "plain words",
     false,
     200,
     0,
     "Unknown error",
     "",
     {"No web service response available"}},
};

class HttpReplyCheckTest : public LoggedTest, public testing::WithParamInterface<HttpCase> {};

// The check has to run before the getters, since the status, service code and last error compared
// here are what it leaves behind.
TEST_P(HttpReplyCheckTest, JudgesTheStatusLineAndTheReturnFrame)
{
  const HttpCase& check = GetParam();
  CCasebookCloud cloud;
  PutReply(cloud, check.headerLines, check.body);
  EXPECT_EQ(cloud.DidHttpRequestSucceed(), check.succeeded);
  // Starts at a value that no row expects, so a status left unwritten would show up.
  std::int32_t status = -1;
  CString reason;
  cloud.GetHttpStatus(status, reason);
  EXPECT_EQ(status, check.status);
  EXPECT_EQ(cloud.GetServiceCode(), check.serviceCode);
  EXPECT_EQ(cloud.GetLastErrorText(), check.lastError);
  EXPECT_EQ(cloud.GetServiceMessage(), check.serviceMessage);
  EXPECT_EQ(Errors(), check.errors);
}

INSTANTIATE_TEST_SUITE_P(CasebookCloud, HttpReplyCheckTest, testing::ValuesIn(kHttpCases),
                         [](const testing::TestParamInfo<HttpCase>& info) { return std::string(info.param.name); });

// One FTP reply and its expected reading. Both codes are unsigned, so a service code that is not a
// number is shown as 4294967295 where the HTTP side has -1.
struct FtpCase {
  const char* name;
  std::string firstLine;
  std::string body;
  bool succeeded;
  std::uint32_t replyCode;
  std::uint32_t serviceCode;
  std::string lastError;
  std::vector<std::string> errors;
};

void PrintTo(const FtpCase& check, std::ostream* out)
{
  *out << check.name;
}

// The rows at 199, 200, 299 and 300 mark the edges of the accepted range, 200 to 299. Number and
// text are kept apart: "99999999999" is held at 4294967295 as a code, but the last error shows all
// its digits, and a line without leading digits gives code 0 and ":abc". Unlike the HTTP check, a
// bad service code does not change the last error; it stays at the reply line, such as "226:done",
// and the service code and message appear in the log alone.
const FtpCase kFtpCases[] = {
    {"Ok", "200 ok\r\n", "", true, 200, 0, "200:ok", {}},
    {"LastGoodCode", "299 x\r\n", "", true, 299, 0, "299:x", {}},
    {"BelowTheGoodCodes", "199 x\r\n", "", false, 199, 0, "199:x", {"Request failed with response code: 199 - x"}},
    {"AboveTheGoodCodes", "300 x\r\n", "", false, 300, 0, "300:x", {"Request failed with response code: 300 - x"}},
    {"NoLeadingDigits", "abc\r\n", "", false, 0, 0, ":abc", {"Request failed with response code: 0 - abc"}},
    {"CodePastTheRange",
     "99999999999 big\r\n",
     "",
     false,
     4294967295u,
     0,
     "99999999999:big",
     {"Request failed with response code: 4294967295 - big"}},
    {"ZeroServiceCode",
     "226 done\r\n",
     ReturnReply("<code>0</code><message>m</message>"),
     true,
     226,
     0,
     "226:done",
     {}},
    {"EmptyServiceCode", "226 done\r\n", ReturnReply("<message>m</message>"), true, 226, 0, "226:done", {}},
    {"NumericServiceCode",
     "226 done\r\n",
     ReturnReply("<code>12</code><message>m</message>"),
     false,
     226,
     12,
     "226:done",
     {"Web service request failed with code: 12 - m"}},
    {"NonNumericServiceCode",
     "226 done\r\n",
     ReturnReply("<code>E1</code><message>m</message>"),
     false,
     226,
     4294967295u,
     "226:done",
     {"Web service request failed with (non-numeric) code: E1(substituting 4294967295) - m"}},
    {"BodyWithoutReturn", "226 done\r\n", "<foo/>", false, 226, 0, "226:done", {"No web service response available"}},
};

class FtpReplyCheckTest : public LoggedTest, public testing::WithParamInterface<FtpCase> {};

TEST_P(FtpReplyCheckTest, JudgesTheFirstReplyLineAndTheReturnFrame)
{
  const FtpCase& check = GetParam();
  CCasebookCloud cloud;
  // The second line is the same in each row and has a code in the good range. A check that read
  // the last line instead of the first would therefore pass the rows for 199 and 300.
  PutReply(cloud, {check.firstLine, "221 bye\r\n"}, check.body);
  EXPECT_EQ(cloud.DidFtpRequestSucceed(), check.succeeded);
  EXPECT_EQ(cloud.GetFtpReplyCode(), check.replyCode);
  EXPECT_EQ(cloud.GetFtpServiceCode(), check.serviceCode);
  EXPECT_EQ(cloud.GetLastErrorText(), check.lastError);
  EXPECT_EQ(Errors(), check.errors);
}

INSTANTIATE_TEST_SUITE_P(CasebookCloud, FtpReplyCheckTest, testing::ValuesIn(kFtpCases),
                         [](const testing::TestParamInfo<FtpCase>& info) { return std::string(info.param.name); });

class ReplyDocumentTest : public LoggedTest {};

// Callers search the reply document right after a check, so the check must not leave the cursor
// behind the return frame it has just read.
TEST_F(ReplyDocumentTest, EveryCheckLeavesTheDocumentAtItsStart)
{
  CCasebookCloud cloud;
  for (const bool ftp : {false, true}) {
    // The body is the same for both protocols; the first line alone changes, to one that the check
    // in question accepts.
    PutReply(cloud, {ftp ? "226 done\r\n" : "HTTP/1.1 200 OK\r\n"}, ReturnReply("<code>0</code><CCSSID>x</CCSSID>"));
    EXPECT_TRUE(ftp ? cloud.DidFtpRequestSucceed() : cloud.DidHttpRequestSucceed());
    XmlCursor& reply = cloud.GetReplyDocument();
    ASSERT_TRUE(reply.FindNext("return")) << ftp;
    // The first search moved the cursor onto the frame; after the reset it must be found again
    // from the start.
    reply.Reset();
    EXPECT_TRUE(reply.FindNext("return")) << ftp;
  }
}

// The second check passes on its status line alone. If it kept the document of the first reply, a
// caller would read the old values as if they belonged to the new request.
TEST_F(ReplyDocumentTest, AnEmptyBodyLeavesNoEarlierReplyToRead)
{
  CCasebookCloud cloud;
  PutReply(cloud, {"HTTP/1.1 200 OK\r\n"}, ReturnReply("<code>0</code>"));
  ASSERT_TRUE(cloud.DidHttpRequestSucceed());
  PutReply(cloud, {"HTTP/1.1 200 OK\r\n"}, "");
  EXPECT_TRUE(cloud.DidHttpRequestSucceed());
  EXPECT_FALSE(cloud.GetReplyDocument().FindNext("return"));
}

TEST_F(ReplyDocumentTest, InitCurlEmptiesTheWholeReplyState)
{
  CCasebookCloud cloud;
  // One reply line that both checks read: FTP code 226, HTTP status 200.
  PutReply(cloud, {"226 200 done\r\n"}, ReturnReply("<code>E1</code><message>m</message>"));
  // Both results are ignored because the checks are run for the state they leave behind; the
  // service code "E1" makes them fail.
  cloud.DidFtpRequestSucceed();
  cloud.DidHttpRequestSucceed();
  // The state must be seen to be filled first, or the empty values after InitCurl would prove
  // nothing.
  ASSERT_EQ(cloud.GetFtpServiceCode(), 4294967295u);
  ASSERT_NE(cloud.GetServiceCode(), 0);
  ASSERT_TRUE(cloud.InitCurl());
  EXPECT_NE(cloud.GetCurlHandle(), nullptr);
  EXPECT_TRUE(cloud.GetHeaderLines().empty());
  EXPECT_TRUE(cloud.GetReplyBody().empty());
  std::int32_t status = -1;
  // A non-empty start value shows that GetHttpStatus writes the reason even when it has none to
  // report.
  CString reason = "x";
  cloud.GetHttpStatus(status, reason);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(reason, "");
  EXPECT_EQ(cloud.GetServiceCode(), 0);
  EXPECT_EQ(cloud.GetServiceMessage(), "");
  EXPECT_EQ(cloud.GetFtpReplyCode(), 0u);
  EXPECT_EQ(cloud.GetFtpReplyText(), "");
  EXPECT_EQ(cloud.GetFtpServiceCode(), 0u);
  EXPECT_EQ(cloud.GetFtpServiceMessage(), "");
  EXPECT_EQ(cloud.GetLastErrorText(), "");
  EXPECT_EQ(cloud.GetLastPercentage(), 0);
}

}  // namespace
