/*
 * Checks the parts of the client that need no transfer: the service URLs it builds, the request
 * URL with its logged twin, what a change of server clears, and the state of a new client. The
 * tests make their own client and talk to no server. The log captured by the fixture serves twice:
 * for the error records a test expects and, at teardown, for the check that the password did not
 * reach it.
 */
#include "core/base/GlobalUtil.h"
#include "exchange/cloud/CasebookServiceRequest.h"
#include "exchange/cloud/tests/CasebookCloudFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace cloud_test;

namespace {

class CasebookCloudUrlTest : public LoggedTest {};

TEST_F(CasebookCloudUrlTest, AnOperationsUrlNamesTheServerAndTheOperation)
{
  CCasebookCloud cloud;
  cloud.SetServerId("h");
  EXPECT_EQ(cloud.GetBaseURLForServer(), "https://h/Services/BILL");
  EXPECT_EQ(cloud.GetURLForWebServiceOp("GetId"), "https://h/Services/BILL/ClientExplorer.asmx/GetId");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(CasebookCloudUrlTest, WithoutAServerIdThereIsNoUrlAndOneError)
{
  CCasebookCloud cloud;
  EXPECT_EQ(cloud.GetURLForWebServiceOp("GetId"), "");
  // One record, not two: the operation's URL fails because the base URL does, and the failure is
  // not reported again on the way out.
  EXPECT_EQ(Errors(), std::vector<std::string>{"Unable to create CC base server URL because ServerId is empty"});
}

TEST_F(CasebookCloudUrlTest, WithoutAnOperationNameThereIsNoUrl)
{
  CCasebookCloud cloud;
  cloud.SetServerId("h");
  EXPECT_EQ(cloud.GetURLForWebServiceOp(""), "");
  EXPECT_EQ(Errors(), std::vector<std::string>{"Unable to create CC service URL because OperationName is empty"});
}

TEST_F(CasebookCloudUrlTest, QueryValuesCannotAddOrCutParametersAndTheLoggedFormHidesThePassword)
{
  const ServiceRequest request = MakeServiceRequest("https://h/x", {{"guid", "a&b=c"}, {"file", "my case#2.zqt"}},
                                                    ServiceClientInfo{"ann|lee", kPassword});
  // The separators inside the values come out as %26, %3D, %23 and %20, so "a&b=c" stays one
  // parameter. The | inside the user part becomes %7C in both forms, while the logged form ends in
  // a plain | and three asterisks.
  EXPECT_EQ(request.url,
            "https://h/x?guid=a%26b%3Dc&file=my%20case%232.zqt&clientInfo=ann%7Clee%7Cpa%20ss%26w%3Drd%231");
  EXPECT_EQ(request.logged, "https://h/x?guid=a%26b%3Dc&file=my%20case%232.zqt&clientInfo=ann%7Clee|***");
  const ServiceRequest bare = MakeServiceRequest("https://h/GetName", {}, std::nullopt);
  EXPECT_EQ(bare.url, "https://h/GetName");
  EXPECT_EQ(bare.logged, "https://h/GetName");
}

TEST_F(CasebookCloudUrlTest, AnotherServerForgetsThePasswordAndTheSignInButNotTheUser)
{
  CCasebookCloud cloud;
  cloud.SetServerId("a");
  cloud.SetUserId("ann");
  cloud.SetPassword(kPassword);
  cloud.SetAuthenticated(true);
  // Setting the id already held is no change of server, so the password and the sign-in survive
  // it; the step from "a" to "b" clears both.
  cloud.SetServerId("a");
  EXPECT_TRUE(cloud.IsAuthenticated());
  EXPECT_EQ(cloud.GetPassword(), kPassword);
  cloud.SetServerId("b");
  EXPECT_FALSE(cloud.IsAuthenticated());
  EXPECT_EQ(cloud.GetPassword(), "");
  EXPECT_EQ(cloud.GetUserId(), "ann");
}

TEST_F(CasebookCloudUrlTest, ANewClientIsIdleWithTheMachinesName)
{
  const CCasebookCloud cloud;
  EXPECT_EQ(cloud.GetMachineName(), GlobalUtil::GetComputerName());
  EXPECT_FALSE(cloud.GetMachineName().empty());
  EXPECT_EQ(cloud.GetAction(), CCasebookCloud::kActionNone);
  EXPECT_FALSE(cloud.IsAuthenticated());
  EXPECT_EQ(cloud.GetCurlHandle(), nullptr);
  EXPECT_STREQ(cloud.GetRuntimeClass()->m_lpszClassName, "CCasebookCloud");
}

}  // namespace
