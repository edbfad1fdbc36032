/*
 * Checks in one sequence that Exchange returns the displaced value and that a new slot starts with
 * a default-constructed one.
 */
#include "core/seams/module/ServiceSlot.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ServiceSlot, ExchangeHandsBackWhatItReplaces)
{
  ServiceSlot<std::string> slot;
  EXPECT_EQ(slot.Exchange("first"), "");
  EXPECT_EQ(slot.Exchange("second"), "first");
  EXPECT_EQ(slot.Get(), "second");
  slot.Set("third");
  EXPECT_EQ(slot.Exchange({}), "third");
  EXPECT_EQ(slot.Get(), "");
}

}  // namespace
