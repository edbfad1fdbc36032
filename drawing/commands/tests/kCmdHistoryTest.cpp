/*
 * Checks how the undo history orders, limits, merges and drops the machines given to it. Index 0
 * is the newest machine, and the position is the index of the next one to undo: an undo raises it,
 * a redo lowers it, and it is -1 while the history is empty. The machines hold fake commands that
 * write their calls to the fixture's log, so a test reads from the log what ran and in which
 * order.
 */
#include "drawing/commands/kCmdHistory.h"

#include "drawing/commands/kCmdMachine.h"
#include "drawing/tests/CmdFakes.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>

namespace cmd_history_test {
namespace {

class CmdHistoryTest : public ::testing::Test {
protected:
  CmdHistoryTest()
  {
    m_strings.Set(5691, "&Undo");
    m_strings.Set(5692, "&Redo");
    m_strings.Set(40650, "the last action.");
    m_strings.Set(40651, "the previously undone action.");
  }

  // A machine of `count` commands named after the machine, each merging with whatever follows when
  // asked to.
  std::unique_ptr<kCmdMachine> Machine(const std::string& name, int canMerge = 0, int count = 1)
  {
    auto machine = std::make_unique<kCmdMachine>(&drawing);
    for (int i = 0; i < count; ++i) {
      auto command = std::make_unique<FakeCmd>(log, name);
      command->canMerge = canMerge;
      machine->Exec_AddCmd(std::move(command));
    }
    return machine;
  }
  std::string Undo()
  {
    std::string text;
    history.Qry_UndoText(text);
    return text;
  }
  std::string Redo()
  {
    std::string text;
    history.Qry_RedoText(text);
    return text;
  }

  // The log comes first because the drawing and the commands write into it; the history, declared
  // later, is destroyed before both.
  CallLog log;
  FakeCmdDrawing drawing{log};
  kDrawWndContext context;
  event_cmd event{0, &context};
  kCmdHistory history;

private:
  FakeStringTable m_strings;
};

TEST_F(CmdHistoryTest, AnEmptyHistoryOffersNeitherUndoNorRedo)
{
  EXPECT_EQ(history.Qry_Position(), -1);
  std::string text;
  // The text is filled in even when the result is 0, with general wording in place of a machine's
  // name.
  EXPECT_EQ(history.Qry_UndoText(text), 0);
  EXPECT_EQ(text, "&Undo the last action.");
  EXPECT_EQ(history.Qry_RedoText(text), 0);
  EXPECT_EQ(text, "&Redo the previously undone action.");
}

TEST_F(CmdHistoryTest, KeepsTheNewestHundredMachines)
{
  // These machines refuse to merge, so each addition takes a place of its own and the 101st pushes
  // out "0".
  for (int i = 0; i < 101; ++i)
    history.Exec_Add(Machine(std::to_string(i)));
  ASSERT_EQ(history.Qry_Count(), 100);
  EXPECT_EQ(history.Qry_Machine(0)->Qry_Description(), "100");
  EXPECT_EQ(history.Qry_Machine(99)->Qry_Description(), "1") << "the first one added is gone";
  EXPECT_EQ(history.Qry_Position(), 0);
}

TEST_F(CmdHistoryTest, UndoAndRedoWalkThePositionAndNameTheirMachines)
{
  history.Exec_Add(Machine("Move."));
  history.Exec_Add(Machine("Rotate."));
  EXPECT_EQ(Undo(), "&Undo Rotate.");
  history.Exec_Undo(event);
  EXPECT_EQ(history.Qry_Position(), 1);
  EXPECT_EQ(Undo(), "&Undo Move.");
  EXPECT_EQ(Redo(), "&Redo Rotate.");
  history.Exec_Undo(event);
  std::string text;
  EXPECT_EQ(history.Qry_UndoText(text), 0) << "both undone";
  history.Exec_Redo(event);
  EXPECT_EQ(history.Qry_Position(), 1);
  std::vector<std::string> runs;
  for (const std::string& line : log)
    if (line.starts_with("do ") || line.starts_with("undo "))
      runs.push_back(line);
  EXPECT_EQ(runs, (std::vector<std::string>{"undo Rotate.", "undo Move.", "do Move."}));
}

TEST_F(CmdHistoryTest, AddingAfterUndosDropsTheUndoneMachinesWithoutMerging)
{
  // A would take in a machine of one command, but B has two, and B refuses C, so the three stay
  // apart. After two undos A is the next to undo and D has one command as well, so only the
  // preceding undos keep D from merging into A.
  history.Exec_Add(Machine("A", 1));
  history.Exec_Add(Machine("B", 0, 2));
  history.Exec_Add(Machine("C", 0, 2));
  ASSERT_EQ(history.Qry_Count(), 3);
  history.Exec_Undo(event);
  history.Exec_Undo(event);
  history.Exec_Add(Machine("D", 1));
  ASSERT_EQ(history.Qry_Count(), 2);
  EXPECT_EQ(history.Qry_Machine(0)->Qry_Description(), "D");
  EXPECT_EQ(history.Qry_Machine(1)->Qry_Description(), "A");
  EXPECT_EQ(history.Qry_Position(), 0);
  for (const std::string& line : log)
    EXPECT_EQ(line.find("merge"), std::string::npos) << line;
}

TEST_F(CmdHistoryTest, AMergedMachineIsDeletedAndTheNewestTakesItIn)
{
  // A's consent is enough: B is made with canMerge 0 and is taken in all the same.
  history.Exec_Add(Machine("A", 1));
  history.Exec_Add(Machine("B"));
  ASSERT_EQ(history.Qry_Count(), 1);
  EXPECT_EQ(history.Qry_Position(), 0);
  EXPECT_EQ(log, std::vector<std::string>{"merge B into A"});
}

TEST_F(CmdHistoryTest, EveryAdditionUndoAndRedoMovesTheCountAndTheTime)
{
  history.Exec_Undo(event);
  EXPECT_EQ(history.Qry_ChangeCount(), 1) << "even with nothing to undo";
  const std::uint64_t first = history.Qry_ChangeTime();
  EXPECT_GT(first, 0u);
  history.Exec_Redo(event);
  EXPECT_EQ(history.Qry_ChangeCount(), 2) << "even with nothing to redo";
  // Not strictly greater, since both changes may fall on the same clock reading.
  EXPECT_GE(history.Qry_ChangeTime(), first);
  history.Exec_Add(Machine("A"));
  EXPECT_EQ(history.Qry_ChangeCount(), 3);
  EXPECT_TRUE(log.empty()) << "nothing was undone or redone";
}

TEST_F(CmdHistoryTest, ClearingEmptiesTheHistory)
{
  history.Exec_Add(Machine("A"));
  history.Exec_Clear();
  EXPECT_EQ(history.Qry_Count(), 0);
  EXPECT_EQ(history.Qry_Position(), -1);
}

}  // namespace
}  // namespace cmd_history_test
