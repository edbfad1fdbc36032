// The form-row command of an action, run by the drawing library, reaching the installed row
// operations over real rows: each command id, the limits, the row types left alone, the first-edit
// stamp and the automatic row adding.

#include "drawing/recalcs/kCmdRecalc.h"
#include "drawing/tests/CmdFakes.h"
#include "forms/tests/RowOperationsFixture.h"
#include "gdi/dc/CDC.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using namespace row_operations_fixture;

// Runs commands as the drawing library does, over the fixture's repeating row 4 with the instances
// 4.0 Ann, 4.1 Bob and 4.2 Cy.
class RowCommand : public RowOperations {
protected:
  RowCommand()
  {
    context.SetWindow(&window, &dc);
    context.SetDocument(&casebook, &workbook, page);
  }
  // The "Name" item of the instance.
  kShape& NameOf(const std::string& key)
  {
    // Matches the live row key, which changes when rows move, together with the saved name, which
    // stays "Name" in every instance.
    for (const auto& member : page->Qry_Layer("Form Entry")->Qry_Shapes().Qry_Members())
      if (member->Qry_Property(formItem::kPropRowKey) == key &&
          member->Qry_SavedProperty(formItem::kPropName) == "Name")
        return *member;
    // Throws instead of returning null, so a wrong key fails the test here and not at a later
    // dereference.
    throw std::runtime_error("no Name in " + key);
  }
  // Addresses the command by the layer and by an item inside the instance, not by the row, so the
  // command has to find the row by itself. It must return 1 even when the row is left alone.
  void Run(const std::string& key, int operation)
  {
    kCmdRecalcFormRows command(page, {page->Qry_Layer("Form Entry")->Qry_Id(), NameOf(key).Qry_Id()}, operation);
    EXPECT_EQ(command.Exec_Do(context), 1);
  }
  // Only the posted messages of the call log, as other logged calls are of no interest to the
  // auto-add checks.
  std::vector<std::string> Posts() const
  {
    std::vector<std::string> posts;
    std::ranges::copy_if(log, std::back_inserter(posts),
                         [](const std::string& line) { return line.starts_with("post"); });
    return posts;
  }

  // The declaration order matters: the window keeps a reference to the log and the drawing context
  // a pointer to the device, so each must be constructed first and destroyed last.
  CallLog log;
  LoggingWindow window{log};
  CDC device = CDC::ForRecording(400, 300, 96);
  SDC dc{&device, kDgmScale(), false};
  kDrawWndContext context;
};

// A command id, the instance it runs on and the instances expected afterwards, each as key=name.
struct CommandCase {
  const char* name;
  const char* key;
  int operation;
  std::vector<std::string> names;
};

class RowCommands : public RowCommand, public testing::WithParamInterface<CommandCase> {};

TEST_P(RowCommands, EachCommandReachesItsRowOperation)
{
  Run(GetParam().key, GetParam().operation);
  EXPECT_EQ(Names(), GetParam().names);
}

// The keys are renumbered without gaps after each command. Moving 4.2 to the top makes Cy 4.0 and
// shifts Ann and Bob down by one. Insert puts an empty instance in front of Bob, clone puts a
// second Bob after the first, and insert at bottom adds the empty 4.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowCommands,
    testing::Values(CommandCase{"MoveUp", "4.1", 40501, {"4.0=Bob", "4.1=Ann", "4.2=Cy"}},
                    CommandCase{"MoveDown", "4.1", 40502, {"4.0=Ann", "4.1=Cy", "4.2=Bob"}},
                    CommandCase{"Delete", "4.1", 40503, {"4.0=Ann", "4.1=Cy"}},
                    CommandCase{"InsertAtBottom", "4.1", 40504, {"4.0=Ann", "4.1=Bob", "4.2=Cy", "4.3="}},
                    CommandCase{"MoveToTop", "4.2", 40505, {"4.0=Cy", "4.1=Ann", "4.2=Bob"}},
                    CommandCase{"MoveToBottom", "4.0", 40506, {"4.0=Bob", "4.1=Cy", "4.2=Ann"}},
                    CommandCase{"Insert", "4.1", 40507, {"4.0=Ann", "4.1=", "4.2=Bob", "4.3=Cy"}},
                    CommandCase{"Clone", "4.1", 40510, {"4.0=Ann", "4.1=Bob", "4.2=Bob", "4.3=Cy"}}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// Folding changes neither the keys nor the names, so the table above could not show it; the folded
// height is read instead.
TEST_F(RowCommand, CollapseFoldsTheRow)
{
  Run("4.1", 40509);
  EXPECT_EQ(RowAt("4.1")->Qry_PropertyInt(fiFormRow::kPropFoldedHeight), 100);
}

TEST_F(RowCommand, AFullRowTakesNoNewInstanceAndOtherRowTypesAreLeftAlone)
{
  const std::vector<std::string> before = Names();
  // Each instance gets the limit, so it holds whichever of them the command consults.
  for (const char* key : {"4.0", "4.1", "4.2"})
    RowAt(key)->SetPropertyInt(fiFormRow::kPropOccursMax, 3);
  // The three commands that add an instance: at the bottom, before the row and as a copy.
  for (int operation : {40504, 40507, 40510})
    Run("4.1", operation);
  EXPECT_EQ(Names(), before) << "three instances of at most three";

  // Deleting adds nothing, so the limit still in force cannot be what stops it; only the changed
  // type can.
  RowAt("4.1")->SetPropertyInt(formItem::kPropRowType, 30);
  Run("4.1", 40503);
  EXPECT_EQ(Names(), before) << "a row of type 30";
}

// An edit does two things: it stamps the row and its parent with the first edit, and it may post a
// message that asks for a new instance. The second number in the logged post is the auto-add mode,
// 10 or 20.
TEST_F(RowCommand, AnEditStampsTheRowAndGrowsItByItsAutoAddMode)
{
  RowAt("4.0")->SetPropertyInt(fiFormRow::kPropAutoAdd, 10);
  Run("4.0", kCmdRecalcFormRows::kValueChanged);
  EXPECT_FALSE(RowAt("4.0")->Qry_Property(fiFormRow::kPropFirstEdit).empty());
  EXPECT_FALSE(RowAt("4")->Qry_Property(fiFormRow::kPropFirstEdit).empty()) << "the parent row too";
  EXPECT_EQ(Posts(), (std::vector<std::string>{"post 1795 10"})) << "the first instance's last editable item";

  // The log grows over the runs, so it is cleared to let the next check speak for this edit alone.
  log.clear();
  Run("4.1", kCmdRecalcFormRows::kValueChanged);
  EXPECT_TRUE(Posts().empty()) << "mode 10 grows only from the first instance";

  RowAt("4.2")->SetPropertyInt(fiFormRow::kPropAutoAdd, 20);
  Run("4.2", kCmdRecalcFormRows::kValueChanged);
  EXPECT_EQ(Posts(), (std::vector<std::string>{"post 1795 20"})) << "any edit in the last instance";

  log.clear();
  // The same edit that posted just before now posts nothing, since the three instances already
  // reach the limit of 3.
  RowAt("4.2")->SetPropertyInt(fiFormRow::kPropOccursMax, 3);
  Run("4.2", kCmdRecalcFormRows::kValueChanged);
  EXPECT_TRUE(Posts().empty()) << "a row that cannot add";
}
}  // namespace
