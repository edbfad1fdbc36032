/*
 * Puts canned replies on a local server, makes the client's id, name and sign-in requests, and
 * compares what comes back with what the client stored, logged and sent. A reply has to be set
 * before the call that fetches it, because each call sends its request and judges the answer
 * before it returns. Credentials are shared state in the client: a sign-in fills them on success,
 * GetId sends them along, and a change of server id drops the password. Refused sign-ins run from
 * a table, since they differ just in the reply and the expected texts.
 */
#include "exchange/cloud/tests/CasebookCloudFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace cloud_test;

namespace {

class CasebookIdentityTest : public ServerTest {
protected:
  // The path has to match the one the client builds, service path plus operation name, or the
  // canned reply is not the one served.
  void Reply(const std::string& operation, CannedReply reply) { server->SetReply(kServicePath + operation, reply); }
};

TEST_F(CasebookIdentityTest, GetIdSendsTheStoredCredentialsEncodedAndReadsTheId)
{
  // The bar in the user id is also the separator between user id and password, so the request
  // shows both as %7C and the encoding alone does not tell them apart.
  cloud.SetUserId("ann|lee");
  cloud.SetPassword(kPassword);
  Reply("GetId", XmlReply(ReturnReply("<message>ok</message><CCSSID>srv-42</CCSSID><code>0</code>")));
  EXPECT_EQ(cloud.GetId(), "srv-42");
  EXPECT_EQ(RequestLines(), std::vector<std::string>{"GET " + kServicePath +
                                                     "GetId?clientInfo=ann%7Clee%7Cpa%20ss%26w%3Drd%231 HTTP/1.1"});
  // The logged URL is not the sent one: after the encoded user id comes a plain bar and three
  // asterisks in place of the password.
  EXPECT_EQ(Infos().back(),
            "Performing HTTP GET: https://" + cloud.GetServerId() + kServicePath + "GetId?clientInfo=ann%7Clee|***");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(CasebookIdentityTest, GetNameFromServerAsksWithoutAQueryAndStoresNothing)
{
  Reply("GetName", XmlReply(ReturnReply("<code>0</code><CCSSName>Central</CCSSName>")));
  EXPECT_EQ(cloud.GetNameFromServer(), "Central");
  // The name is handed to the caller alone; GetName still gives the client's own, unset value.
  EXPECT_EQ(cloud.GetName(), "");
  EXPECT_EQ(RequestLines(), std::vector<std::string>{"GET " + kServicePath + "GetName HTTP/1.1"});
}

TEST_F(CasebookIdentityTest, AGoodReplyWithoutTheExpectedElementGivesNothing)
{
  // The two replies cover both forms of a missing value: no CCSSID element at all, and a CCSSName
  // element with nothing in it. Both pass the reply check and log the same error, hence the count
  // of 2 below.
  Reply("GetId", XmlReply(ReturnReply("<code>0</code>")));
  Reply("GetName", XmlReply(ReturnReply("<code>0</code><CCSSName></CCSSName>")));
  EXPECT_EQ(cloud.GetId(), "");
  EXPECT_EQ(cloud.GetNameFromServer(), "");
  EXPECT_EQ(Errors(), std::vector<std::string>(2, "XML returned did not contain expected data"));
}

TEST_F(CasebookIdentityTest, AFailedCheckOfTheNameRequestIsLogged)
{
  // A service code other than 0 fails the check although the HTTP transfer itself went well. The
  // check logs the code and message first, then the caller adds its own line.
  Reply("GetName", XmlReply(ReturnReply("<code>3</code><message>closed</message>")));
  EXPECT_EQ(cloud.GetNameFromServer(), "");
  EXPECT_EQ(cloud.GetLastErrorText(), "3: closed");
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Request failed with response: 3: closed", "HTTP Request failed!"}));
}

TEST_F(CasebookIdentityTest, WithoutAServerIdNothingIsSent)
{
  // A fresh client has no server id, so no base URL can be built and the calls end before any
  // transfer.
  CCasebookCloud unset;
  std::string message;
  EXPECT_EQ(unset.GetId(), "");
  EXPECT_EQ(unset.GetNameFromServer(), "");
  EXPECT_FALSE(unset.AuthenticateUser("ann", kPassword, message));
  EXPECT_EQ(message, "User authentication failed: Invalid user id or password");
  EXPECT_TRUE(server->Requests().empty());
  const std::string noBase = "Unable to create CC base server URL because ServerId is empty";
  // Two entries per call, in call order: the base URL error, then the line of the operation. The
  // sign-in logs its user-facing message as the second entry instead of the "Unable to perform"
  // text.
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{noBase, "Unable to perform GetId because no valid URL could be constructed",
                                      noBase, "Unable to perform GetName because no valid URL could be constructed",
                                      noBase, "User authentication failed: Invalid user id or password"}));
}

// One refused sign-in: the server's reply, the message handed to the caller and the last error
// text, which comes from the reply check and often differs from the message.
struct SignInCase {
  const char* name;
  CannedReply reply;
  std::string message;
  std::string lastError;
};

