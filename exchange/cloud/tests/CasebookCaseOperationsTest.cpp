/*
 * Drives check-out, check-in, cancel and the holder query against a server that gives canned
 * replies, and compares the answer, the request lines, the log records and the last-error text. A
 * test stores the reply for an operation, calls the client, then reads what the server and the log
 * captured. Two tests leave the server out of reach instead, by an unused port or an empty server
 * id. Cases that differ only in their data sit in tables that feed parameterised tests.
 */
#include "exchange/cloud/tests/CasebookCloudFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace cloud_test;

namespace {

const std::string kCase = "42423999-A8B8-4676-AF84-4F4799BFD7F1";

class CaseOperationsTest : public ServerTest {
protected:
  // The expected request lines carry kSentClientInfo, which has to be the encoded form of this
  // same pair; the expected log line spells out the user "u".
  CaseOperationsTest()
  {
    cloud.SetUserId("u");
    cloud.SetPassword(kPassword);
  }
  // Replies are stored by path without the query, so a check-out and a holder query, which both
  // use CheckOutCaseBook, are told apart only by their request lines.
  void Reply(const std::string& operation, CannedReply reply) { server->SetReply(kServicePath + operation, reply); }
  static std::string Line(const std::string& target) { return "GET " + kServicePath + target + " HTTP/1.1"; }
};

TEST_F(CaseOperationsTest, ACheckOutAnswersTheServerPathOfTheFile)
{
  Reply("CheckOutCaseBook", XmlReply(ReturnReply("<code>0</code><FileLocationGET>cases/a.zqt</FileLocationGET>")));
  EXPECT_EQ(cloud.CheckOutCasebook(kCase), "cases/a.zqt");
  EXPECT_EQ(RequestLines(),
            std::vector<std::string>{Line("CheckOutCaseBook?caseGuid=" + kCase + "&clientInfo=" + kSentClientInfo)});
  EXPECT_EQ(Infos().back(), "CasebookFilepath: cases/a.zqt");
  EXPECT_TRUE(Errors().empty());
}

struct RefusedCheckOut {
  // Becomes the last part of the test's name, so it must be unique in its table and hold only
  // letters, digits and underscores.
  const char* name;
  std::string reply;
  // The complete list of error records in order; one record more or less fails the test.
  std::vector<std::string> errors;
  std::string lastError;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the type's namespace; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const RefusedCheckOut& refused, std::ostream* out)
{
  *out << refused.name;
}

// The first two replies are accepted with code 0, yet without a file location there is no answer,
// and the last-error text stays at what the code and message made it. The third does name a file,
// but code 3 outweighs it and adds a record of its own before the common one.
const RefusedCheckOut kRefusedCheckOuts[] = {
    {"EmptyFileLocation",
     ReturnReply("<code>0</code><FileLocationGET></FileLocationGET>"),
     {"XML returned did not contain expected data"},
     "0: Unknown - No message provided"},
    {"NoFileLocation",
     ReturnReply("<code>0</code><message>ok</message>"),
     {"XML returned did not contain expected data"},
     "0: ok"},
    {"HeldByAnother",
     ReturnReply("<code>3</code><message>held</message><FileLocationGET>cases/a.zqt</FileLocationGET>"),
     {"Request failed with response: 3: held", "XML returned did not contain expected data"},
     "3: held"},
};

class RefusedCheckOutTest : public CaseOperationsTest, public testing::WithParamInterface<RefusedCheckOut> {};

TEST_P(RefusedCheckOutTest, AnswersNothingAndSaysSo)
{
  Reply("CheckOutCaseBook", XmlReply(GetParam().reply));
  EXPECT_EQ(cloud.CheckOutCasebook(kCase), "");
  EXPECT_EQ(Errors(), GetParam().errors);
  EXPECT_EQ(cloud.GetLastErrorText(), GetParam().lastError);
}

INSTANTIATE_TEST_SUITE_P(CasebookCloud, RefusedCheckOutTest, testing::ValuesIn(kRefusedCheckOuts),
                         [](const testing::TestParamInfo<RefusedCheckOut>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(CaseOperationsTest, ACheckInNamesTheCaseThenTheFileAndStandsOnTheServersCode)
{
  Reply("CheckInCaseBook", XmlReply(ReturnReply("<code>0</code><message>ok</message>")));
  EXPECT_TRUE(cloud.CheckInCasebook(kCase, "a.zqt"));
  Reply("CheckInCaseBook", XmlReply(ReturnReply("<code>5</code><message>not checked out</message>")));
  EXPECT_FALSE(cloud.CheckInCasebook(kCase, "a.zqt"));
  EXPECT_EQ(cloud.GetLastErrorText(), "5: not checked out");
  const std::string line =
      Line("CheckInCaseBook?caseGuid=" + kCase + "&casebookFilename=a.zqt&clientInfo=" + kSentClientInfo);
  // Both calls must send the same line, and exactly two requests prove that the refused one is not
  // repeated.
  EXPECT_EQ(RequestLines(), std::vector<std::string>(2, line));
}

TEST_F(CaseOperationsTest, ACancelIsTrueOnlyWhenTheServerAccepted)
{
  Reply("CancelCheckOut", XmlReply(ReturnReply("<code>0</code>")));
  EXPECT_TRUE(cloud.CancelCasebookCheckOut(kCase));
  Reply("CancelCheckOut", XmlReply(ReturnReply("<code>7</code><message>no such case</message>")));
  EXPECT_FALSE(cloud.CancelCasebookCheckOut(kCase));
  EXPECT_EQ(cloud.GetLastErrorText(), "7: no such case");
  // With an empty body there is no code to read, so the status line alone decides and supplies the
  // text; the 7 of the earlier reply must not show through.
  Reply("CancelCheckOut", XmlReply("", 500));
  EXPECT_FALSE(cloud.CancelCasebookCheckOut(kCase));
  EXPECT_EQ(cloud.GetLastErrorText(), "500: Internal Server Error");
  EXPECT_EQ(RequestLines(),
            std::vector<std::string>(3, Line("CancelCheckOut?caseGuid=" + kCase + "&clientInfo=" + kSentClientInfo)));
}

TEST_F(CaseOperationsTest, ACancelThatNeverReachedTheServerIsFalse)
{
  // Nothing listens on this port, so the transfer itself fails and there is no reply to judge.
  cloud.SetServerId("127.0.0.1:" + std::to_string(UnusedLocalPort()));
  EXPECT_FALSE(cloud.CancelCasebookCheckOut(kCase));
  EXPECT_FALSE(cloud.CheckInCasebook(kCase, "a.zqt"));
}

TEST_F(CaseOperationsTest, TheHolderOfACheckOutIsAskedWithTheCredentialsAsGetCheckOutUser)
{
  Reply("CheckOutCaseBook", XmlReply(ReturnReply("<code>0</code><CheckoutUser>bob</CheckoutUser>")));
  EXPECT_EQ(cloud.GetCheckOutUserId(kCase), "bob");
  EXPECT_EQ(RequestLines(), std::vector<std::string>{
                                Line("CheckOutCaseBook?caseGuid=" + kCase + "&GetCheckOutUser=" + kSentClientInfo)});
  // The log keeps the bar unencoded and masks the password, unlike the request line checked above.
  EXPECT_EQ(Infos().back(), "Performing HTTP GET: https://" + cloud.GetServerId() + kServicePath +
                                "CheckOutCaseBook?caseGuid=" + kCase + "&GetCheckOutUser=u|***");
}

TEST_F(CaseOperationsTest, ARefusedHolderQueryAnswersNothingWithNoRecordOfItsOwn)
{
  // The reply names a holder, but code 2 makes the answer empty. Unlike a refused check-out, only
  // the reply check leaves an error record.
  Reply("CheckOutCaseBook",
        XmlReply(ReturnReply("<code>2</code><message>no</message><CheckoutUser>bob</CheckoutUser>")));
  EXPECT_EQ(cloud.GetCheckOutUserId(kCase), "");
  EXPECT_EQ(Errors(), std::vector<std::string>{"Request failed with response: 2: no"});
}

struct UnaddressedCall {
  const char* name;
  std::function<bool(CCasebookCloud&)> call;  // whether it answered its failure result
  std::string record;
};

void PrintTo(const UnaddressedCall& call, std::ostream* out)
{
  *out << call.name;
}

// Each call turns its own kind of failure, an empty text or false, into true, so one test body can
// judge them all.
const UnaddressedCall kUnaddressedCalls[] = {
    {"CheckOut", [](CCasebookCloud& c) { return c.CheckOutCasebook(kCase).empty(); },
     "Unable to perform CheckOutCasebook because no valid URL could be constructed"},
    {"CheckIn", [](CCasebookCloud& c) { return !c.CheckInCasebook(kCase, "a.zqt"); },
     "Unable to perform CheckInCasebook because no valid URL could be constructed"},
    {"Cancel", [](CCasebookCloud& c) { return !c.CancelCasebookCheckOut(kCase); },
     "Unable to perform CancelCasebookCheckOut because no valid URL could be constructed"},
    {"CheckOutUser", [](CCasebookCloud& c) { return c.GetCheckOutUserId(kCase).empty(); },
     "Unable to perform GetCheckOutUserId because no valid URL could be constructed"},
};

class UnaddressedCallTest : public CaseOperationsTest, public testing::WithParamInterface<UnaddressedCall> {};

TEST_P(UnaddressedCallTest, WithoutAServerIdNothingIsSentAndTheLastErrorStays)
{
  // Leaves a known last-error text behind, so the test can tell that the call without a server id
  // does not touch it.
  Reply("CancelCheckOut", XmlReply(ReturnReply("<code>9</code><message>earlier</message>")));
  ASSERT_FALSE(cloud.CancelCasebookCheckOut(kCase));
  cloud.SetServerId("");
  EXPECT_TRUE(GetParam().call(cloud));
  // The one request is the cancel above.
  EXPECT_EQ(server->Requests().size(), 1u);
  EXPECT_EQ(cloud.GetLastErrorText(), "9: earlier");
  const std::vector<std::string> errors = Errors();
  // Stops here if records are missing, since size() - 2 on a shorter list would wrap round. Only
  // the last two are compared because the cancel logged an error as well.
  ASSERT_GE(errors.size(), 2u);
  EXPECT_EQ(errors[errors.size() - 2], "Unable to create CC base server URL because ServerId is empty");
  EXPECT_EQ(errors.back(), GetParam().record);
}

INSTANTIATE_TEST_SUITE_P(CasebookCloud, UnaddressedCallTest, testing::ValuesIn(kUnaddressedCalls),
                         [](const testing::TestParamInfo<UnaddressedCall>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
