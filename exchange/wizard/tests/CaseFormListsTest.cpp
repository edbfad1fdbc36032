/*
 * Pins the rules of the forms and contents lists: which groups are listed, how the default
 * contents are ordered, and when adding, moving and deleting are possible. Each test builds its
 * groups through the fixture's Groups, which fills both lists and updates the counts, then sets
 * selections by hand and checks the contents, texts or button states. The lists point at groups
 * that the fixture owns.
 */
#include "exchange/wizard/CaseFormLists.h"

#include "drawing/formgroups/kFormGroup.h"

#include <gtest/gtest.h>
#include <memory>

namespace case_form_lists_test {
namespace {

using namespace case_forms;

// The tests fill this by position, so the field order matters: {"Witness", 1, 2, 0, 1} is offered,
// with minimum 2, no maximum and default 1.
struct GroupSpec {
  std::string name;
  int offered = 1;
  int min = 0;
  // Zero means no maximum.
  int max = 0;
  int def = 1;
  // Smaller numbers come first in the contents.
  int priority = 9999;
};

class CaseFormListsTest : public ::testing::Test {
protected:
  // Appends to m_groups, so a test that calls it again has to clear m_groups first.
  void Groups(const std::vector<GroupSpec>& specs)
  {
    for (const GroupSpec& spec : specs)
      m_groups.push_back(std::make_unique<kFormGroup>(spec.offered, spec.name + " page", spec.name,
                                                      spec.name + " label", "/forms/Traffic.brfs", spec.min, spec.max,
                                                      spec.def, spec.priority));
    std::vector<kFormGroup*> groups;
    for (const auto& group : m_groups)
      groups.push_back(group.get());
    FillFormGroupList(m_lists, groups);
    FillDefaultContents(m_lists, groups);
    UpdateFormCounts(m_lists);
  }
  std::vector<std::string> Contents() const
  {
    std::vector<std::string> names;
    for (const kFormGroup* group : m_lists.contents)
      names.push_back(group->groupName);
    return names;
  }
  // Returns -1 for a name that is not listed, which as a selection means nothing is selected.
  int FormsIndex(const std::string& name) const
  {
    for (std::size_t i = 0; i < m_lists.forms.size(); ++i)
      if (m_lists.forms[i].group->groupName == name)
        return static_cast<int>(i);
    return -1;
  }

