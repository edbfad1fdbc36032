/*
 * Checks how an inbox reply becomes a table of columns and rows, and how a case is found again by
 * its position. The tests get their reply from InboxReply or write it by hand, and Read parses it
 * and builds the InboxTable. The cursor belongs to the test and outlives Read, because
 * FindInboxCase later moves that same cursor to a case. Positions count from 1 in reply order,
 * whereas row numbers and the _index_ attribute count from 0.
 */
#include "exchange/wizard/InboxCases.h"

#include "exchange/tests/InboxReplies.h"
#include "markup/XmlCursor.h"

#include <gtest/gtest.h>

namespace inbox_cases_test {
namespace {

using namespace case_wizard;
using exchange_test::InboxCase;
using exchange_test::InboxReply;

InboxTable Read(const std::string& reply, XmlCursor& inbox)
{
  inbox.Parse(reply);
  return ReadInboxCases(inbox);
}

TEST(InboxCasesTest, TheFirstCaseTitlesTheColumnsAndEachCaseGivesARowInReplyOrder)
{
  XmlCursor inbox;
  // The second case uses other labels, State and Number, yet its values land under Status and Case
  // No: cells go by their place in the case, not by their label. The status is trimmed and
  // recased, the number only trimmed.
  const InboxTable table = Read(InboxReply({{.id = "A", .items = {{"Status", " AMBER "}, {"Case No", " 17 "}}},
                                            {.id = "B", .items = {{"State", "green"}, {"Number", "18"}}}}),
                                inbox);
  ASSERT_EQ(table.columns.size(), 2u);
  EXPECT_EQ(table.columns[0].title, "Status");
  EXPECT_EQ(table.columns[1].title, "Case No");
  EXPECT_EQ(table.columns[1].width, 100);
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].position, 1);
  EXPECT_EQ(table.rows[0].cells, (std::vector<std::string>{"Amber", "17"}));
  EXPECT_EQ(table.rows[0].image, CaseStatusImage::kAmber);
  EXPECT_EQ(table.rows[1].position, 2);
  EXPECT_EQ(table.rows[1].cells, (std::vector<std::string>{"Green", "18"}));
  EXPECT_EQ(table.positionsById, (std::map<std::string, int>{{"A", 1}, {"B", 2}}));
}

struct StatusCase {
  const char* name;
  const char* status;
  const char* shown;
  CaseStatusImage image;
};

// GoogleTest finds this overload through the parameter's namespace and prints the name instead of
// the bytes of the struct.
void PrintTo(const StatusCase& c, std::ostream* out)
{
  *out << c.name;
}

class StatusTest : public testing::TestWithParam<StatusCase> {};

// Both functions get the raw status, so each has to cope with blanks and letter case by itself: "
// rEd " gives the text Red and the image kRed. An unknown word keeps its recased text and gets
// kOther.
TEST_P(StatusTest, ShowsTheStatusWithOnlyItsFirstLetterUpperCaseAndItsImage)
{
  EXPECT_EQ(StatusText(GetParam().status), GetParam().shown);
  EXPECT_EQ(StatusImage(GetParam().status), GetParam().image);
}

INSTANTIATE_TEST_SUITE_P(Statuses, StatusTest,
                         testing::Values(StatusCase{"Capitals", "AMBER", "Amber", CaseStatusImage::kAmber},
                                         StatusCase{"Lower", "green", "Green", CaseStatusImage::kGreen},
                                         StatusCase{"Blanks", "  rEd ", "Red", CaseStatusImage::kRed},
                                         StatusCase{"Other", "pending", "Pending", CaseStatusImage::kOther},
                                         StatusCase{"Empty", "", "", CaseStatusImage::kOther}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InboxCasesTest, ACaseWithoutDescriptiveHasNoRowButKeepsItsKeyAndEveryCaseItsIndex)
{
  XmlCursor inbox;
  const InboxTable table =
      Read(InboxReply({{.id = "A"}, {.id = "B", .describe = false}, {.id = "C", .items = {{"S", "red"}}}}), inbox);
  ASSERT_EQ(table.rows.size(), 2u);
  // A is row 0 and C is row 1, but C keeps position 3 because B uses up position 2 without a row.
  // Going from a row to its case therefore needs the position, not the row number plus one.
  EXPECT_EQ(table.rows[1].position, 3);
  EXPECT_EQ(table.RowOfPosition(2), -1);
  EXPECT_EQ(table.RowOfPosition(3), 1);
  EXPECT_EQ(table.positionsById.at("B"), 2);
  EXPECT_EQ(table.caseCount, 3);
  for (int position = 1; position <= 3; ++position) {
    ASSERT_TRUE(FindInboxCase(inbox, position));
    EXPECT_EQ(inbox.Attribute("_index_"), std::to_string(position - 1));
  }
  // Three cases make 1 to 3 the valid positions; 0 is refused and does not mean the first case.
  EXPECT_FALSE(FindInboxCase(inbox, 4));
  EXPECT_FALSE(FindInboxCase(inbox, 0));
}

TEST(InboxCasesTest, AnyRootNameAndOtherElementsBetweenCasesAreRead)
{
  XmlCursor inbox;
  const InboxTable table = Read(
      "<Inbox><note/><ValueList><x/><case ID=\"A\"><descriptive><item label=\"S\">red"
      "</item></descriptive></case><y/><case ID=\"B\"/></ValueList></Inbox>",
      inbox);
  // B has no descriptive, so it counts as a case but gives no row.
  ASSERT_EQ(table.rows.size(), 1u);
  EXPECT_EQ(table.caseCount, 2);
  ASSERT_TRUE(FindInboxCase(inbox, 2));
  EXPECT_EQ(inbox.Attribute("ID"), "B");
}

struct DamagedReply {
  const char* name;
  const char* reply;
};

void PrintTo(const DamagedReply& c, std::ostream* out)
{
  *out << c.name;
}

class DamagedReplyTest : public testing::TestWithParam<DamagedReply> {};

// The truncated reply breaks off after a case and a label have already been seen, and still
// nothing of it may reach the table. A case that stands directly under the root, outside a
// ValueList, is not read either.
TEST_P(DamagedReplyTest, GivesNoColumnsAndNoRows)
{
  XmlCursor inbox;
  const InboxTable table = Read(GetParam().reply, inbox);
  EXPECT_TRUE(table.columns.empty());
  EXPECT_TRUE(table.rows.empty());
  EXPECT_TRUE(table.positionsById.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, DamagedReplyTest,
    testing::Values(DamagedReply{"Empty", ""},
                    DamagedReply{"Truncated", "<return><ValueList><case ID=\"A\"><descriptive><item label=\"S\">red"},
                    DamagedReply{"NoValueList",
                                 "<return><case ID=\"A\"><descriptive><item>red</item></descriptive></case>"
                                 "</return>"},
                    DamagedReply{"HtmlPage", "<html><body>Service unavailable</body></html>"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace inbox_cases_test
