// The server's inbox list and the cases of one inbox, against the local TLS server.

#include "exchange/cloud/tests/CasebookCloudFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace cloud_test;

namespace {

// Logged when an accepted reply yields no entry. It is defined above the table that copies it, as
// initialisation follows the order in the file.
const std::string kNoNames = "XML contained no zeruriz names";

using Pairs = std::vector<std::pair<std::string, std::string>>;

class ServerListsTest : public ServerTest {
protected:
  // Runs before each test body, so the list and inbox requests carry the credentials that
  // kSentClientInfo expects in encoded form.
  ServerListsTest()
  {
    cloud.SetUserId("u");
    cloud.SetPassword(kPassword);
  }
  void Reply(const std::string& operation, CannedReply reply) { server->SetReply(kServicePath + operation, reply); }
  // Builds the full request line as the server records it; the target must already be
  // percent-encoded.
  static std::string Line(const std::string& target) { return "GET " + kServicePath + target + " HTTP/1.1"; }
};

// One canned reply with the label and value pairs to be listed, in reply order, and the errors to
// be logged.
struct ListReply {
  const char* name;
  CannedReply reply;
  Pairs zerurizs;
  std::vector<std::string> errors;
};

void PrintTo(const ListReply& reply, std::ostream* out)
{
  *out << reply.name;
}

// Wraps the items in an accepted reply, so the rows that use it differ in their items alone.
CannedReply ValueList(const std::string& items)
{
  return XmlReply(ReturnReply("<code>0</code><ValueList>" + items + "</ValueList>"));
}

// An item without text ends the list: after "Gap" the entry "Beta" is no longer read, and if the
// first item is empty nothing is listed. A missing label is no such end; it gives an empty label.
// Items outside a ValueList are not picked up and cost an extra error. An empty body and an HTML
// page log just the missing names, and a refused reply logs just the failed check, so its items
// are not read although they are there.
const ListReply kListReplies[] = {
    {"TwoInReplyOrder",
     ValueList("<item label=\"Beta\">b.brfs</item><item label=\"Alpha\">a.brfs</item>"),
     {{"Beta", "b.brfs"}, {"Alpha", "a.brfs"}},
     {}},
    {"AnEmptyItemEndsTheList",
     ValueList("<item label=\"Alpha\">a.brfs</item><item label=\"Gap\"></item><item label=\"Beta\">b.brfs</item>"),
     {{"Alpha", "a.brfs"}},
     {}},
    {"AnItemWithoutLabel", ValueList("<item>c.brfs</item>"), {{"", "c.brfs"}}, {}},
    {"OtherElementsBetweenItemsAreSkipped",
     ValueList("<note>x</note><item label=\"Alpha\">a.brfs</item><case>y</case><item label=\"Beta\">b.brfs</item>"),
     {{"Alpha", "a.brfs"}, {"Beta", "b.brfs"}},
     {}},
    {"AFirstEmptyItemListsNone",
     ValueList("<item label=\"Alpha\"/><item label=\"Beta\">b.brfs</item>"),
     {},
     {kNoNames}},
    {"NoValueList",
     XmlReply(ReturnReply("<code>0</code><item label=\"Alpha\">a.brfs</item>")),
     {},
     {"XML returned did not contain expected <ValueList> node", kNoNames}},
    {"AnEmptyBody", XmlReply(""), {}, {kNoNames}},
    {"AnHtmlPage", PageReply("<html><body><item label=\"Alpha\">a.brfs</item></body></html>"), {}, {kNoNames}},
    {"ARefusedReply",
     XmlReply(ReturnReply("<code>5</code><message>closed</message><ValueList><item>a.brfs</item></ValueList>")),
     {},
     {"Request failed with response: 5: closed"}},
};

class ZerurizListTest : public ServerListsTest, public testing::WithParamInterface<ListReply> {};

TEST_P(ZerurizListTest, ListsTheItemsOfTheReply)
{
  Reply("GetAllZerurizs", GetParam().reply);
  const std::unique_ptr<CCasebookCloud::ZerurizList> list = cloud.GetAllZerurizs();
  // The list is never null in these cases, even after a refused reply; a caller sees failure as an
  // empty list plus the logged errors.
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(*list, GetParam().zerurizs);
  EXPECT_EQ(Errors(), GetParam().errors);
  EXPECT_EQ(RequestLines(), std::vector<std::string>{Line("GetAllZerurizs?clientInfo=" + kSentClientInfo)});
}

INSTANTIATE_TEST_SUITE_P(CasebookCloud, ZerurizListTest, testing::ValuesIn(kListReplies),
                         [](const testing::TestParamInfo<ListReply>& info) { return std::string(info.param.name); });

// An empty server id ends the call before the transfer. Just the URL errors are logged, without
// the complaint about missing names.
TEST_F(ServerListsTest, NoServerIdListsNoneWithoutARequest)
{
  cloud.SetServerId("");
  const std::unique_ptr<CCasebookCloud::ZerurizList> list = cloud.GetAllZerurizs();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->empty());
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Unable to create CC base server URL because ServerId is empty",
                                                "Unable to perform GetAllZerurizs because no valid URL could be "
                                                "constructed"}));
  EXPECT_TRUE(server->Requests().empty());
}

