#include "exchange/wizard/CaseSearchModel.h"

#include "casebook/tests/CasebookFixture.h"
#include "control/firstuse/CaseDialogs.h"
#include "core/commands/WindowMessages.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/desktop/FolderPicker.h"
#include "core/settings/ProfileAccess.h"
#include "exchange/search/CThreadSearchCasebooks.h"
#include "exchange/search/tests/SearchCasebookFiles.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>

namespace case_search_model_test {
namespace {

using case_wizard::CaseSearchModel;
using case_wizard::SearchRow;
using search_files::Item;
using search_files::Page;

// The search thread as the page sees it when only what the page posts matters.
class ThreadStandIn {
public:
  ThreadStandIn()
      : m_target([this](UINT msg, WPARAM, LPARAM lParam) {
          if (msg == Messages::kStartSearch) {
            // The block was posted as a raw pointer, and the unique_ptr takes it over here. A
            // start message that is never pumped leaves its block without an owner.
            starts.emplace_back(reinterpret_cast<kSearchStart*>(lParam));
            calls.push_back("start");
          } else {
            // Any message other than start and stop is recorded as "quit".
            calls.push_back(msg == Messages::kStopSearch ? "stop" : "quit");
          }
        })
  {}
  TargetId Id() const { return m_target.Id(); }
  // Nothing appears in starts or calls before this runs, so pump before checking them, also when
  // the expectation is that nothing was posted.
  void Pump() { m_target.Pump(); }

  std::vector<std::unique_ptr<kSearchStart>> starts;
  std::vector<std::string> calls;

private:
  // Declared after the two vectors its callback writes to, so it is destroyed before them.
  QueuedMessageTarget m_target;
};

// Holds the search of one casebook index until opened, for each search.
class Gate {
public:
  // Gives a searcher that adds one result ending in the search text, so a row shows which search
  // it came from. The searcher keeps a pointer to this gate, so the gate must outlive the thread
  // that runs it.
  CThreadSearchCasebooks::Searcher Searcher(int gated)
  {
    return [this, gated](kSearchData& record, std::string&) {
      std::unique_lock lock(m_mutex);
      record.AddResult(record.fileName + "|Forms|Page|Item|" + record.searchText);
      // True for the gated index while the gate is closed. Other indexes set it to false and pass
      // straight through the wait below.
      m_held = record.index == gated && !m_open;
      m_changed.notify_all();
      // The wait gives up the mutex while it blocks, which is what lets WaitUntilHeld and Open
      // take it from the test's thread.
      m_changed.wait(lock, [&] { return record.index != gated || m_open; });
      m_held = false;
      return true;
    };
  }
  bool WaitUntilHeld()
  {
    std::unique_lock lock(m_mutex);
    // Gives up after five seconds, so a search that never reaches the gate fails the test instead
    // of hanging it.
    return m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_held; });
  }
  void Open()
  {
    std::lock_guard lock(m_mutex);
    // Never set back to false: the gate holds one search, and a later search of the same index
    // passes.
    m_open = true;
    m_changed.notify_all();
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_held = false;
  bool m_open = false;
};

class CaseSearchModelTest : public search_files::SearchCasebookFiles {
protected:
  CaseSearchModelTest()
  {
    GetCurrentGlobals()->SetFileExtensions();
    m_strings.Set(139, "Search Complete With Error(s).");
    m_strings.Set(7250, "Casebook|Form/Attachment|Item|Content");
    m_strings.Set(7251, "Select a folder");
    m_strings.Set(7252, "No casebook files were found in the selected folder.");
    m_strings.Set(7253, "Search canceled.");
    m_strings.Set(7254, "Searching %1");
    m_strings.Set(7255, "Search Complete.");
    m_strings.Set(7256, "Search Complete. No matches were found.");
  }
  ~CaseSearchModelTest() override
  {
    // The model goes before the thread it posts to, and both go while m_page, whose Id the thread
    // was given, still exists.
    m_model.reset();
    m_thread.reset();
  }

