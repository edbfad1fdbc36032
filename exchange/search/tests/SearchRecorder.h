#pragma once
// The search page as the casebook search thread sees it: a message target that keeps every 1826 and
// 1827 it receives, with their payloads, in arrival order.

#include "afx/MessageTarget.h"
#include "exchange/search/kSearchData.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace search_files {

struct Arrival {
  UINT msg = 0;
  int index = 0;
  std::unique_ptr<kSearchProgress> progress;  // 1826
  std::unique_ptr<kSearchData> record;        // 1827
};

class SearchRecorder {
public:
  SearchRecorder();
  TargetId Id() const { return m_target.Id(); }
  // Pumps until the condition holds over what arrived, or five seconds have passed; whether it holds.
  bool PumpUntil(const std::function<bool(const std::vector<Arrival>&)>& done);
  // Pumps until a record flagged last arrived.
  bool PumpUntilLast();
  // Pumps what arrives for the time given.
  void PumpFor(std::chrono::milliseconds time);
  // "1826 i" and "1827 i" (with " last" when flagged) in arrival order.
  std::vector<std::string> Sequence() const;
  int Records() const;

  std::vector<Arrival> arrivals;

private:
  QueuedMessageTarget m_target;
};

}  // namespace search_files
