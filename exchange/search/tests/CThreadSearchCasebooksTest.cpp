/*
 * Runs a real casebook search thread against a recording page and checks what it posts: a progress
 * message and then a result for each casebook, in list order, with the final result flagged last.
 * Some tests search small casebook files written to disk; the others pass a Gate as the searcher,
 * which opens no file and can hold one casebook while the test posts a stop, a new start or a
 * quit. A start block belongs to the sender until posting succeeds and to the thread afterwards.
 * Pages and gates are declared before the thread that uses them, so they are destroyed after it.
 */
#include "exchange/search/CThreadSearchCasebooks.h"

#include "casebook/tests/CasebookFixture.h"
#include "core/commands/WindowMessages.h"
#include "exchange/search/SearchThreads.h"
#include "exchange/search/tests/SearchCasebookFiles.h"
#include "exchange/search/tests/SearchRecorder.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace search_thread_test {
namespace {

// Waits, without pumping, until what another thread does makes the condition hold, at most half a
// minute; answers whether it holds.
bool WaitUntil(const std::function<bool()>& done)
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Asking once more counts a condition that came true during the last sleep, after which the
  // deadline alone would have ended the loop.
  return done();
}

using search_files::Item;
using search_files::Page;
using search_files::SearchRecorder;

// A searcher that finds nothing and holds the search of one casebook until it is opened.
class Gate {
public:
  // Casebook indexes start at 0, so a gate made with -1 holds nothing and merely records what was
  // searched.
  explicit Gate(int gated) : m_gated(gated) {}
  CThreadSearchCasebooks::Searcher Searcher()
  {
    // The searcher keeps a pointer to this gate and runs on the search thread, so the gate has to
    // outlive that thread.
    return [this](kSearchData& record, std::string&) {
      std::unique_lock lock(m_mutex);
      // The index is recorded and announced before the wait; otherwise WaitUntilHeld could not see
      // that the gated search has begun.
      m_searched.push_back(record.index);
      m_changed.notify_all();
      // Waiting gives up the mutex, so Open and Searched can take it meanwhile. With a gate on 1,
      // index 0 passes at once and index 1 stays until Open; once open, the gate never closes
      // again.
      m_changed.wait(lock, [&] { return record.index != m_gated || m_open; });
      return true;
    };
  }
  // Waits until the gated casebook's search has begun.
  bool WaitUntilHeld()
  {
    std::unique_lock lock(m_mutex);
    // The predicate looks through the recorded indexes, so a search that was held before this call
    // still counts. A thread that never gets there fails the test after five seconds instead of
    // hanging it.
    return m_changed.wait_for(lock, std::chrono::seconds(5), [&] {
      return std::find(m_searched.begin(), m_searched.end(), m_gated) != m_searched.end();
    });
  }
  void Open()
  {
    std::lock_guard lock(m_mutex);
    m_open = true;
    m_changed.notify_all();
  }
  std::vector<int> Searched()
  {
    std::lock_guard lock(m_mutex);
    return m_searched;
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<int> m_searched;
  const int m_gated;
  bool m_open = false;
};

void Start(const CThreadSearchCasebooks& thread, const std::string& text, std::vector<std::string> paths,
           std::uint32_t generation = 1)
{
  // The unique_ptr frees the block if posting fails, since the assertion then returns from Start
  // early. Only after a successful post is it released, because the thread deletes it from then
  // on; the block must not be touched after posting.
  auto start = std::make_unique<kSearchStart>(kSearchStart{text, std::move(paths), generation});
  ASSERT_TRUE(PostMessage(thread.Id(), Messages::kStartSearch, 0, reinterpret_cast<LPARAM>(start.get())));
  start.release();
}

std::vector<std::string> Paths(int count)
{
  std::vector<std::string> paths;
  // None of these files exists. They serve only with a Gate, but they need the folder part,
  // because a path without a separator is reported as not valid before the searcher is called.
  for (int i = 0; i < count; ++i)
    paths.push_back("/cases/case" + std::to_string(i) + ".zqtm");
  return paths;
}

class SearchThreadTest : public search_files::SearchCasebookFiles {
protected:
  SearchRecorder m_page;
};

TEST_F(SearchThreadTest, ThreeCasebooksReportInIndexOrderAndOnlyTheThirdIsLast)
{
  const std::vector<std::string> paths = {WriteWithText("a.zqtm", "Blue van"), WriteWithText("b.zqtm", "Red car"),
                                          WriteWithText("c.zqtm", "Green truck")};
  CThreadSearchCasebooks thread(m_page.Id());
  Start(thread, "red car", paths, 7);
  ASSERT_TRUE(m_page.PumpUntilLast());
  // Casebook i accounts for entries 2i and 2i+1 of the arrivals: progress first, then its record.
  // The match in b.zqtm, index 1, is therefore in arrivals[3].
  EXPECT_EQ(m_page.Sequence(),
            (std::vector<std::string>{"1826 0", "1827 0", "1826 1", "1827 1", "1826 2", "1827 2 last"}));
  const auto& arrivals = m_page.arrivals;
  EXPECT_EQ(arrivals[0].progress->fileName, "a.zqtm");
  EXPECT_EQ(arrivals[0].progress->generation, 7u);
  EXPECT_TRUE(arrivals[1].record->results.empty());
  EXPECT_TRUE(arrivals[5].record->results.empty());
  const kSearchData& match = *arrivals[3].record;
  // The search text is lower-case while the item holds "Red car": matching ignores case, and the
  // entry keeps the item's own spelling.
  EXPECT_EQ(match.results, std::vector<std::string>{"b.zqtm|Forms|Incident|Vehicle|Red car"});
  EXPECT_TRUE(match.ok);
  EXPECT_EQ(match.error, "");
  EXPECT_EQ(match.path, paths[1]);
  EXPECT_EQ(match.fileName, "b.zqtm");
  EXPECT_EQ(match.searchText, "red car");
  EXPECT_EQ(match.index, 1);
  EXPECT_EQ(match.generation, 7u);
}

TEST_F(SearchThreadTest, EachHitInARichTextItemIsAnEntryWithTheEightyCharactersFromIt)
{
  const std::string story =
      "A red car hit the gate of the yard at the corner of Main Street and Elm Road, then the "
      "red car stopped on the lawn.";
  const std::string path =
      Write("story.zqtm", {{"Narrative", true, {{"Form Entry", "Story", "{\\rtf1 " + story + "\\par}", true}}}});
  CThreadSearchCasebooks thread(m_page.Id());
  Start(thread, "red car", {path});
  ASSERT_TRUE(m_page.PumpUntilLast());
  // The paragraph's end is part of the plain text; a result shows it as a blank.
  const std::string plain = story + " ";
  // The hits are at positions 2 and 87 of a plain text of 116 characters. The first entry is a
  // full 80 characters and ends with "then"; the second has only the 29 that remain, including the
  // blank for the paragraph's end.
  const std::size_t first = plain.find("red car");
  const std::size_t second = plain.find("red car", first + 1);
  EXPECT_EQ(m_page.arrivals.back().record->results,
            (std::vector<std::string>{"story.zqtm|Forms|Narrative|Story|" + plain.substr(first, 80),
                                      "story.zqtm|Forms|Narrative|Story|" + plain.substr(second, 80)}));
}

TEST_F(SearchThreadTest, ACasebookAnotherProcessHoldsIsReportedAsAccessDenied)
{
  const std::string path = WriteWithText("held.zqtm", "Red car");
  const HeldByAnotherProcess holder(path);
  ASSERT_TRUE(holder.Held());
  CThreadSearchCasebooks thread(m_page.Id());
  Start(thread, "red", {path});
  // A casebook that cannot be opened still produces a record, flagged last here, so the page
  // learns that the search is over.
  ASSERT_TRUE(m_page.PumpUntilLast());
  const kSearchData& record = *m_page.arrivals.back().record;
  EXPECT_FALSE(record.ok);
  // This is the text the fixture stores in the string table, with the path in place of %1.
  EXPECT_EQ(record.error, "Unable to search casebook, (" + path +
                              "),  access was denied either because the file is currently open or you do not have "
                              "enough permissions to open it.");
  EXPECT_TRUE(record.results.empty());
}

TEST_F(SearchThreadTest, OnlyItemTextsMatchAndAFormPageOnlyInItsFormEntryLayer)
{
  const struct {
    const char* name;
    std::vector<Page> pages;
    std::vector<std::string> results;
  } cases[] = {
      {"a label that holds the text", {{"Red car", true, {{"Form Entry", "Red car", "Blue van"}}}}, {}},
      {"a form page's other layer", {{"Incident", true, {{"Notes", "Vehicle", "Red car"}}}}, {}},
      {"every layer of a scene",
       {{"Scene", false, {{"Layer 1", "Left", "red car"}, {"Layer 2", "Right", "A RED CAR"}}}},
       {"case.zqtm|Forms|Scene|Left|red car", "case.zqtm|Forms|Scene|Right|A RED CAR"}},
  };
  for (const auto& c : cases) {
    // Each case gets its own recorder; with a shared one, the last record of the case before would
    // satisfy PumpUntilLast at once.
    SearchRecorder page;
    const std::string path = Write("case.zqtm", c.pages);
    CThreadSearchCasebooks thread(page.Id());
    Start(thread, "red car", {path});
    ASSERT_TRUE(page.PumpUntilLast()) << c.name;
    EXPECT_TRUE(page.arrivals.back().record->ok) << c.name;
    EXPECT_EQ(page.arrivals.back().record->results, c.results) << c.name;
  }
}

TEST_F(SearchThreadTest, StopDuringTheSecondOfFiveLetsItReportAndSearchesNothingAfter)
{
  Gate gate(1);
  CThreadSearchCasebooks thread(m_page.Id(), gate.Searcher());
  Start(thread, "red", Paths(5));
  ASSERT_TRUE(gate.WaitUntilHeld());
  // The stop is posted while index 1 is held, so it is already queued when that casebook's search
  // returns. Opening the gate first would let the thread go on to index 2 before the stop arrives.
  ASSERT_TRUE(PostMessage(thread.Id(), Messages::kStopSearch, 0, 0));
  gate.Open();
  // A stopped search sends no record flagged last, so the test counts messages: two for each of
  // the two casebooks begun. The extra pumping afterwards gives a wrongly sent fifth message time
  // to show up.
  ASSERT_TRUE(m_page.PumpUntil([](const auto& arrived) { return arrived.size() == 4; }));
  m_page.PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(m_page.Sequence(), (std::vector<std::string>{"1826 0", "1827 0", "1826 1", "1827 1"}));
  EXPECT_EQ(gate.Searched(), (std::vector<int>{0, 1}));
}

TEST_F(SearchThreadTest, ANewSearchWhileOneRunsLetsTheCasebookInProgressReportUnderTheOldSearch)
{
  Gate gate(1);
  CThreadSearchCasebooks thread(m_page.Id(), gate.Searcher());
  Start(thread, "red", Paths(3), 1);
  ASSERT_TRUE(gate.WaitUntilHeld());
  // The second start is queued while index 1 of the first search is held. Index 2 of the first
  // search is never begun, and index 1 of the second passes freely because the gate is open by
  // then.
  Start(thread, "blue", Paths(2), 2);
  gate.Open();
  ASSERT_TRUE(m_page.PumpUntilLast());
  EXPECT_EQ(m_page.Sequence(), (std::vector<std::string>{"1826 0", "1827 0", "1826 1", "1827 1", "1826 0", "1827 0",
                                                         "1826 1", "1827 1 last"}));
  std::vector<std::uint32_t> generations;
  // An arrival holds either a record or a progress block, and both carry the generation by which a
  // page tells the old search's messages from the new one's.
  for (const auto& arrival : m_page.arrivals)
    generations.push_back(arrival.record ? arrival.record->generation : arrival.progress->generation);
  EXPECT_EQ(generations, (std::vector<std::uint32_t>{1, 1, 1, 1, 2, 2, 2, 2}));
  EXPECT_EQ(m_page.arrivals.back().record->searchText, "blue");
}

TEST_F(SearchThreadTest, AQuitWhileSearchingEndsTheThreadAtTheNextStep)
{
  Gate gate(1);
  CThreadSearchCasebooks thread(m_page.Id(), gate.Searcher());
  Start(thread, "red", Paths(5));
  ASSERT_TRUE(gate.WaitUntilHeld());
  ASSERT_TRUE(PostMessage(thread.Id(), CThreadSearchCasebooks::kQuitMessage, 0, 0));
  gate.Open();
  // The result is ignored because the next line checks the same condition and reports it.
  WaitUntil([&] { return thread.HasEnded(); });
  EXPECT_TRUE(thread.HasEnded());
  EXPECT_EQ(thread.Id(), 0u);
  // WaitUntil does not pump, so the messages queued for the page are only collected here. Index 1
  // was searched to its end, yet only its progress arrives.
  m_page.PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(m_page.Sequence(), (std::vector<std::string>{"1826 0", "1827 0", "1826 1"}))
      << "the record of the casebook in progress is deleted";
  EXPECT_EQ(gate.Searched(), (std::vector<int>{0, 1}));
  // The block stays in its unique_ptr because the post is expected to fail, so the test frees it.
  auto late = std::make_unique<kSearchStart>();
  EXPECT_FALSE(PostMessage(thread.Id(), Messages::kStartSearch, 0, reinterpret_cast<LPARAM>(late.get())))
      << "an ended thread takes nothing; the sender keeps its block";
}

TEST_F(SearchThreadTest, WithThePageGoneTheSearchRunsToItsEndAndPostsNothing)
{
  Gate gate(-1);
  TargetId gone = 0;
  {
    SearchRecorder page;
    // The recorder is destroyed at the end of this block, leaving an id whose target no longer
    // exists when the thread posts to it.
    gone = page.Id();
  }
  CThreadSearchCasebooks thread(gone, gate.Searcher());
  Start(thread, "red", Paths(3));
  // With no page to receive anything, the gate's list is the only sign of how far the search has
  // come.
  WaitUntil([&] { return gate.Searched().size() >= 3; });
  EXPECT_EQ(gate.Searched(), (std::vector<int>{0, 1, 2}));
}

TEST_F(SearchThreadTest, AnEmptyTextOrAnEmptyListStartsNothing)
{
  Gate gate(-1);
  CThreadSearchCasebooks thread(m_page.Id(), gate.Searcher());
  Start(thread, "", Paths(2));
  Start(thread, "red", {});
  // A start whose lParam is 0 has to be ignored like the two before it. None of the three yields
  // even a record flagged last, so a page cannot wait for one after such a start.
  ASSERT_TRUE(PostMessage(thread.Id(), Messages::kStartSearch, 0, 0)) << "a start without a block";
  m_page.PumpFor(std::chrono::milliseconds(100));
  EXPECT_TRUE(m_page.arrivals.empty());
  EXPECT_TRUE(gate.Searched().empty());
}

TEST_F(SearchThreadTest, APathWithoutASeparatorIsReportedAsNotValid)
{
  Gate gate(-1);
  CThreadSearchCasebooks thread(m_page.Id(), gate.Searcher());
  Start(thread, "red", {"case.zqtm"});
  ASSERT_TRUE(m_page.PumpUntilLast());
  // The only casebook is also the last, so the search still ends with a flagged record although
  // its searcher was never called.
  EXPECT_EQ(m_page.Sequence(), std::vector<std::string>{"1827 0 last"}) << "no progress for a path without a name";
  EXPECT_FALSE(m_page.arrivals[0].record->ok);
  EXPECT_EQ(m_page.arrivals[0].record->error, "Search casebook path is not valid (case.zqtm)");
  EXPECT_TRUE(gate.Searched().empty());
}

TEST_F(SearchThreadTest, TheProcessJoinsItsSearchThreadsAndFreesEndedOnes)
{
  const TargetId first = StartCasebookSearchThread(m_page.Id());
  ASSERT_NE(first, 0u);
  ASSERT_TRUE(PostMessage(first, CThreadSearchCasebooks::kQuitMessage, 0, 0));
  // The first thread must have ended before the second is started, since starting is what frees
  // ended threads; otherwise the count could be 2.
  WaitUntil([&] { return !IsTargetAlive(first); });
  const TargetId second = StartCasebookSearchThread(m_page.Id());
  EXPECT_EQ(CasebookSearchThreadCount(), 1) << "the ended thread was freed";
  // Joining also ends the second thread, which was sent no quit message by the test.
  JoinCasebookSearchThreads();
  EXPECT_FALSE(IsTargetAlive(second));
  EXPECT_EQ(CasebookSearchThreadCount(), 0);
}

}  // namespace
}  // namespace search_thread_test