  // The model over the real search thread, searching casebooks with the searcher given.
  CaseSearchModel& WithThread(CThreadSearchCasebooks::Searcher search = &CThreadSearchCasebooks::SearchWithDocument)
  {
    // The model gets a factory, not a thread. The thread is kept in the fixture and the model
    // receives its Id. The searcher is captured by value because the lambda can outlive this call.
    m_model = std::make_unique<CaseSearchModel>(m_choice, [this, search](TargetId page) {
      m_thread = std::make_unique<CThreadSearchCasebooks>(page, search);
      return m_thread->Id();
    });
    m_model->SetPageTarget(m_page.Id());
    return *m_model;
  }
  // The model over the stand-in thread.
  CaseSearchModel& WithStandIn()
  {
    // Replaces the fixture's model, so a reference from an earlier call of WithStandIn or
    // WithThread is no longer valid.
    m_model = std::make_unique<CaseSearchModel>(m_choice, [this](TargetId) { return m_standIn.Id(); });
    m_model->SetPageTarget(m_page.Id());
    return *m_model;
  }
  // Pumps the page's messages into the model until the search is done.
  bool PumpUntilDone()
  {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_model->done) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      // Waits in short steps so the deadline is looked at between them. The model's handlers run
      // here, on the test's own thread.
      m_page.WaitAndPump(std::chrono::milliseconds(50));
    }
    return true;
  }
  void Search(const std::string& text)
  {
    // Folder and text are set first because Go takes its search from them.
    m_model->folder = Folder().string();
    m_model->SetSearchText(text);
    m_model->Go();
  }
  static std::vector<std::string> Contents(const std::vector<SearchRow>& rows)
  {
    std::vector<std::string> contents;
    for (const SearchRow& row : rows)
      contents.push_back(row.casebook + "/" + row.content);
    return contents;
  }

  CaseWizardResult m_choice;
  // The check on m_model matters during teardown and between the rounds of a test, when the model
  // is already gone but the thread may still post.
  QueuedMessageTarget m_page{[this](UINT msg, WPARAM wParam, LPARAM lParam) {
    if (m_model)
      m_model->OnMessage(msg, wParam, lParam);
  }};
  ThreadStandIn m_standIn;
  std::unique_ptr<CThreadSearchCasebooks> m_thread;
  std::unique_ptr<CaseSearchModel> m_model;
};

// Fault mended: the text was remembered as typed and read back trimmed.
TEST_F(CaseSearchModelTest, TheTextIsSearchedTrimmedInLowerCaseAndRememberedAsSearched)
{
  CaseSearchModel& model = WithStandIn();
  WriteWithText("a.zqtm", "Red car");
  model.SetSearchText("   ");
  EXPECT_FALSE(model.goEnabled) << "blanks only";
  // One text in three forms: typed as "  Red Car  ", kept and remembered as "Red Car", sent to the
  // thread as "red car".
  Search("  Red Car  ");
  EXPECT_TRUE(model.goEnabled);
  m_standIn.Pump();
  ASSERT_EQ(m_standIn.starts.size(), 1u);
  EXPECT_EQ(m_standIn.starts[0]->text, "red car");
  EXPECT_EQ(model.searchText, "Red Car");
  // The file holds what was searched, which is what reading the setting back gives.
  std::ifstream written(m_profile.File(), std::ios::binary);
  // The file was opened in binary mode, so the line end searched for below is compared byte for
  // byte.
  const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Last=Red Car\r\n"), std::string::npos) << text;
  EXPECT_EQ(IniReadString("Search", "Last", ""), model.searchText);
  EXPECT_TRUE(model.statusShown);
  EXPECT_FALSE(model.stopEnabled) << "the first progress enables Stop";
}

TEST_F(CaseSearchModelTest, OnlyFilesOfTheListExtensionInItsOwnCaseAreSearched)
{
  CaseSearchModel& model = WithStandIn();
  const std::string kept = WriteWithText("a.zqtm", "Red car");
  const std::string deeper = WriteWithText("sub/b.zqtm", "Red car");
  // Same extension in capitals, and in the next line a shorter extension: neither may reach the
  // start block, while the file in the subfolder must.
  WriteWithText("x.ZQTM", "Red car");
  WriteWithText("c.zqt", "Red car");
  Search("red");
  m_standIn.Pump();
  ASSERT_EQ(m_standIn.starts.size(), 1u);
  std::vector<std::string> paths = m_standIn.starts[0]->paths;
  // The order in which a folder is walked is not fixed, so the paths are sorted before they are
  // compared.
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{kept, deeper}));
  EXPECT_EQ(model.status, "");
}

