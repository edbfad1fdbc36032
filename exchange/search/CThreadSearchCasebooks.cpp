#include "exchange/search/CThreadSearchCasebooks.h"

#include "casebook/document/CCasebookDoc.h"
#include "core/commands/WindowMessages.h"
#include "core/display/kResourcePath.h"

#include <condition_variable>
#include <deque>
#include <mutex>

// The thread's own queue: the page and the thread itself post into it; the thread waits on it.
class CThreadSearchCasebooks::Queue : public MessageTarget {
public:
  ~Queue() override { Unregister(); }

  // Waits for the next message and takes it out of the queue.
  PostedMessage Next()
  {
    std::unique_lock lock(m_mutex);
    m_arrived.wait(lock, [this] { return !m_messages.empty(); });
    const PostedMessage next = m_messages.front();
    m_messages.pop_front();
    return next;
  }
  // Whether a message of this number waits, leaving it where it is.
  bool Waiting(UINT msg) const
  {
    std::lock_guard lock(m_mutex);
    for (const PostedMessage& message : m_messages)
      if (message.msg == msg)
        return true;
    return false;
  }
  // The thread's post to itself.
  void PostToSelf(UINT msg, WPARAM wParam) { Enqueue(msg, wParam, 0); }
  // No message reaches the queue any more; what waits in it is handed back.
  std::deque<PostedMessage> Close()
  {
    Unregister();
    std::lock_guard lock(m_mutex);
    return std::move(m_messages);
  }

protected:
  void Enqueue(UINT msg, WPARAM wParam, LPARAM lParam) override
  {
    {
      std::lock_guard lock(m_mutex);
      m_messages.push_back({msg, wParam, lParam});
    }
    m_arrived.notify_one();
  }
  std::vector<PostedMessage> TakePending(UINT msg) override
  {
    std::lock_guard lock(m_mutex);
    return TakeFromQueue(m_messages, msg);
  }

private:
  mutable std::mutex m_mutex;
  std::condition_variable m_arrived;
  std::deque<PostedMessage> m_messages;
};

bool CThreadSearchCasebooks::SearchWithDocument(kSearchData& record, std::string& error)
{
  CCasebookDoc document;
  return document.SearchCasebookFile(record, record.fileName, error);
}

CThreadSearchCasebooks::CThreadSearchCasebooks(TargetId page, Searcher search)
    : m_page(page), m_search(std::move(search)), m_queue(std::make_unique<Queue>())
{
  m_thread = std::thread([this] { Run(); });
}

CThreadSearchCasebooks::~CThreadSearchCasebooks()
{
  Join();
}

TargetId CThreadSearchCasebooks::Id() const
{
  return IsTargetAlive(m_queue->Id()) ? m_queue->Id() : 0;
}

bool CThreadSearchCasebooks::HasEnded() const
{
  return !IsTargetAlive(m_queue->Id());
}

void CThreadSearchCasebooks::Join()
{
  PostMessage(m_queue->Id(), kQuitMessage, 0, 0);
  if (m_thread.joinable())
    m_thread.join();
}

void CThreadSearchCasebooks::Run()
{
  for (;;) {
    const PostedMessage message = m_queue->Next();
    switch (message.msg) {
    case kQuitMessage:
      ExitInstance();
      return;
    case Messages::kStartSearch:
      OnStartSearch(std::unique_ptr<kSearchStart>(reinterpret_cast<kSearchStart*>(message.lParam)));
      break;
    case Messages::kStopSearch:
      OnStopSearch();
      break;
    case Messages::kSearchStep:
      OnSearchStep(static_cast<int>(message.wParam));
      break;
    default:
      break;
    }
  }
}

void CThreadSearchCasebooks::ExitInstance()
{
  ClearSearch();
  for (const PostedMessage& left : m_queue->Close())
    FreeSearchMessageBlock(left.msg, left.lParam);
}

void CThreadSearchCasebooks::ClearSearch()
{
  m_searchText.clear();
  m_paths.reset();
}

void CThreadSearchCasebooks::OnStartSearch(std::unique_ptr<kSearchStart> start)
{
  // A step of the search before is dropped; one already running has posted its record.
  DropMessages(m_queue->Id(), Messages::kSearchStep);
  ClearSearch();
  if (!start)
    return;
  m_searchText = std::move(start->text);
  m_generation = start->generation;
  m_paths = std::make_unique<std::vector<std::string>>(std::move(start->paths));
  if (!m_searchText.empty() && !m_paths->empty())
    m_queue->PostToSelf(Messages::kSearchStep, 0);
}

void CThreadSearchCasebooks::OnStopSearch()
{
  DropMessages(m_queue->Id(), Messages::kSearchStep);
  ClearSearch();
}

void CThreadSearchCasebooks::OnSearchStep(int index)
{
  if (!m_paths)
    return;
  const int count = static_cast<int>(m_paths->size());
  std::unique_ptr<kSearchData> record = index >= 0 && index < count ? SearchCasebook(index) : nullptr;
  // A quit that waits ends the search here; the loop then reaches it.
  if (m_queue->Waiting(kQuitMessage)) {
    ClearSearch();
    return;
  }
  if (record) {
    record->last = index + 1 == count;
    // Posted, the record is the page's; a page that is gone leaves it here to be freed.
    if (PostMessage(m_page, Messages::kSearchResult, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(record.get())))
      record.release();
  }
  if (index < count - 1)
    m_queue->PostToSelf(Messages::kSearchStep, static_cast<WPARAM>(index + 1));
  else
    ClearSearch();
}

std::unique_ptr<kSearchData> CThreadSearchCasebooks::SearchCasebook(int index)
{
  auto record = std::make_unique<kSearchData>(index, m_generation);
  record->path = (*m_paths)[static_cast<std::size_t>(index)];
  kResourcePath path;
  if (!path.SetPath(record->path)) {
    record->error = "Search casebook path is not valid (" + record->path + ")";
    return record;
  }
  auto progress = std::make_unique<kSearchProgress>();
  progress->generation = m_generation;
  progress->fileName = path.GetFileName();
  if (PostMessage(m_page, Messages::kSearchProgress, static_cast<WPARAM>(index),
                  reinterpret_cast<LPARAM>(progress.get())))
    progress.release();
  record->fileName = path.GetFileName();
  record->searchText = m_searchText;
  std::string error;
  record->ok = m_search && m_search(*record, error);
  if (!record->ok)
    record->error = error;
  return record;
}
