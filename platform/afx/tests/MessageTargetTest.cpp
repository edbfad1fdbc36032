/*
 * Checks the queue that carries messages from other threads to the thread that owns a target.
 * PostMessage only queues, by id; the handler runs when the owner calls Pump or WaitAndPump, on
 * the owner's thread. The tests also cover what happens to queued messages when they are dropped,
 * taken back or followed by a handler that throws, and when the target is gone.
 */
#include "afx/MessageTarget.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Received {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  std::thread::id thread;
};

TEST(MessageTarget, WorkerPostIsDeliveredOnTheOwnerThread)
{
  std::vector<Received> received;
  QueuedMessageTarget target([&](UINT msg, WPARAM w, LPARAM l) {
    received.push_back({msg, w, l, std::this_thread::get_id()});
  });

  bool posted = false;
  // The worker gets the id by value and never touches the target itself. It writes `posted`
  // without a lock, which is fine because the owner reads it only after join.
  std::thread worker([&, id = target.Id()] {
    posted = PostMessage(id, 1772, 5, -7);
    posted = PostMessage(id, 1773, 6, 8) && posted;
  });
  worker.join();
  EXPECT_TRUE(posted);
  EXPECT_TRUE(received.empty()) << "nothing is delivered before the owner pumps";

  std::size_t delivered = 0;
  // One call may deliver just some of the messages, so the count is added up until both have
  // arrived.
  while (delivered < 2)
    delivered += target.WaitAndPump(1s);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].msg, 1772u);
  EXPECT_EQ(received[0].wParam, 5u);
  EXPECT_EQ(received[0].lParam, -7);
  EXPECT_EQ(received[1].msg, 1773u);
  for (const Received& r : received)
    EXPECT_EQ(r.thread, std::this_thread::get_id());
}

TEST(MessageTarget, PostToADestroyedTargetFailsAndTheSenderKeepsItsBlock)
{
  // This handler frees the block it is sent: a delivered message passes ownership to the receiver.
  auto target = std::make_unique<QueuedMessageTarget>([](UINT, WPARAM w, LPARAM) { delete reinterpret_cast<int*>(w); });
  const TargetId id = target->Id();
  EXPECT_TRUE(IsTargetAlive(id));
  target.reset();
  EXPECT_FALSE(IsTargetAlive(id));

  auto block = std::make_unique<int>(42);
  // Passes get(), not release(): a failed post leaves the block with the sender, whose unique_ptr
  // still has to free it.
  EXPECT_FALSE(PostMessage(id, 1, reinterpret_cast<WPARAM>(block.get()), 0));
  EXPECT_EQ(*block, 42);
  EXPECT_FALSE(PostMessage(0, 1, 0, 0)) << "0 names no target";
}

TEST(MessageTarget, IdsAreNeverReused)
{
  TargetId first = 0;
  {
    QueuedMessageTarget a([](UINT, WPARAM, LPARAM) {});
    first = a.Id();
  }
  QueuedMessageTarget b([](UINT, WPARAM, LPARAM) {});
  // An id kept from a destroyed target must not reach a newer one, even one that may occupy the
  // same stack memory.
  EXPECT_NE(b.Id(), first);
  EXPECT_NE(b.Id(), 0u);
}

TEST(MessageTarget, DropMessagesRemovesOnlyThatNumberForThatTarget)
{
  std::vector<UINT> seen;
  std::vector<UINT> seenByOther;
  QueuedMessageTarget target([&](UINT msg, WPARAM, LPARAM) { seen.push_back(msg); });
  QueuedMessageTarget other([&](UINT msg, WPARAM, LPARAM) { seenByOther.push_back(msg); });
  for (UINT msg : {1725u, 1739u, 1725u, 1772u})
    PostMessage(target.Id(), msg, 0, 0);
  PostMessage(other.Id(), 1725, 0, 0);

  DropMessages(target.Id(), 1725);
  // Id 0 names no target, so this must remove nothing; 1739 is still delivered below.
  DropMessages(0, 1739);

  target.Pump();
  other.Pump();
  EXPECT_EQ(seen, (std::vector<UINT>{1739, 1772}));
  EXPECT_EQ(seenByOther, (std::vector<UINT>{1725}));
}