TEST_F(CaseSearchModelTest, WithoutCasebooksOrWithoutAFolderNothingIsPosted)
{
  CaseSearchModel& model = WithStandIn();
  WriteWithText("x.ZQTM", "Red car");
  Search("red");
  EXPECT_EQ(model.status, "No casebook files were found in the selected folder.");
  // A marker text: it shows that Go on a missing folder does not touch the status, not even to
  // clear it.
  model.status = "before";
  model.folder = (Folder() / "missing").string();
  model.Go();
  EXPECT_EQ(model.status, "before") << "a missing folder leaves the status";
  EXPECT_TRUE(model.statusShown);
  m_standIn.Pump();
  EXPECT_TRUE(m_standIn.calls.empty());
}

TEST_F(CaseSearchModelTest, ARowTakesFieldsOneThreeFourAndTheWholeRest)
{
  // In "a.zqtm|Forms|Incident|Vehicle|Red car" the second field is dropped. The split stops after
  // the fourth bar, so bars in the content stay, and missing fields become empty.
  const struct {
    const char* name;
    const char* entry;
    SearchRow row;
  } cases[] = {
      {"a form item", "a.zqtm|Forms|Incident|Vehicle|Red car", {"a.zqtm", "Incident", "Vehicle", "Red car", "/p"}},
      {"a content holding bars",
       "a.zqtm|Attachments|Photo|Name|red | car | x",
       {"a.zqtm", "Photo", "Name", "red | car | x", "/p"}},
      {"too few fields", "a.zqtm|Forms|Incident", {"a.zqtm", "Incident", "", "", "/p"}},
  };
  for (const auto& c : cases) {
    const SearchRow row = case_wizard::ResultRow(c.entry, "/p");
    EXPECT_EQ(row.casebook, c.row.casebook) << c.name;
    EXPECT_EQ(row.location, c.row.location) << c.name;
    EXPECT_EQ(row.item, c.row.item) << c.name;
    EXPECT_EQ(row.content, c.row.content) << c.name;
    EXPECT_EQ(row.path, c.row.path) << c.name;
  }
  // The titles come from string 7250, split at its bars, so that string must keep four parts in
  // this order.
  const std::vector<case_wizard::SearchColumn> columns = CaseSearchModel::Columns();
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns[1].title, "Form/Attachment");
  EXPECT_EQ(columns[3].title, "Content");
  EXPECT_EQ(columns[0].width, 100);
  EXPECT_EQ(columns[3].width, 600);
}

TEST_F(CaseSearchModelTest, ALockedCasebookEndsTheSearchWithItsErrorInRed)
{
  CaseSearchModel& model = WithThread();
  WriteWithText("a.zqtm", "Red car");
  const std::string held = WriteWithText("b.zqtm", "Red car");
  // Must live until the search has finished, as the lock on the file lasts as long as this object.
  const HeldByAnotherProcess holder(held);
  ASSERT_TRUE(holder.Held());
  Search("red");
  ASSERT_TRUE(PumpUntilDone());
  // The match found in the other casebook stays in the list: an error in one file does not discard
  // the rows of another.
  EXPECT_EQ(Contents(model.rows), std::vector<std::string>{"a.zqtm/Red car"});
  EXPECT_EQ(model.status, "Search Complete With Error(s).\r\n\r\nUnable to search casebook, (" + held +
                              "),  access was denied either because the file is currently open or you do not have "
                              "enough permissions to open it.\r\n\r\n");
  EXPECT_TRUE(model.StatusRed());
  EXPECT_FALSE(model.stopEnabled);
}

TEST_F(CaseSearchModelTest, TheFinalStatusSaysWhetherAnythingMatched)
{
  CaseSearchModel& model = WithThread();
  WriteWithText("a.zqtm", "Red car");
  Search("red");
  ASSERT_TRUE(PumpUntilDone());
  EXPECT_EQ(model.status, "Search Complete.");
  EXPECT_FALSE(model.StatusRed());
  // A second search on the same model and thread. The check right after it runs before any message
  // is pumped, so it is Go itself that empties the rows.
  Search("purple");
  EXPECT_TRUE(model.rows.empty()) << "Go clears the list";
  ASSERT_TRUE(PumpUntilDone());
  EXPECT_EQ(model.status, "Search Complete. No matches were found.");
  EXPECT_TRUE(model.rows.empty());
}

