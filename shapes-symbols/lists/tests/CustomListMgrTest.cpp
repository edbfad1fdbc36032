/*
 * Covers the import of a custom list from XML text or from a file path, the report of a failed
 * import, text cleaning, the debug log and handing an imported list to a document. Import flattens
 * the collection that ProcessXMLList returns into strings of the form "id|code|name|description",
 * so the table of cases can compare plain texts. The message setting and the log switches are
 * reached through global functions and outlive a single call, so they are set before the call
 * under test, and the message setting is put back afterwards.
 */
#include "shapes-symbols/lists/CustomListMgr.h"

#include "casebook/document/CCasebookDoc.h"
#include "core/settings/CachedSettingQueries.h"
#include "shapes-symbols/lists/kCustomListColl.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace custom_list_mgr_test {
namespace {

// One imported list as its header texts and its items' texts, each "id|code|name|description".
struct Imported {
  std::string header;
  std::vector<std::string> items;
};

// Serves the list header and the items alike, as both can be passed as CustomListTexts. Empty
// texts keep their separators, so "L||N|" reads as id L, no code, name N and no description.
std::string Joined(const CustomListTexts& texts)
{
  return texts.Qry_Id() + "|" + texts.Qry_Code() + "|" + texts.Qry_Name() + "|" + texts.Qry_Description();
}

Imported Import(const std::string& source)
{
  // The shared pointer has to stay in scope while the list reference below points into its
  // collection.
  const std::shared_ptr<kCustomListColl> lists = CustomListMgr::ProcessXMLList(source);
  // A failed import comes back as an empty collection. It turns into the header "(0 lists)" and a
  // plain mismatch, where indexing the first list would read past the end.
  if (lists->Qry_ListCount() != 1)
    return {"(" + std::to_string(lists->Qry_ListCount()) + " lists)", {}};
  const kCustomList& list = *lists->Qry_Lists()[0];
  Imported imported{Joined(list), {}};
  for (const auto& item : list.Qry_Items().Qry_Items())
    imported.items.push_back(Joined(*item));
  return imported;
}

}  // namespace

