// The row commands' rules without window or drawing: the codes sent, the limit on window-owning
// entry items, the view's refit after a row went, and the items the focus rules pick.
#include "forms/entryrules/RowCommandRules.h"

#include "core/commands/FormEntryCommands.h"
#include "shapes/dc/SDC.h"

#include <gtest/gtest.h>
#include <vector>

namespace row_command_rules_test {

using namespace row_commands;

TEST(RowCommandRules, TheAutomaticAddsAreSentAsTheirMenuCommandsAndTheRangesSortTheCommands)
{
  EXPECT_EQ(Qry_SentCode(Commands::kDynamicAutoAdd), Commands::kDynamicAddAtBottom);
  EXPECT_EQ(Qry_SentCode(Commands::kRowAutoAppend), Commands::kRowAppend);
  for (const UINT command : {Commands::kRowInsert, Commands::kRowDelete, Commands::kRowClone, Commands::kDynamicMoveUp,
                             Commands::kRowCollapse})
    EXPECT_EQ(Qry_SentCode(command), command);
  // 40149 is the last dynamic row command and 40150 the first code past the range.
  EXPECT_TRUE(IsDynamicRowCommand(40109));
  EXPECT_TRUE(IsDynamicRowCommand(40149));
  EXPECT_FALSE(IsDynamicRowCommand(40150));
  // Both ends are probed from inside and outside: 40500 to 40511 belong to the range.
  EXPECT_TRUE(IsFormRowCommand(40500));
  EXPECT_TRUE(IsFormRowCommand(40511));
  EXPECT_FALSE(IsFormRowCommand(40512));
  EXPECT_FALSE(IsFormRowCommand(40499));
  // The row messages are no single run of numbers: 1800 lies between accepted ones and is refused
  // below, so a plain from-to comparison would fail.
  for (const UINT msg : {1794U, 1795U, 1799U, 1801U, 1802U, 1803U, 1804U, 1805U})
    EXPECT_TRUE(IsRowMessage(msg)) << msg;
  for (const UINT msg : {1793U, 1800U, 1806U, 1751U})
    EXPECT_FALSE(IsRowMessage(msg)) << msg;
}

TEST(RowCommandRules, TwoHundredFiftyFiveWindowOwningItemsStillTakeARow)
{
  // The limit falls between 255, the last count that is accepted, and 256.
  EXPECT_TRUE(Qry_RoomForRow(0));
  EXPECT_TRUE(Qry_RoomForRow(255));
  EXPECT_FALSE(Qry_RoomForRow(256));
}

TEST(RowCommandRules, DeleteAndAShorteningCollapseRefitAViewReachingBelowThePage)
{
  // A page 10000 high (top 10000, bottom 0); views 4000 high unless said otherwise.
  const SRect page(0, 10000, 5000, 0);
  // Y grows upwards, so this page has lost its lower part and is 4000 high, exactly as high as the
  // usual view. The delete case expects the top fit for it, so equal heights count as "lower than
  // the view".
  const SRect shorter(0, 10000, 5000, 6000);
  // A delete refits only when the view's bottom lies below the new page's bottom: 3000 against
  // 2500 is still inside and gives 0. A collapse must also have shortened the page, which is why a
  // view reaching down to -1000 stays as it is when the height is unchanged.
  const struct {
    const char* name;
    UINT code;
    SRect visible;
    SRect after;
    int mode;
  } cases[] = {
      {"delete: the view reaches below the page, the page higher than the view", Commands::kRowDelete,
       SRect(0, 4000, 5000, 0), SRect(0, 10000, 5000, 2000), SDC::kFitBottom},
      {"delete: the page lower than the view shows its top", Commands::kRowDelete, SRect(0, 7000, 5000, 3000), shorter,
       SDC::kFitTop},
      {"delete: the view still inside the page", Commands::kRowDelete, SRect(0, 7000, 5000, 3000),
       SRect(0, 10000, 5000, 2500), 0},
      {"collapse that shortened the page", Commands::kRowCollapse, SRect(0, 9000, 5000, 5000),
       SRect(0, 10000, 5000, 8000), SDC::kFitTop},
      {"collapse that left the page as high", Commands::kRowCollapse, SRect(0, 9000, 5000, -1000), page, 0},
      {"another command", Commands::kRowInsert, SRect(0, 7000, 5000, 3000), shorter, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Qry_RefitMode(c.code, c.visible, page, c.after), c.mode) << c.name;
}

TEST(RowCommandRules, TheFocusRulesFindItemsByIdNewnessAndPath)
{
  // Each entry is an id, its path and whether it can take focus. Item 15 has a path ending in 12,
  // so that a match by path can be told from a match by id.
  const std::vector<EntryFacts> entries{
      {11, {1, 11}, true}, {12, {1, 12}, false}, {13, {1, 13}, true}, {14, {1, 7, 14}, true}, {15, {1, 12}, true}};
  // The answers are positions in the list, not ids, with -1 for no match.
  EXPECT_EQ(Qry_IndexOfItem(entries, 13), 2);
  EXPECT_EQ(Qry_IndexOfItem(entries, 99), -1);
  EXPECT_EQ(Qry_IndexOfItem(entries, 0), -1) << "no item";
  EXPECT_EQ(Qry_FirstNewItem(entries, {11}), 2) << "12 is new but cannot take focus";
  EXPECT_EQ(Qry_FirstNewItem(entries, {11, 12, 13, 14, 15}), -1);
  EXPECT_EQ(Qry_SamePathItem(entries, {1, 12}), 4) << "the last with the same length and last element";
  // Item 14 ends in the same element, but its path has three elements and this one two.
  EXPECT_EQ(Qry_SamePathItem(entries, {9, 14}), -1) << "another length";
  // The leading elements are not compared: 5, 7, 14 finds the entry 1, 7, 14.
  EXPECT_EQ(Qry_SamePathItem(entries, {5, 7, 14}), 3);
  EXPECT_EQ(Qry_SamePathItem(entries, {}), -1) << "nothing was focused";
}

}  // namespace row_command_rules_test
