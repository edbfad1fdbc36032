/*
 * Exercises BackstageListModel and its items without a window. The model stores heap copies made
 * by BackstageListBoxItemFactory, so the tests hand in temporaries or local items and inspect the
 * copies through ItemAt. They cover where entries land, what a copy shares with its source and
 * what it duplicates, when targets are freed, and which entries hot tracking reports for
 * repainting. Failures are checked through the return value and the captured error log.
 */
#include "ui/backstage/BackstageListModel.h"

#include "core/base/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "ui/backstage/tests/BackstageTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace backstage_test {
namespace {

// An item of a kind the list does not know, as only a damaged item would be.
class UnknownKindItem : public BackstageListBoxItemSeparator {
public:
  // The base constructor takes the kind as a number, which lets a test produce one that the
  // factory has no case for.
  explicit UnknownKindItem(int type) : BackstageListBoxItemSeparator(type) {}
};

std::vector<std::string> Titles(const BackstageListModel& model)
{
  std::vector<std::string> titles;
  for (int i = 0; i < model.Count(); ++i)
    titles.push_back(model.ItemAt(i)->GetTitle());
  return titles;
}

TEST(BackstageListModelTest, EntriesGoWhereTheyArePutAndAreNeverSorted)
{
  BackstageListModel model;
  // In an empty list position 5 is accepted and becomes 0. With one entry already present the same
  // position is refused, as the next test shows.
  EXPECT_EQ(model.AddItem(BackstageListBoxItemSmall(145, "m", nullptr, 0), 5), 0) << "the first lands at 0";
  EXPECT_EQ(model.AddItem(BackstageListBoxItemSmall(145, "z", nullptr, 0), -1), 1) << "-1 appends";
  EXPECT_EQ(model.AddItem(BackstageListBoxItemSmall(145, "a", nullptr, 0), -1), 2) << "appended, not sorted";
  // Inserting at 1 moves the later entries up: m, z, a becomes m, k, z, a.
  EXPECT_EQ(model.AddItem(BackstageListBoxItemSmall(145, "k", nullptr, 0), 1), 1);
  EXPECT_EQ(Titles(model), (std::vector<std::string>{"m", "k", "z", "a"}));
}

TEST(BackstageListModelTest, APositionPastTheEndIsLoggedAndAddsNothing)
{
  LogCapture log;
  BackstageListModel model;
  model.AddItem(BackstageListBoxItemSmall(145, "a", nullptr, 0), -1);
  // The result is false on failure, but true for any position, 0 included. That is why success can
  // be asserted with ASSERT_TRUE further down, where the item lands at 0.
  EXPECT_FALSE(model.AddItem(BackstageListBoxItemSmall(145, "b", nullptr, 0), 5));
  EXPECT_EQ(model.Count(), 1);
  EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)),
            (std::vector<std::string>{"Failed to insert BackstageListBoxItem at (5); error: -1"}));
}

TEST(BackstageListModelTest, EachKindHasItsHeight)
{
  const BackstageListBoxItemLarge large(145, "t", nullptr, 0);
  const BackstageListBoxItemMedium medium(145, "t", "d", nullptr, 0);
  const BackstageListBoxItemSmall small(145, "t", nullptr, 0);
  const BackstageListBoxItemSeparator separator;
  struct Case {
    const char* name;
    // A reference keeps the derived item whole, where a copy into the base type would slice it.
    // The items above outlive the table.
    const BackstageListBoxItem& item;
    int height;
  } const cases[] = {
      {"large", large, 55},
      {"medium", medium, 42},
      {"small", small, 26},
      {"separator", separator, 13},
  };
  for (const Case& c : cases) {
    BackstageListModel model;
    ASSERT_TRUE(model.AddItem(c.item, -1)) << c.name;
    EXPECT_EQ(model.ItemAt(0)->GetHeight(), c.height) << c.name;
    EXPECT_EQ(model.ItemAt(0)->GetType(), c.item.GetType()) << c.name;
  }
}

TEST(BackstageListModelTest, AnItemOfAnUnknownKindIsLoggedAndNotCopied)
{
  LogCapture log;
  BackstageListModel model;
  EXPECT_EQ(BackstageListBoxItemFactory::CreateHeapCopy(UnknownKindItem(9)), nullptr);
  EXPECT_FALSE(model.AddItem(UnknownKindItem(9), -1));
  EXPECT_EQ(model.Count(), 0);
  // Two equal records, one for the direct factory call and one for AddItem, which goes through the
  // same factory.
  EXPECT_EQ(
      LogMessages(log.Text(), LogSeverityTag(kLogError)),
      (std::vector<std::string>{"Unknown BackstageListBoxItem type (9)", "Unknown BackstageListBoxItem type (9)"}));
}

