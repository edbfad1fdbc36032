/*
 * Checks that registered refresh callbacks run in the order given and that registering an empty
 * list stops them.
 */
#include "core/language/NameTableRefresh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(NameTableRefreshTest, RunsTheRegisteredRefreshesInTableOrder)
{
  RefreshNameTables();  // nothing registered: nothing to do, nothing fails

  std::vector<std::string> calls;
  // The empty middle entry must be skipped, since calling an empty std::function throws.
  SetNameTableRefreshers({[&] { calls.push_back("colors"); }, {}, [&] { calls.push_back("lines"); }});
  RefreshNameTables();
  EXPECT_THAT(calls, ::testing::ElementsAre("colors", "lines"));

  // This also drops the lambdas that refer to the local calls.
  SetNameTableRefreshers({});
  RefreshNameTables();
  EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
