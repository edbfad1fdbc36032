#pragma once
// For tests of the search box and its owners: a typing pause the test runs out by hand, noting how
// often and for how long it was started. Header only: compiled by the window tests that link the box.

#include "core/ui/SearchEditTimer.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct ManualSearchTimer {
  class Timer : public Ribbon::SearchEditTimer {
  public:
    Timer(ManualSearchTimer& owner, std::function<void()> expired) : m_owner(owner)
    {
      owner.expired = std::move(expired);
    }
    bool Start(int milliseconds) override
    {
      m_owner.starts.push_back(milliseconds);
      m_owner.running = m_owner.startSucceeds;
      return m_owner.startSucceeds;
    }
    void Stop() override { m_owner.running = false; }

  private:
    ManualSearchTimer& m_owner;
  };

  // What the box takes in place of its own countdown.
  Ribbon::SearchEditTimerMaker Maker()
  {
    return [this](std::function<void()> expired) { return std::make_unique<Timer>(*this, std::move(expired)); };
  }
  // The countdown runs out, when it runs.
  void RunOut()
  {
    if (running && expired)
      expired();
  }

  std::function<void()> expired;
  std::vector<int> starts;
  bool running = false;
  bool startSucceeds = true;
};