TEST(BackstageListModelTest, TheCopyKeepsEverythingAndSharesTheTarget)
{
  BackstageListModel model;
  auto* target = new CountingTarget;
  BackstageListBoxItemMedium item(172, "Documents", "/home/u/Documents/", target, 1);
  model.AddItem(item, -1);
  const BackstageListBoxItem* copy = model.ItemAt(0);
  ASSERT_NE(copy, &item);
  EXPECT_EQ(copy->GetIconId(), 172u);
  EXPECT_EQ(copy->GetTitle(), "Documents");
  EXPECT_EQ(copy->GetDescription(), "/home/u/Documents/");
  EXPECT_EQ(copy->GetValue(), 1);
  // Only the pointer is copied, so source and copy refer to one target.
  EXPECT_EQ(copy->GetTarget(), target);
  EXPECT_FALSE(copy->IconHandle()) << "a medium item loads its icon when drawn";
}

TEST(BackstageListModelTest, ALargeItemsCopyOwnsADuplicateOfItsIcon)
{
  BackstageListModel model;
  {
    // The inner scope destroys the source before the icon is read again, so a copy that merely
    // shared its pixels would be noticed.
    BackstageListBoxItemLarge source(0, "PDF", nullptr, 0, SolidIcon(16, 16, 0x0000FF));
    model.AddItem(source, -1);
    ASSERT_TRUE(model.ItemAt(0)->IconHandle());
    EXPECT_FALSE(model.ItemAt(0)->IconHandle()->color == source.IconHandle()->color) << "pixels of its own";
  }
  const IconImage* icon = model.ItemAt(0)->GetIcon();
  ASSERT_NE(icon, nullptr) << "the source is gone, the copy keeps its icon";
  EXPECT_EQ(icon->color.GetPixel(3, 3), 0x0000FFu);
}

TEST(BackstageListModelTest, DeletingFreesEveryItemAndTarget)
{
  CountingTarget::s_alive = 0;
  {
    BackstageListModel model;
    for (int i = 0; i < 3; ++i)
      model.AddItem(BackstageListBoxItemSmall(145, "t", new CountingTarget, 0), -1);
    model.AddItem(BackstageListBoxItemSeparator(), -1);
    // The temporary items are gone by now, yet three targets are alive. Destroying a source item
    // does not take the target from the list's copy.
    EXPECT_EQ(CountingTarget::s_alive, 3);
    // Removing entry 1 of four leaves positions 0 to 2, so 3 is then out of range and the next
    // call must fail without freeing anything.
    EXPECT_TRUE(model.DeleteItem(1));
    EXPECT_FALSE(model.DeleteItem(3));
    EXPECT_EQ(CountingTarget::s_alive, 2);
    model.DeleteAll();
    EXPECT_EQ(model.Count(), 0);
    EXPECT_EQ(CountingTarget::s_alive, 0);
    // Added after DeleteAll so that the model's destructor has a target left to free at the end of
    // the scope.
    model.AddItem(BackstageListBoxItemSmall(145, "t", new CountingTarget, 0), -1);
  }
  EXPECT_EQ(CountingTarget::s_alive, 0) << "the list's end frees what it still holds";
}

TEST(BackstageListModelTest, HotTrackingRepaintsOnlyTheEntriesThatChanged)
{
  BackstageListModel model;
  model.AddItem(BackstageListBoxItemSmall(145, "a", nullptr, 0), -1);
  model.AddItem(BackstageListBoxItemSeparator(), -1);
  model.AddItem(BackstageListBoxItemSmall(145, "b", nullptr, 0), -1);
  struct Step {
    const char* name;
    int entry;  // -2: the mouse leaves the list
    // The order matters: the newly hot entry comes first, then the one that lost the mark, as in
    // {2, 0} for a to b.
    std::vector<int> repainted;
    int hot;  // the hot entry afterwards, -1 none
  } const steps[] = {
      {"onto a", 0, {0}, 0},
      {"still over a", 0, {}, 0},
      {"a to b", 2, {2, 0}, 2},
      {"over the separator", 1, {}, 2},
      {"below the entries", -1, {2}, -1},
      {"back onto b", 2, {2}, 2},
      {"leaving the list", -2, {2}, -1},
      {"leaving again", -2, {}, -1},
  };
  // The steps share one model, and each starts from the hot entry the previous one left.
  // Reordering the rows changes what they must expect.
  for (const Step& step : steps) {
    // -2 is the table's own sign for calling ClearHot. -1 is a real argument of TrackHot, for a
    // mouse below the entries.
    EXPECT_EQ(step.entry == -2 ? model.ClearHot() : model.TrackHot(step.entry), step.repainted) << step.name;
    // Looking at each entry, not just the expected one, also catches a second mark left behind.
    for (int i = 0; i < model.Count(); ++i)
      EXPECT_EQ(model.ItemAt(i)->IsHot(), i == step.hot) << step.name << ", entry " << i;
  }
}

}  // namespace
}  // namespace backstage_test