TEST_F(CaseSearchModelTest, ProgressShowsTheCasebookAndStopCancels)
{
  CaseSearchModel& model = WithStandIn();
  WriteWithText("a.zqtm", "Red car");
  Search("red");
  auto progress = std::make_unique<kSearchProgress>(kSearchProgress{1, "a.zqtm"});
  // release() gives the block away with the call, so from here on the model is its owner and the
  // test must not use it again.
  model.OnMessage(Messages::kSearchProgress, 0, reinterpret_cast<LPARAM>(progress.release()));
  EXPECT_EQ(model.status, "Searching a.zqtm");
  EXPECT_TRUE(model.stopEnabled);
  model.OnMessage(Messages::kSearchProgress, 0, 0);
  EXPECT_EQ(model.status, "Searching a.zqtm") << "a null block is ignored";
  model.Stop();
  EXPECT_FALSE(model.stopEnabled);
  EXPECT_EQ(model.status, "Search canceled.");
  model.WindowDestroyed();
  m_standIn.Pump();
  EXPECT_EQ(m_standIn.calls, (std::vector<std::string>{"start", "stop", "quit"}));
}

// Fault mended: after Stop, the stopped search's waiting progress showed "Searching ..." again, and
// its last casebook's record ended the status "Search Complete.".
TEST_F(CaseSearchModelTest, WhatTheStoppedSearchStillSendsLeavesItCanceled)
{
  CaseSearchModel& model = WithStandIn();
  WriteWithText("a.zqtm", "Red car");
  Search("red");
  model.Stop();
  auto progress = std::make_unique<kSearchProgress>(kSearchProgress{1, "a.zqtm"});
  // Handed to the model directly, it plays the part of a message that was already waiting when the
  // user pressed Stop.
  model.OnMessage(Messages::kSearchProgress, 0, reinterpret_cast<LPARAM>(progress.release()));
  EXPECT_EQ(model.status, "Search canceled.");
  EXPECT_FALSE(model.stopEnabled);
  auto last = std::make_unique<kSearchData>(0, 1);
  last->ok = true;
  // A good, final record with one match: on a running search it would add a row and end it as
  // complete, so it tests the stopped state on all these points.
  last->last = true;
  last->path = (Folder() / "a.zqtm").string();
  last->AddResult("a.zqtm|Forms|Page|Item|red car");
  model.OnMessage(Messages::kSearchResult, 0, reinterpret_cast<LPARAM>(last.release()));
  EXPECT_EQ(model.status, "Search canceled.");
  EXPECT_TRUE(model.rows.empty());
  // The stand-in takes the start block the search posted, as the search thread would.
  m_standIn.Pump();
}

TEST_F(CaseSearchModelTest, TheFolderAndTextComeFromTheSettingsAndRememberWritesTheFolder)
{
  {
    CaseSearchModel& model = WithStandIn();
    model.Initialize("/home/user/Documents");
    EXPECT_EQ(model.folder, "/home/user/Documents");
    EXPECT_EQ(model.searchText, "");
    EXPECT_FALSE(model.goEnabled);
    EXPECT_FALSE(model.statusShown);
    EXPECT_EQ(model.sortColumn, -1);
  }
  // The setting names a folder that does not exist, so Initialize must fall back to the folder it
  // is given, while the remembered text is still used.
  IniWriteString("Search", "RemFolder", (Folder() / "missing").string());
  IniWriteString("Search", "Last", "red car");
  CaseSearchModel& model = WithStandIn();
  model.Initialize("/home/user/Documents");
  EXPECT_EQ(model.folder, "/home/user/Documents") << "a remembered folder that does not exist";
  EXPECT_EQ(model.searchText, "red car");
  EXPECT_TRUE(model.goEnabled);
  model.folder = Folder().string();
  model.Remember();
  EXPECT_EQ(IniReadString("Search", "RemFolder", ""), Folder().string());
  // Builds a new model, which destroys the one that model refers to. What it reads can have come
  // from the settings alone.
  CaseSearchModel& again = WithStandIn();
  again.Initialize("/home/user/Documents");
  EXPECT_EQ(again.folder, Folder().string());
}