const std::string kInboxReply = ReturnReply(
    "<code>0</code><ValueList><case><CaseGuid>g-1</CaseGuid></case>"
    "<case><CaseGuid>g-2</CaseGuid></case></ValueList>");

// The case ids the inbox document lists.
std::vector<std::string> CaseGuids(XmlCursor& inbox)
{
  std::vector<std::string> guids;
  // Without the frame or its ValueList the result stays empty, the same as for an inbox without
  // cases.
  if (inbox.FindPath("/return/ValueList"))
    while (inbox.FindChild("case")) {
      // Enter and Leave must pair up: CaseGuid is searched among the children of the current case,
      // and the loop goes on to the next case only from the level above.
      inbox.Enter();
      // A case without an id still adds an entry, an empty one, so the result has one element for
      // each case.
      guids.push_back(inbox.FindChild("CaseGuid") ? inbox.ChildData() : "");
      inbox.Leave();
    }
  return guids;
}

TEST_F(ServerListsTest, AnInboxIsTheWholeReplyAndBecomesTheSelectedOne)
{
  Reply("GetInbox", XmlReply(kInboxReply));
  const std::unique_ptr<XmlCursor> inbox = cloud.GetInbox("west & east.brfs");
  ASSERT_NE(inbox, nullptr);
  EXPECT_EQ(CaseGuids(*inbox), (std::vector<std::string>{"g-1", "g-2"}));
  // The selected inbox is kept as it was passed in, not in the encoded form that the request uses.
  EXPECT_EQ(cloud.GetSelectedInbox(), "west & east.brfs");
  // The "&" in the inbox id is sent as %26; sent plainly, it would end the selectedInbox parameter
  // early and start another one.
  EXPECT_EQ(RequestLines(), std::vector<std::string>{
                                Line("GetInbox?selectedInbox=west%20%26%20east.brfs&clientInfo=" + kSentClientInfo)});
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ServerListsTest, AnEmptyInboxIdMakesNoRequest)
{
  // Set beforehand so that the last expectation can tell a kept selection from one that was
  // cleared.
  cloud.SetSelectedInbox("before.brfs");
  const std::unique_ptr<XmlCursor> inbox = cloud.GetInbox("");
  ASSERT_NE(inbox, nullptr);
  // The result is a document, not null, but one without content, and callers can tell by
  // IsWellFormed.
  EXPECT_FALSE(inbox->IsWellFormed());
  EXPECT_EQ(Errors(), std::vector<std::string>{"Unable to perform GetInbox because InboxId is empty"});
  EXPECT_TRUE(server->Requests().empty());
  EXPECT_EQ(cloud.GetSelectedInbox(), "before.brfs");
}

// The selection changes only with an accepted reply. The two refusals cover both stages of the
// check: a service code other than 0, and an HTTP error with a page as its body.
TEST_F(ServerListsTest, ARefusedInboxGivesAnEmptyDocumentAndKeepsTheSelectedOne)
{
  for (const CannedReply& refused :
       {XmlReply(ReturnReply("<code>2</code><message>no such inbox</message>")), PageReply("<html/>", 500)})
  {
    cloud.SetSelectedInbox("before.brfs");
    Reply("GetInbox", refused);
    const std::unique_ptr<XmlCursor> inbox = cloud.GetInbox("other.brfs");
    ASSERT_NE(inbox, nullptr);
    EXPECT_FALSE(inbox->IsWellFormed());
    EXPECT_EQ(cloud.GetSelectedInbox(), "before.brfs");
  }
  // One request for each pass: these inboxes were refused by the server's answer and not, like an
  // empty id, before sending.
  EXPECT_EQ(RequestLines().size(), 2u);
}

TEST_F(ServerListsTest, NoServerIdGivesNoInboxWithoutARequest)
{
  cloud.SetServerId("");
  const std::unique_ptr<XmlCursor> inbox = cloud.GetInbox("a.brfs");
  ASSERT_NE(inbox, nullptr);
  EXPECT_FALSE(inbox->IsWellFormed());
  // Just the last entry is compared here; it is the one that names the operation.
  EXPECT_EQ(Errors().back(), "Unable to perform GetInbox because no valid URL could be constructed");
  EXPECT_TRUE(server->Requests().empty());
}

}  // namespace