// googletest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const SignInCase& signIn, std::ostream* out)
{
  *out << signIn.name;
}

// The first two rows fail the HTTP check. The others pass it and are refused by the sign-in
// itself: an empty code counts as 0 in the check ("0: who?") but does not sign in, and neither
// does "00". In both of these the message is the server's own text, which is empty for "00"
// because no message was sent.
const SignInCase kRefusedSignIns[] = {
    {"NonZeroCode", XmlReply(ReturnReply("<code>1</code><message>bad password</message>")),
     "User authentication failed - HTTP error", "1: bad password"},
    {"HttpError", XmlReply("", 404), "User authentication failed - HTTP error", "404: Not Found"},
    {"NoReturnFrame", XmlReply(""), "User authentication failed - Expected response not received", "200: OK"},
    {"EmptyCode", XmlReply(ReturnReply("<code></code><message>who?</message>")), "who?", "0: who?"},
    {"DoubleZeroCode", XmlReply(ReturnReply("<code>00</code>")), "", "00: Unknown - No message provided"},
};

class RefusedSignInTest : public CasebookIdentityTest, public testing::WithParamInterface<SignInCase> {};

TEST_P(RefusedSignInTest, FailsWithItsMessageAndKeepsTheEarlierCredentials)
{
  // Only the user id is set beforehand, so the empty password expected below shows that the
  // refused one was not stored.
  cloud.SetUserId("earlier");
  Reply("AuthenticateUser", GetParam().reply);
  // A marker value, so that the "00" row proves the message is overwritten even when the new text
  // is empty.
  std::string message = "unchanged";
  EXPECT_FALSE(cloud.AuthenticateUser("ann", kPassword, message));
  EXPECT_EQ(message, GetParam().message);
  EXPECT_EQ(cloud.GetLastErrorText(), GetParam().lastError);
  EXPECT_EQ(cloud.GetUserId(), "earlier");
  EXPECT_EQ(cloud.GetPassword(), "");
  EXPECT_FALSE(cloud.IsAuthenticated());
  EXPECT_EQ(Errors().back(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(CasebookCloud, RefusedSignInTest, testing::ValuesIn(kRefusedSignIns),
                         [](const testing::TestParamInfo<SignInCase>& info) { return std::string(info.param.name); });

// The password does travel in the request line, but the log entry names the user id alone. The
// credentials are passed as arguments here and stored once the server has answered with code 0.
TEST_F(CasebookIdentityTest, AcceptedSignInStoresTheCredentialsAndNeverLogsThePassword)
{
  Reply("AuthenticateUser", XmlReply(ReturnReply("<code>0</code><message>welcome</message>")));
  std::string message;
  EXPECT_TRUE(cloud.AuthenticateUser("ann", kPassword, message));
  EXPECT_EQ(message, "User authenticated: UserId: ann");
  EXPECT_EQ(Infos().back(), "User authenticated: UserId: ann");
  EXPECT_EQ(cloud.GetUserId(), "ann");
  EXPECT_EQ(cloud.GetPassword(), kPassword);
  EXPECT_TRUE(cloud.IsAuthenticated());
  EXPECT_EQ(RequestLines(),
            std::vector<std::string>{"GET " + kServicePath +
                                     "AuthenticateUser?clientInfo=ann%7Cpa%20ss%26w%3Drd%231 HTTP/1.1"});
}

// With no reply to judge, the sign-in returns false and leaves both the caller's message and the
// last error text as they were, unlike a refused sign-in, which replaces the message.
TEST_F(CasebookIdentityTest, AFailedTransferLeavesTheMessageAlone)
{
  cloud.SetServerId("127.0.0.1:" + std::to_string(UnusedLocalPort()));
  std::string message = "unchanged";
  EXPECT_FALSE(cloud.AuthenticateUser("ann", kPassword, message));
  EXPECT_EQ(message, "unchanged");
  EXPECT_EQ(cloud.GetLastErrorText(), "");
}

TEST_F(CasebookIdentityTest, ASignInAtOneServerSendsNoPasswordToTheNext)
{
  Reply("AuthenticateUser", XmlReply(ReturnReply("<code>0</code>")));
  std::string message;
  ASSERT_TRUE(cloud.AuthenticateUser("ann", kPassword, message));
  // The second server uses the fixture's certificate, so the client accepts the connection and the
  // test can see what it sends there.
  LocalHttpServer next(m_certificate.Certificate(), m_certificate.Key());
  next.SetReply(XmlReply(ReturnReply("<code>0</code><CCSSID>next-1</CCSSID>")));
  cloud.SetServerId("127.0.0.1:" + std::to_string(next.Port()));
  EXPECT_FALSE(cloud.IsAuthenticated());
  EXPECT_EQ(cloud.GetId(), "next-1");
  ASSERT_EQ(next.Requests().size(), 1u);
  // The user id survives the change of server, but nothing follows the separator: the password is
  // gone.
  EXPECT_EQ(next.Requests()[0].line, "GET " + kServicePath + "GetId?clientInfo=ann%7C HTTP/1.1");
}

}  // namespace
