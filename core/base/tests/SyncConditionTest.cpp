#include "core/base/SyncCondition.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <thread>

using namespace std::chrono_literals;

namespace {

// One synchronous call: the caller's answer-pending flag, the answer, and how often the caller waited.
struct Call {
  SyncCondition condition;
  bool pending = false;
  int answer = 0;
  int waits = 0;
};

// The answering side: stores the answer, then clears the flag and signals under the mutex.
void Answer(Call& call, int value)
{
  call.answer = value;
  call.condition.Lock();
  call.pending = false;
  call.condition.Signal();
  call.condition.Unlock();
}

// The calling side up to the end of its waits, still holding the mutex. True when an answer came.
bool AwaitAnswer(Call& call, std::chrono::milliseconds limit)
{
  call.condition.Lock();
  while (call.pending) {
    ++call.waits;
    if (call.condition.Wait(limit))
      return false;
  }
  return true;
}

// Whether another thread can take the mutex within a short time: it cannot while the test holds it.
bool OtherThreadCanLock(SyncCondition& condition)
{
  std::atomic<bool> locked = false;
  std::thread other([&] {
    condition.Lock();
    locked = true;
    condition.Unlock();
  });
  std::this_thread::sleep_for(50ms);
  const bool result = locked;
  if (!result)
    condition.Unlock();
  other.join();
  if (!result)
    condition.Lock();
  return result;
}

TEST(SyncConditionTest, AnAnswerBeforeTheFirstWaitEndsTheCallWithoutWaiting)
{
  Call call;
  ASSERT_FALSE(call.condition.Init());
  call.pending = true;
  std::thread answerer([&] { Answer(call, 42); });
  answerer.join();

  EXPECT_TRUE(AwaitAnswer(call, 1000ms));
  call.condition.Unlock();
  call.condition.Destroy();

  EXPECT_EQ(call.waits, 0);
  EXPECT_EQ(call.answer, 42);
}

TEST(SyncConditionTest, AnAnswerDuringTheWaitWakesTheCallerHoldingTheMutex)
{
  Call call;
  ASSERT_FALSE(call.condition.Init());
  call.pending = true;
  // The answer comes once the caller waits: it counts its wait under the mutex, which only the wait
  // itself gives up, so the answerer sees the count when it can take the mutex during the wait.
  std::thread answerer([&] {
    for (bool waiting = false; !waiting; std::this_thread::yield()) {
      call.condition.Lock();
      waiting = call.waits > 0;
      call.condition.Unlock();
    }
    Answer(call, 7);
  });

  EXPECT_TRUE(AwaitAnswer(call, 5000ms));
  EXPECT_FALSE(call.pending);
  EXPECT_FALSE(OtherThreadCanLock(call.condition));
  call.condition.Unlock();
  answerer.join();

  EXPECT_EQ(call.waits, 1);
  EXPECT_EQ(call.answer, 7);
}

TEST(SyncConditionTest, WithoutAnAnswerTheWaitFailsAfterItsLimitStillHoldingTheMutex)
{
  Call call;
  call.pending = true;
  const auto start = std::chrono::steady_clock::now();

  EXPECT_FALSE(AwaitAnswer(call, 100ms));

  EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
  EXPECT_FALSE(OtherThreadCanLock(call.condition));
  call.condition.Unlock();
}

TEST(SyncConditionTest, ASignalWithNobodyWaitingIsNotKept)
{
  SyncCondition condition;
  condition.Lock();
  condition.Signal();

  EXPECT_TRUE(condition.Wait(100ms));

  std::thread answerer([&] {
    std::this_thread::sleep_for(50ms);
    condition.Lock();
    condition.Signal();
    condition.Unlock();
  });
  EXPECT_FALSE(condition.Wait(5000ms));
  condition.Unlock();
  answerer.join();
}

TEST(SyncConditionTest, ThreadsLockingAFreshConditionTakeTurns)
{
  SyncCondition condition;
  std::atomic<int> inside = 0;
  std::atomic<bool> overlapped = false;
  const auto worker = [&] {
    for (int i = 0; i < 1000; ++i) {
      condition.Lock();
      if (++inside > 1)
        overlapped = true;
      --inside;
      condition.Unlock();
    }
  };
  std::thread first(worker);
  std::thread second(worker);
  first.join();
  second.join();

  EXPECT_FALSE(overlapped);
}

TEST(SyncConditionTest, ASecondCallCannotStartWhileOneIsUnderWay)
{
  SyncCondition condition;
  ASSERT_FALSE(condition.Init());

  EXPECT_TRUE(condition.Init());

  condition.Destroy();
  EXPECT_FALSE(condition.Init());
  condition.Destroy();
}

TEST(SyncConditionTest, ManyCallsWithRandomDelaysNeitherHangNorLoseAnAnswer)
{
  std::mt19937 random(12345);
  // Delays as a number of yields: short enough for thousands of calls, long enough to let either side
  // come first.
  std::uniform_int_distribution<int> delay(0, 50);
  const auto pause = [](int yields) {
    for (int i = 0; i < yields; ++i)
      std::this_thread::yield();
  };
  Call call;
  for (int i = 0; i < 2000; ++i) {
    ASSERT_FALSE(call.condition.Init());
    call.pending = true;
    const int answerDelay = delay(random);
    const int callerDelay = delay(random);
    std::thread answerer([&call, &pause, answerDelay, i] {
      pause(answerDelay);
      Answer(call, i);
    });
    pause(callerDelay);
    const bool answered = AwaitAnswer(call, 5000ms);
    call.condition.Unlock();
    answerer.join();
    call.condition.Destroy();
    ASSERT_TRUE(answered) << "call " << i;
    ASSERT_EQ(call.answer, i);
  }
}

}  // namespace
