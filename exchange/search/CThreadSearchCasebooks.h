#pragma once
// The casebook search's worker thread: it searches the casebooks of a search one per step, so that a
// new search, Stop and the end of the thread are seen between two casebooks, and posts to the search
// page which casebook it starts on (1826) and what it found there (1827). The page sends 1823 (start,
// with a kSearchStart), 1824 (stop) and kQuitMessage to Id(); whatever crosses belongs to the receiver
// once posted, and a page that is gone makes the thread free what it would have posted.

#include "afx/MessageTarget.h"
#include "exchange/search/kSearchData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class CThreadSearchCasebooks {
public:
  static constexpr UINT kQuitMessage = 0x0012;  // WM_QUIT

  // Searches the record's casebook into the record; false with the reason in `error` when it could not.
  using Searcher = std::function<bool(kSearchData& record, std::string& error)>;
  // On a casebook document of its own, made and deleted for this casebook.
  static bool SearchWithDocument(kSearchData& record, std::string& error);

  // Starts the thread at once; it posts to `page`.
  explicit CThreadSearchCasebooks(TargetId page, Searcher search = &SearchWithDocument);
  // Ends the thread (a casebook in progress is searched to its end) and waits for it.
  ~CThreadSearchCasebooks();
  CThreadSearchCasebooks(const CThreadSearchCasebooks&) = delete;
  CThreadSearchCasebooks& operator=(const CThreadSearchCasebooks&) = delete;

  // Where the page posts; 0 once the thread has ended.
  TargetId Id() const;
  // Whether the thread's loop has returned (after a quit).
  bool HasEnded() const;
  // Posts a quit and waits for the thread; harmless twice.
  void Join();

private:
  class Queue;

  void Run();
  void OnStartSearch(std::unique_ptr<kSearchStart> start);
  void OnStopSearch();
  void OnSearchStep(int index);
  std::unique_ptr<kSearchData> SearchCasebook(int index);
  void ClearSearch();
  // Leaves the loop: the search is cleared, nothing reaches the thread any more and what is still
  // queued is freed.
  void ExitInstance();

  const TargetId m_page;
  const Searcher m_search;
  std::unique_ptr<Queue> m_queue;
  // The thread's own state: only the thread touches it.
  std::string m_searchText;
  std::unique_ptr<std::vector<std::string>> m_paths;
  std::uint32_t m_generation = 0;
  std::thread m_thread;
};
