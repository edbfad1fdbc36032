// The values a host hands the client from a casebook server command line: which are stored, which are
// reported missing, and what the log shows of them.

#include "exchange/cloud/tests/CasebookCloudFixture.h"

#include <boost/any.hpp>
#include <boost/program_options/variables_map.hpp>
#include <gtest/gtest.h>
#include <list>
#include <map>
#include <string>
#include <vector>

using namespace cloud_test;

namespace {

namespace po = boost::program_options;

// Values are held as std::string inside the boost::any, and the false marks them as given rather
// than defaulted. The client reads them back by type, so a value stored here as a const char* or a
// number would make the parse throw, as the last test shows.
po::variables_map OptionsMap(const std::map<std::string, std::string>& values)
{
  po::variables_map options;
  for (const auto& [name, value] : values)
    options.insert({name, po::variable_value(boost::any(value), false)});
  return options;
}

std::string Missing(const std::string& name)
{
  return "CmdLine: --" + name + " was not specified and is required.";
}

// The order is part of the expectation, since the lists are compared element by element. The
// upload path is left out because it is asked for just when the action in force is CheckIn; cases
// that need it add it at the end.
const std::vector<std::string> kEightMissing{
    Missing("operation"),    Missing("serverId"),     Missing("userId"),      Missing("password"),
    Missing("casebookGuid"), Missing("incidentName"), Missing("zerurizName"), Missing("casebookFilepath"),
};

// Takes the first list by value, so kEightMissing itself stays as it is for the other cases.
std::vector<std::string> Plus(std::vector<std::string> first, const std::vector<std::string>& then)
{
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// Every option but the operation and the upload path, with values.
std::map<std::string, std::string> TextValues()
{
  return {{"serverId", "cases.example.org"},
          {"userId", "ann"},
          {"password", kPassword},
          {"casebookGuid", "G-1"},
          {"incidentName", "Main St"},
          {"zerurizName", "Crash Report"},
          {"casebookFilepath", "/home/ann/case.zqt"}};
}

// Works on a copy and returns it, so calls can be nested. An existing key is overwritten:
// With(..., "serverId", "") turns the filled server id into an empty one.
std::map<std::string, std::string> With(std::map<std::string, std::string> values, const std::string& name,
                                        const std::string& value)
{
  values[name] = value;
  return values;
}

struct CommandLineCase {
  const char* name;
  // Set on the client before the parse. It stands when the operation is absent or not recognised,
  // and then still decides whether an upload path is required.
  std::int32_t heldAction;
  std::map<std::string, std::string> values;
  // Expected both in the caller's list and, in the same order, as FTL records of the log.
  std::vector<std::string> messages;
  std::int32_t action;
  std::string uploadPath;
};

class CommandLineLogTest : public LoggedTest {};

class CommandLineTest : public LoggedTest, public testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLineTest, ReportsEveryMissingValueInTheTablesOrderAndStoresTheRest)
{
  const CommandLineCase& c = GetParam();
  CCasebookCloud cloud;
  cloud.SetAction(c.heldAction);
  // The parse has to append to the caller's list, not replace it or put its messages in front. The
  // entry added here must still be first afterwards, which is why it can be popped before the
  // comparison.
  std::list<CString> errors{"earlier message"};
  // The result is true even when required values are missing; a host learns of those from the
  // list, not from the return value.
  EXPECT_TRUE(cloud.ParseCloudToDesktopCmdLine(errors, OptionsMap(c.values)));
  errors.pop_front();
  EXPECT_EQ(std::vector<std::string>(errors.begin(), errors.end()), c.messages);
  EXPECT_EQ(LogMessages(log.Text(), "FTL "), c.messages);
  EXPECT_EQ(cloud.GetAction(), c.action);
  EXPECT_EQ(cloud.GetUploadFilepath(), c.uploadPath);
}

// Operation names are matched with their case. "Checkin" is therefore unknown: the held action 4
// stays and the missing upload path is reported. "checkout" on a fresh client leaves action 0 and
// yields no message. The names that do match give View 1, CheckOut 2, Cancel 3 and CheckIn 4. An
// upload path given with View is not stored, so the getter stays empty.
INSTANTIATE_TEST_SUITE_P(
    Maps, CommandLineTest,
    testing::Values(
        CommandLineCase{"EmptyMapOnAFreshClient", 0, {}, kEightMissing, 0, ""},
        CommandLineCase{
            "EmptyMapOnAClientHoldingCheckIn", 4, {}, Plus(kEightMissing, {Missing("uploadFilepath")}), 4, ""},
        CommandLineCase{"LowerCaseOperationIsInvalid", 0, With(TextValues(), "operation", "checkout"), {}, 0, ""},
        CommandLineCase{"CheckInWithoutUploadPath",
                        0,
                        With(TextValues(), "operation", "CheckIn"),
                        {Missing("uploadFilepath")},
                        4,
                        ""},
        CommandLineCase{"CheckInWithUploadPath",
                        0,
                        With(With(TextValues(), "operation", "CheckIn"), "uploadFilepath", "/tmp/up load|1.zqt"),
                        {},
                        4,
                        "/tmp/up load|1.zqt"},
        CommandLineCase{"ViewNeedsNoUploadPath", 0, With(TextValues(), "operation", "View"), {}, 1, ""},
        CommandLineCase{"AnUploadPathIsIgnoredForView",
                        0,
                        With(With(TextValues(), "operation", "View"), "uploadFilepath", "/tmp/u.zqt"),
                        {},
                        1,
                        ""},
        CommandLineCase{"InvalidOperationKeepsTheHeldCheckIn",
                        4,
                        With(TextValues(), "operation", "Checkin"),
                        {Missing("uploadFilepath")},
                        4,
                        ""},
        CommandLineCase{"CancelAndCheckOut", 0, With(TextValues(), "operation", "Cancel"), {}, 3, ""},
        CommandLineCase{"AnEmptyServerIdIsMissing",
                        0,
                        With(With(TextValues(), "operation", "CheckOut"), "serverId", ""),
                        {Missing("serverId")},
                        2,
                        ""}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

TEST_F(CommandLineLogTest, FoundValuesAreStoredUnchangedAndLoggedWithTheirLabelsButThePassword)
{
  CCasebookCloud cloud;
  // A server id held beforehand turns the parse into a real change of server, the one situation in
  // which a password stored too early would be lost.
  cloud.SetServerId("kept.example.org");
  std::list<CString> errors;
  const auto values = With(With(TextValues(), "operation", "CheckOut"), "incidentName", "Main St | 5th Ave");
  ASSERT_TRUE(cloud.ParseCloudToDesktopCmdLine(errors, OptionsMap(values)));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(cloud.GetServerId(), "cases.example.org");
  EXPECT_EQ(cloud.GetUserId(), "ann");
  // The password is read after the server id, so the change of server does not clear it.
  EXPECT_EQ(cloud.GetPassword(), kPassword);
  EXPECT_EQ(cloud.GetCasebookGuid(), "G-1");
  EXPECT_EQ(cloud.GetIncidentName(), "Main St | 5th Ave");
  EXPECT_EQ(cloud.GetZerurizName(), "Crash Report");
  EXPECT_EQ(cloud.GetCasebookFilepath(), "/home/ann/case.zqt");
  // The whole list is compared, so the order of reading is fixed too: the action first, then the
  // server id ahead of the password. The incident name with its | appears as given, the password
  // as asterisks.
  EXPECT_EQ(Infos(),
            (std::vector<std::string>{"Action is: CheckOut", "serverId is: cases.example.org", "userId is: ann",
                                      "password is: ***", "casebookGuid is: G-1", "incidentName is: Main St | 5th Ave",
                                      "zerurizName is: Crash Report", "casebookFilepath is: /home/ann/case.zqt"}));
}

TEST_F(CommandLineLogTest, AnInvalidOperationIsAnErrorRecordAndNoMessage)
{
  CCasebookCloud cloud;
  std::list<CString> errors;
  ASSERT_TRUE(cloud.ParseCloudToDesktopCmdLine(errors, OptionsMap(With(TextValues(), "operation", "checkout"))));
  EXPECT_TRUE(errors.empty());
  // A wrong operation is present, so it does not count as missing: the host's list stays empty and
  // the log is where the mistake shows.
  EXPECT_EQ(Errors(), std::vector<std::string>{"Action specified is invalid: checkout"});
}

TEST_F(CommandLineLogTest, ASecondCallOverwritesOnlyTheValuesItFinds)
{
  CCasebookCloud cloud;
  std::list<CString> errors;
  ASSERT_TRUE(cloud.ParseCloudToDesktopCmdLine(errors, OptionsMap(With(TextValues(), "operation", "View"))));
  ASSERT_TRUE(cloud.ParseCloudToDesktopCmdLine(errors, OptionsMap({{"userId", "bob"}, {"casebookGuid", "G-2"}})));
  EXPECT_EQ(cloud.GetAction(), 1);
  EXPECT_EQ(cloud.GetServerId(), "cases.example.org");
  EXPECT_EQ(cloud.GetUserId(), "bob");
  // The second call brings no server id, so nothing clears the password stored by the first.
  EXPECT_EQ(cloud.GetPassword(), kPassword);
  EXPECT_EQ(cloud.GetCasebookGuid(), "G-2");
  EXPECT_EQ(cloud.GetIncidentName(), "Main St");
  // The first call added nothing. The second lacks the operation, server id, password, incident
  // name, zeruriz name and casebook path, which makes six; the action kept from the first call is
  // View, so the upload path is not a seventh.
  EXPECT_EQ(errors.size(), 6U);
}

TEST(CommandLineValueTypes, AValueHeldAsAnotherTypeThrowsTheLibrarysConversionError)
{
  CCasebookCloud cloud;
  po::variables_map options;
  // An int where the client expects a string. The exception is not caught inside the parse and
  // reaches the host.
  options.insert({"operation", po::variable_value(boost::any(4), false)});
  std::list<CString> errors;
  EXPECT_THROW(cloud.ParseCloudToDesktopCmdLine(errors, options), boost::bad_any_cast);
}

}  // namespace