TEST(MessageTarget, TakeMessagesHandsBackThatNumbersMessagesInOrderAndLeavesTheRest)
{
  std::vector<UINT> seen;
  QueuedMessageTarget target([&](UINT msg, WPARAM, LPARAM) { seen.push_back(msg); });
  PostMessage(target.Id(), 1751, 1, 11);
  PostMessage(target.Id(), 1794, 0, 0);
  PostMessage(target.Id(), 1751, 2, 22);

  // Taking removes the messages without running the handler, which lets the caller free blocks
  // whose addresses they carry. A second call for the same number finds nothing.
  const std::vector<PostedMessage> taken = TakeMessages(target.Id(), 1751);
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].wParam, 1u);
  EXPECT_EQ(taken[0].lParam, 11);
  EXPECT_EQ(taken[1].lParam, 22) << "the blocks come back to the caller, in posting order";
  EXPECT_TRUE(TakeMessages(target.Id(), 1751).empty());
  EXPECT_TRUE(TakeMessages(0, 1794).empty());
  target.Pump();
  EXPECT_EQ(seen, (std::vector<UINT>{1794}));
}

TEST(MessageTarget, TheArrivalHookRunsOncePerQueuedMessage)
{
  std::vector<UINT> seen;
  std::vector<std::size_t> queuedAtHook;
  QueuedMessageTarget target([&](UINT msg, WPARAM, LPARAM) { seen.push_back(msg); });
  // The hook sees counts of 1 and 2, so it runs after its message is queued and before PostMessage
  // returns. It calls Pending itself, so a post mustn't hold a non-recursive lock that Pending
  // also needs.
  target.SetArrivalHook([&] { queuedAtHook.push_back(target.Pending()); });
  PostMessage(target.Id(), 1772, 0, 0);
  PostMessage(target.Id(), 1773, 0, 0);
  EXPECT_EQ(queuedAtHook, (std::vector<std::size_t>{1, 2}));
  EXPECT_TRUE(seen.empty());
  target.Pump();
  EXPECT_EQ(seen, (std::vector<UINT>{1772, 1773}));
}

TEST(MessageTarget, ManyWorkersLoseNothing)
{
  constexpr int kWorkers = 4;
  constexpr int kEach = 500;
  long long sum = 0;
  // `sum` needs no lock because the handler runs only in Pump, on this thread.
  QueuedMessageTarget target([&](UINT, WPARAM w, LPARAM) { sum += static_cast<long long>(w); });
  std::vector<std::thread> workers;
  for (int t = 0; t < kWorkers; ++t)
    workers.emplace_back([id = target.Id()] {
      for (int i = 1; i <= kEach; ++i)
        PostMessage(id, 2, static_cast<WPARAM>(i), 0);
    });
  for (std::thread& worker : workers)
    worker.join();
  EXPECT_EQ(target.Pending(), static_cast<std::size_t>(kWorkers * kEach));
  EXPECT_EQ(target.Pump(), static_cast<std::size_t>(kWorkers * kEach));
  // Each worker posts 1 to 500, which add up to 125250, so four give 501000. The sum catches a
  // message doubled in place of a lost one, which the counts would miss.
  EXPECT_EQ(sum, kWorkers * (kEach * (kEach + 1) / 2));
}

TEST(MessageTarget, HandlerFailureKeepsTheMessagesBehindIt)
{
  std::vector<UINT> seen;
  QueuedMessageTarget target([&](UINT msg, WPARAM, LPARAM) {
    seen.push_back(msg);
    if (msg == 2)
      throw std::runtime_error("handler failed");
  });
  for (UINT msg = 1; msg <= 4; ++msg)
    PostMessage(target.Id(), msg, 0, 0);
  // Message 1 is handled and message 2 throws; 2 counts as consumed and isn't retried, which
  // leaves 3 and 4. With 5 posted behind them, the next Pump delivers three.
  EXPECT_THROW(target.Pump(), std::runtime_error);
  EXPECT_EQ(target.Pending(), 2u);
  PostMessage(target.Id(), 5, 0, 0);
  EXPECT_EQ(target.Pump(), 3u);
  EXPECT_EQ(seen, (std::vector<UINT>{1, 2, 3, 4, 5}));
}

TEST(MessageTarget, WaitAndPumpReturnsZeroOnTimeout)
{
  QueuedMessageTarget target([](UINT, WPARAM, LPARAM) {});
  EXPECT_EQ(target.WaitAndPump(10ms), 0u);
}

}  // namespace
