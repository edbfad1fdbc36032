/*
 * Stands in for the search page: the target's handler takes over the block of each message and
 * appends it to the arrivals, which the pump methods let grow and the tests then read. The target
 * is declared after the arrivals, so it is destroyed before the list its handler writes to.
 */
#include "exchange/search/tests/SearchRecorder.h"

#include "core/commands/WindowMessages.h"

namespace search_files {

SearchRecorder::SearchRecorder()
    : m_target([this](UINT msg, WPARAM wParam, LPARAM lParam) {
        Arrival arrival;
        arrival.msg = msg;
        arrival.index = static_cast<int>(wParam);
        // The message decides which type lParam points to. Taking ownership here frees the blocks
        // with the recorder; for other messages both pointers stay null.
        if (msg == Messages::kSearchProgress)
          arrival.progress.reset(reinterpret_cast<kSearchProgress*>(lParam));
        else if (msg == Messages::kSearchResult)
          arrival.record.reset(reinterpret_cast<kSearchData*>(lParam));
        arrivals.push_back(std::move(arrival));
      })
{}

bool SearchRecorder::PumpUntil(const std::function<bool(const std::vector<Arrival>&)>& done)
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The condition is tested before pumping, so messages already recorded can satisfy it without a
  // wait.
  while (!done(arrivals)) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    m_target.WaitAndPump(std::chrono::milliseconds(50));
  }
  return true;
}

bool SearchRecorder::PumpUntilLast()
{
  return PumpUntil([](const std::vector<Arrival>& arrived) {
    // A progress arrival has no record, so the pointer is checked before the flag.
    return !arrived.empty() && arrived.back().record && arrived.back().record->last;
  });
}

void SearchRecorder::PumpFor(std::chrono::milliseconds time)
{
  const auto deadline = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < deadline)
    m_target.WaitAndPump(std::chrono::milliseconds(10));
}

std::vector<std::string> SearchRecorder::Sequence() const
{
  std::vector<std::string> sequence;
  // A result for index 2 flagged last becomes "1827 2 last"; its progress message becomes "1826
  // 2".
  for (const Arrival& arrival : arrivals)
    sequence.push_back(std::to_string(arrival.msg) + " " + std::to_string(arrival.index) +
                       (arrival.record && arrival.record->last ? " last" : ""));
  return sequence;
}

int SearchRecorder::Records() const
{
  int records = 0;
  for (const Arrival& arrival : arrivals)
    records += arrival.record ? 1 : 0;
  return records;
}

}  // namespace search_files