TEST_F(CaseSearchModelTest, BrowseTakesThePickedFolderAndCancelKeepsTheOld)
{
  std::vector<std::string> titles;
  std::string answer = "/picked";
  const FolderPicker previous = SetFolderPicker([&](void*, const std::string& title, unsigned, const std::string&) {
    titles.push_back(title);
    return answer;
  });
  CaseSearchModel& model = WithStandIn();
  model.folder = "/old";
  EXPECT_TRUE(model.Browse(nullptr));
  EXPECT_EQ(model.folder, "/picked");
  // The picker captured answer by reference, so an empty answer from here on stands for the user
  // pressing Cancel.
  answer.clear();
  EXPECT_FALSE(model.Browse(nullptr));
  EXPECT_EQ(model.folder, "/picked");
  EXPECT_EQ(titles, (std::vector<std::string>{"Select a folder", "Select a folder"}));
  // The picker is shared by the whole program and this one refers to locals of the test, so the
  // earlier one must be put back before they go.
  SetFolderPicker(previous);
}

TEST_F(CaseSearchModelTest, TakingAMatchOpensItsCasebookByItsFullPath)
{
  CaseSearchModel& model = WithThread();
  // Lies in a subfolder, so the path taken at the end must be the full path kept with the row, not
  // the search folder joined with the short name.
  const std::string deeper = WriteWithText("sub/deeper.zqtm", "Red car");
  Search("red");
  ASSERT_TRUE(PumpUntilDone());
  ASSERT_EQ(model.rows.size(), 1u);
  model.OnSetActive();
  EXPECT_EQ(m_choice.pageId, 2417);
  EXPECT_FALSE(model.okEnabled);
  EXPECT_FALSE(model.TakeSelected()) << "no row selected";
  EXPECT_EQ(m_choice.action, "");
  model.SelectRow(0);
  EXPECT_TRUE(model.okEnabled);
  // Left by an earlier choice: taking the match must replace the list, not add to it.
  m_choice.paths = {"earlier"};
  EXPECT_TRUE(model.TakeSelected());
  EXPECT_EQ(m_choice.action, "open");
  EXPECT_EQ(m_choice.paths, std::vector<std::string>{deeper});
  // Another page's number in the shared record. The row is still selected, so the page number
  // alone makes the model refuse.
  m_choice.pageId = 2434;
  m_choice.action.clear();
  EXPECT_FALSE(model.TakeSelected()) << "another page was active last";
  EXPECT_EQ(m_choice.action, "");
}

TEST_F(CaseSearchModelTest, AHeaderClickRecordsTheColumnAndDirectionOnly)
{
  CaseSearchModel& model = WithStandIn();
  // A column clicked for the first time sorts ascending and a second click reverses it. Column 0
  // then starts ascending again, although column 2 was left descending.
  model.HeaderClicked(2);
  EXPECT_EQ(model.sortColumn, 2);
  EXPECT_TRUE(model.sortAscending);
  model.HeaderClicked(2);
  EXPECT_FALSE(model.sortAscending);
  model.HeaderClicked(0);
  EXPECT_EQ(model.sortColumn, 0);
  EXPECT_TRUE(model.sortAscending);
}

// The casebook in progress when the user starts again reports under the search before; its rows and
// its last flag must not reach the new search.
TEST_F(CaseSearchModelTest, TheCasebookInProgressOfAnEarlierSearchShowsNothing)
{
  const struct {
    const char* name;
    bool stopFirst;
  } cases[] = {{"Stop, then Go", true}, {"Go while searching", false}};
  for (const auto& c : cases) {
    Gate gate;
    CaseSearchModel& model = WithThread(gate.Searcher(0));
    WriteWithText("a.zqtm", "x");
    Search("old");
    // The old search must be inside its casebook before the new one starts; otherwise the test
    // could pass without the two overlapping.
    ASSERT_TRUE(gate.WaitUntilHeld()) << c.name;
    if (c.stopFirst)
      model.Stop();
    Search("new");
    // The held casebook now finishes for "old", and the new search passes the open gate with
    // "new", so the text in the row tells the two apart.
    gate.Open();
    ASSERT_TRUE(PumpUntilDone()) << c.name;
    // Brings in whatever is still queued after the search is done, so a late record of the old
    // search would show up in the checks below.
    m_page.Pump();
    EXPECT_EQ(Contents(model.rows), std::vector<std::string>{"a.zqtm/new"}) << c.name;
    EXPECT_EQ(model.status, "Search Complete.") << c.name;
    // Model and thread must be gone before the loop's gate is destroyed, since the searcher points
    // to it. The folder is then emptied for the next round.
    m_model.reset();
    m_thread.reset();
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
  }
}

}  // namespace
}  // namespace case_search_model_test