TEST(CustomListMgrTest, ImportsOneListFromListXml)
{
  struct Case {
    const char* name;
    std::string xml;
    std::string header;
    std::vector<std::string> items;
  };
  // Headers are merged field by field: the second one replaces the id "first" by "second" but has
  // no code, so C1 stays and the result is "second|C1||D". Items start empty and are collected
  // across several ListItems elements in document order. The root element's name does not matter,
  // and XML text may begin with blanks.
  const Case cases[] = {
      {"a whole list",
       "<List><Header><HeaderID>L1</HeaderID><HeaderCode>EV</HeaderCode><HeaderName>Evidence</HeaderName>"
       "<HeaderDesc>Log</HeaderDesc></Header><ListItems><ListItem><ListID>1</ListID><ListCode>A1</ListCode>"
       "<ListName>Knife</ListName><ListDesc>Blade</ListDesc></ListItem></ListItems></List>",
       "L1|EV|Evidence|Log",
       {"1|A1|Knife|Blade"}},
      {"a header without a code",
       "<x><Header><HeaderID>L</HeaderID><HeaderName>N</HeaderName></Header></x>",
       "L||N|",
       {}},
      {"the later header wins where it has a value",
       "<x><Header><HeaderID>first</HeaderID><HeaderCode>C1</HeaderCode></Header>"
       "<Header><HeaderID>second</HeaderID><HeaderDesc>D</HeaderDesc></Header></x>",
       "second|C1||D",
       {}},
      {"a name before the id is kept",
       "<x><Header><HeaderName>Named</HeaderName><HeaderID>L</HeaderID></Header></x>",
       "L||Named|",
       {}},
      {"items take no values from the item before",
       "<x><ListItems><ListItem><ListID>1</ListID><ListName>One</ListName></ListItem>"
       "<ListItem><ListCode>B</ListCode></ListItem></ListItems>"
       "<ListItems><ListItem><ListDesc>D</ListDesc><ListID>3</ListID></ListItem></ListItems></x>",
       "|||",
       {"1||One|", "|B||", "3|||D"}},
      {"values are cleaned", "<x><Header><HeaderID>  A\r\nB\t </HeaderID></Header></x>", "AB|||", {}},
      {"leading blanks before the text",
       "  \n<x><ListItems><ListItem><ListID>7</ListID></ListItem></ListItems></x>",
       "|||",
       {"7|||"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Imported imported = Import(c.xml);
    EXPECT_EQ(imported.header, c.header);
    EXPECT_EQ(imported.items, c.items);
  }
}

// The declaration and the line breaks and indents between the elements must not leak into any
// value.
TEST(CustomListMgrTest, ReadsAListFileByItsPath)
{
  const TempFolder folder;
  WriteWholeFile(folder / "list.xml",
                 "<?xml version=\"1.0\"?>\n<List>\n  <Header>\n    <HeaderID>F</HeaderID>\n  </Header>\n"
                 "  <ListItems>\n    <ListItem>\n      <ListCode>Z9</ListCode>\n    </ListItem>\n  </ListItems>\n"
                 "</List>\n");
  const Imported imported = Import((folder / "list.xml").string());
  EXPECT_EQ(imported.header, "F|||");
  EXPECT_EQ(imported.items, (std::vector<std::string>{"|Z9||"}));
}

TEST(CustomListMgrTest, AnUnreadableSourceGivesTheEmptyCollectionAMessageAndAFatalRecord)
{
  FakeStringTable strings;
  strings.Set(CustomListMgr::kImportFailedMessage, "Command Line Action importlistfromxml failed. \n\n%1");
  // The previous query is kept so that the end of the test can put it back for the tests that
  // follow.
  const IntSettingQuery previous = SetMessageDisplayQuery([] { return 1; });
  const TempFolder folder;
  struct Case {
    const char* name;
    std::string source;
  };
  // A path is never taken as XML text, whatever it holds.
  const Case cases[] = {{"a missing file", (folder / "missing.xml").string()},
                        {"a path that reads like XML text", "missing<x/>"},
                        {"text that does not parse", "<x><y></x>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture and a new recorder for each case, so the single box expected below belongs to
    // this case alone.
    const LogCapture log;
    const MessageBoxRecorder boxes;
    EXPECT_EQ(CustomListMgr::ProcessXMLList(c.source)->Qry_ListCount(), 0u);
    ASSERT_EQ(boxes.shown.size(), 1u);
    const std::string& text = boxes.shown[0].first;
    // The template must stand at the very start, and the length check after it shows that
    // something replaced %1 without tying the test to the parser's wording.
    EXPECT_EQ(text.rfind("Command Line Action importlistfromxml failed. \n\n", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("Command Line Action importlistfromxml failed. \n\n").size())
        << "the reader's error follows";
    const std::string records = log.Text();
    EXPECT_NE(records.find("FTL"), std::string::npos) << records;
    EXPECT_NE(records.find("importlistfromxml failed"), std::string::npos) << records;
  }
  // With the query at 0 the user sees no box, so the log record is the remaining trace of the
  // failure.
  SetMessageDisplayQuery([] { return 0; });
  {
    const LogCapture log;
    const MessageBoxRecorder boxes;
    CustomListMgr::ProcessXMLList("<x>");
    EXPECT_TRUE(boxes.shown.empty()) << "no box while messages are off";
    EXPECT_NE(log.Text().find("importlistfromxml failed"), std::string::npos) << "the record is written anyway";
  }
  SetMessageDisplayQuery(previous);
}

// Line breaks and tabs are dropped, not turned into blanks, so the text on both sides of a break
// joins up: "A\r\nB" becomes "AB". A blank inside the text stays, and a text of nothing but blanks
// and breaks becomes empty.
TEST(CustomListMgrTest, CleanTextDropsLineBreaksAndTabsAndTrimsBlanks)
{
  EXPECT_EQ(CustomListMgr::CleanText("  A\r\nB  "), "AB");
  EXPECT_EQ(CustomListMgr::CleanText("\tA B\t"), "A B");
  EXPECT_EQ(CustomListMgr::CleanText(" \r\n "), "");
}

// List contents are case data, so they may reach the log only after both the level and the source
// have been switched on.
TEST(CustomListMgrTest, TheDebugLogStaysOffByDefaultAndListsEverythingWhenSwitchedOn)
{
  kCustomListColl lists;
  auto list = std::make_unique<kCustomList>("L", "C", "Secret list", "");
  list->AddItem(std::make_unique<kCustomListItem>("1", "A1", "Secret item", ""));
  lists.AddList(std::move(list));
  lists.Qry_Links().Exec_AddLink(1, 2, 3, "L", "1");
  {
    const LogCapture log;
    CustomListMgr::CreateDebugLog(&lists);
    EXPECT_EQ(log.Text().find("Secret"), std::string::npos) << "no case data in a default log";
  }
  const LogCapture log;
  Log::Instance().EnableLevel(kLogDebug1, true);
  Log::Instance().EnableSource("CustomListMgr.cpp");
  CustomListMgr::CreateDebugLog(&lists);
  // A null collection has to be accepted; the text checked below is what both calls wrote
  // together.
  CustomListMgr::CreateDebugLog(nullptr);
  const std::string text = log.Text();
  EXPECT_NE(text.find("Custom List Details: "), std::string::npos) << text;
  EXPECT_NE(text.find("Secret item"), std::string::npos) << text;
  EXPECT_NE(text.find("Shape List Link Details: "), std::string::npos) << text;
}

TEST(CustomListMgrTest, AnImportedListReachesTheDocumentsLists)
{
  CCasebookDoc document;
  auto mine = std::make_shared<kCustomListColl>();
  mine->AddList(std::make_unique<kCustomList>("Other", "", "Other", ""));
  document.Exec_SetCustomList(mine);
  // The document already has a list collection, so the import is merged into it: "Other" keeps
  // position 0 and the new list follows at position 1.
  EXPECT_EQ(document.Exec_SetCustomList(CustomListMgr::ProcessXMLList(
                "<x><Header><HeaderID>L1</HeaderID><HeaderName>Evidence</HeaderName></Header></x>")),
            1);
  const auto* lists = dynamic_cast<const kCustomListColl*>(document.Qry_CustomListColl().get());
  // The cast gives null for a collection of another type, so the test stops here before using it.
  ASSERT_NE(lists, nullptr);
  ASSERT_EQ(lists->Qry_ListCount(), 2u);
  EXPECT_EQ(lists->Qry_Lists()[1]->Qry_Name(), "Evidence");
}

}  // namespace custom_list_mgr_test