  // Declared before m_lists, so the groups outlive the lists that point at them.
  std::vector<std::unique_ptr<kFormGroup>> m_groups;
  CaseFormLists m_lists;
};

TEST_F(CaseFormListsTest, DefaultContentsComeByPriorityThenArrayOrder)
{
  Groups({{"Last", 1, 0, 0, 1, 9999}, {"Five", 1, 0, 0, 1, 5}, {"One", 1, 0, 0, 1, 1}, {"FiveToo", 1, 0, 0, 1, 5}});
  // "Five" and "FiveToo" share priority 5 and keep the order in which they were given.
  EXPECT_EQ(Contents(), (std::vector<std::string>{"One", "Five", "FiveToo", "Last"}));
}

TEST_F(CaseFormListsTest, TheDefaultCountIsRaisedToTheMinimum)
{
  struct Case {
    const char* name;
    int min;
    int def;
    std::size_t entries;
  };
  // The number of entries is the larger of minimum and default: 2, 3 and 0.
  const Case cases[] = {
      {"minimum above default", 2, 1, 2},
      {"default above minimum", 1, 3, 3},
      {"neither", 0, 0, 0},
  };
  for (const Case& c : cases) {
    // m_lists still points at the freed groups here; Groups refills both lists before they are
    // read.
    m_groups.clear();
    Groups({{"Witness", 1, c.min, 0, c.def}});
    EXPECT_EQ(m_lists.contents.size(), c.entries) << c.name;
  }
}

TEST_F(CaseFormListsTest, DeleteStaysDisabledWhileTheMinimumRemains)
{
  Groups({{"Witness", 1, 2, 0, 1}});
  m_lists.formsSelection = 0;
  m_lists.contentsSelection = 0;
  // The minimum of 2 has raised the default of 1, so two entries exist and neither may go.
  EXPECT_FALSE(UpdateFormButtons(m_lists).remove);
  AddSelectedForm(m_lists);
  EXPECT_TRUE(UpdateFormButtons(m_lists).remove);
  // Adding has selected the new third entry, so this deletes that one and brings the count back to
  // the minimum.
  ASSERT_TRUE(DeleteSelectedForm(m_lists));
  m_lists.contentsSelection = 1;
  EXPECT_FALSE(UpdateFormButtons(m_lists).remove);
}

TEST_F(CaseFormListsTest, TheMaximumDisablesAddAndTheFormsEntryShowsTheCount)
{
  Groups({{"Vehicle", 1, 0, 3, 1}});
  m_lists.formsSelection = 0;
  EXPECT_EQ(m_lists.forms[0].text, "Vehicle label\t(1)");
  // One default entry and two added ones reach the maximum of 3.
  for (int added = 0; added < 2; ++added) {
    ASSERT_TRUE(UpdateFormButtons(m_lists).add) << added;
    AddSelectedForm(m_lists);
  }
  UpdateFormCounts(m_lists);
  EXPECT_FALSE(UpdateFormButtons(m_lists).add);
  EXPECT_EQ(m_lists.forms[0].text, "Vehicle label\t(3)");
}

TEST_F(CaseFormListsTest, NoMaximumNeverDisablesAdd)
{
  Groups({{"Notes", 1, 0, 0, 5}});
  m_lists.formsSelection = 0;
  EXPECT_TRUE(UpdateFormButtons(m_lists).add);
  // Adding also needs a selected forms entry, even when there is no maximum.
  m_lists.formsSelection = -1;
  EXPECT_FALSE(UpdateFormButtons(m_lists).add);
}

TEST_F(CaseFormListsTest, MovingStaysInsideAPriorityBlock)
{
  // Contents: One(1) A(5) B(5) Last(9999).
  Groups({{"A", 1, 0, 0, 1, 5}, {"B", 1, 0, 0, 1, 5}, {"One", 1, 0, 0, 1, 1}, {"Last", 1, 0, 0, 1, 0 + 9999}});
  ASSERT_EQ(Contents(), (std::vector<std::string>{"One", "A", "B", "Last"}));
  struct Case {
    const char* name;
    int selection;
    FormButtons expected;
  };
  // The flags are add, move up, move down and remove. Add is false throughout because no forms
  // entry is selected.
  const Case cases[] = {
      {"first of its block", 1, {false, false, true, true}},
      {"last of its block", 2, {false, true, false, true}},
      {"alone in its block at the top", 0, {false, false, false, true}},
      {"alone in its block at the end", 3, {false, false, false, true}},
      {"nothing selected", -1, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    m_lists.contentsSelection = c.selection;
    EXPECT_EQ(UpdateFormButtons(m_lists), c.expected) << c.name;
  }
  m_lists.contentsSelection = 2;
  ASSERT_TRUE(MoveSelectedForm(m_lists, -1));
  EXPECT_EQ(Contents(), (std::vector<std::string>{"One", "B", "A", "Last"}));
  // The selection follows the moved entry from 2 to 1.
  EXPECT_EQ(m_lists.contentsSelection, 1);
}

TEST_F(CaseFormListsTest, AnAddedGroupGoesBeforeTheFirstGreaterPriorityAndIsSelected)
{
  Groups({{"Five", 1, 0, 0, 1, 5}, {"Last", 1, 0, 0, 1, 9999}, {"One", 1, 0, 0, 1, 1}});
  m_lists.formsSelection = FormsIndex("Five");
  // The new entry goes behind the existing "Five" and before "Last", which is index 2. With four
  // entries then present and no priority above 9999, the added "Last" lands at the end, index 4.
  EXPECT_EQ(AddSelectedForm(m_lists), 2);
  EXPECT_EQ(Contents(), (std::vector<std::string>{"One", "Five", "Five", "Last"}));
  EXPECT_EQ(m_lists.contentsSelection, 2);
  m_lists.formsSelection = FormsIndex("Last");
  EXPECT_EQ(AddSelectedForm(m_lists), 4);
}

TEST_F(CaseFormListsTest, GroupsNotOfferedAreNotListedButStillStartTheCase)
{
  // "Cover" is not offered but has a minimum of 1, so it is in the contents only. "Witness" has no
  // entry there, so its text carries no count.
  Groups({{"Cover", 0, 1, 1, 1, 1}, {"Witness", 1, 0, 0, 0, 5}});
  ASSERT_EQ(m_lists.forms.size(), 1u);
  EXPECT_EQ(m_lists.forms[0].text, "Witness label");
  EXPECT_EQ(Contents(), (std::vector<std::string>{"Cover"}));
}

TEST_F(CaseFormListsTest, OnlyTheEntriesWhoseTextChangesAreRewritten)
{
  Groups({{"A", 1, 0, 0, 1}, {"B", 1, 0, 0, 0}, {"C", 1, 0, 0, 1}});
  // Groups has already updated the counts, so a second update finds nothing to change.
  EXPECT_TRUE(UpdateFormCounts(m_lists).empty());
  m_lists.formsSelection = FormsIndex("B");
  AddSelectedForm(m_lists);
  EXPECT_EQ(UpdateFormCounts(m_lists), std::vector<int>{1});
  EXPECT_EQ(m_lists.forms[1].text, "B label\t(1)");
  ASSERT_TRUE(DeleteSelectedForm(m_lists));
  EXPECT_EQ(UpdateFormCounts(m_lists), std::vector<int>{1});
  EXPECT_EQ(m_lists.forms[1].text, "B label");
  EXPECT_EQ(m_lists.formsSelection, 1);
}

TEST_F(CaseFormListsTest, MovingPastTheEdgeIsRefused)
{
  // Both entries are of one group and so of one priority; only the ends of the list can refuse
  // these moves.
  Groups({{"A", 1, 0, 0, 2}});
  m_lists.contentsSelection = 0;
  EXPECT_FALSE(MoveSelectedForm(m_lists, -1));
  m_lists.contentsSelection = 1;
  EXPECT_FALSE(MoveSelectedForm(m_lists, 1));
  EXPECT_EQ(m_lists.contentsSelection, 1);
}

}  // namespace
}  // namespace case_form_lists_test
