// The form entry window's item array: hit tests, entering, Tab order, next and previous form, row
// moves, leaving everything and freeing the items.
#include "forms/entry/FormEntryItems.h"

#include "core/commands/WindowMessages.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/feItem.h"
#include "forms/tests/FakeEntryWindow.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace form_entry_items_test {

// An item that records being entered and left.
class Item : public feItem {
public:
  // The release counter is a reference to the fixture's number, because the item is destroyed when
  // the array frees it and a count kept inside would go with it.
  Item(const SRect& bounds, std::string name, bool canFocus, int& releases)
      : feItem(bounds, std::move(name), 1, 1), m_canFocus(canFocus), m_releases(releases)
  {}
  bool Qry_CanFocus() const override { return m_canFocus; }
  bool Qry_IsActive() const override { return active; }
  // Stores the rectangle and the click just as they arrive, so a test can tell whether the array
  // passed on the placing callback's result and the caller's point.
  void Exec_Activate(const RECT& rect, const std::optional<POINT>& at) override
  {
    active = true;
    placed = rect;
    click = at;
  }
  // Counts the calls as well as clearing the flag, which lets a test tell an item that was left
  // from one that was never entered.
  void Exec_Deactivate() override
  {
    active = false;
    ++leaves;
  }
  void Exec_ReleaseControl() override { ++m_releases; }

  bool active = false;
  int leaves = 0;
  RECT placed{};
  std::optional<POINT> click;

private:
  bool m_canFocus;
  int& m_releases;
};

class FormEntryItemsTest : public ::testing::Test {
protected:
  // Items 30 units high stacked downwards from y = 0, in the order given.
  void Build(const std::vector<std::pair<std::string, bool>>& specs)
  {
    // Each item is 20 high and the next starts 30 lower, which leaves gaps of 10: item 0 runs from
    // y 0 to -20, item 1 from -30 to -50.
    std::vector<std::unique_ptr<feItem>> made;
    int top = 0;
    for (const auto& [name, canFocus] : specs) {
      auto item = std::make_unique<Item>(SRect(0, top, 100, top - 20), name, canFocus, releases);
      // The plain pointer is noted before ownership moves to the array. It ends with the array's
      // items, so a test that builds twice has to clear this list first.
      built.push_back(item.get());
      made.push_back(std::move(item));
      top -= 30;
    }
    items.Exec_BuildEntryItems(std::move(made));
  }
  // Enters as the window's 1751 handling does, with the view left where it is.
  bool Enter(int index, std::optional<POINT> click = std::nullopt)
  {
    return items.Exec_Enter(index, click, [](feItem& item, std::optional<POINT>&) {
      // World y grows upwards and window y downwards, so the signs turn: item 1 with top -30 and
      // bottom -50 is placed at 30 to 50.
      const SRect& b = item.Qry_Bounds();
      return RECT{b.left, -b.top, b.right, -b.bottom};
    });
  }
  std::vector<WindowMessage> FramePosted()
  {
    // Messages posted to the frame arrive only once its queue is pumped. The swap empties the
    // received list, so the next call reports just what came after this one.
    window.frame.Pump();
    std::vector<WindowMessage> messages;
    messages.swap(window.frameReceived);
    return messages;
  }

  // Declared before the items, which keep a reference to it. The tests here need neither a drawing
  // nor a context, so both are null.
  FakeEntryWindow window{nullptr, nullptr};
  FormEntryItems items{window};
  std::vector<Item*> built;
  int releases = 0;
};

// The message carries the item index in wParam, and in lParam either 0 or a click point allocated
// with new.
constexpr UINT kEnter = Messages::kEnterItem;
constexpr UINT kStepForm = Messages::kStepForm;

TEST_F(FormEntryItemsTest, ItemsAreBoundInOrderAndHitByTheirWorldBounds)
{
  Build({{"A", true}, {"B", true}});
  EXPECT_EQ(built[1]->Qry_Index(), 1);
  EXPECT_EQ(built[1]->Qry_Window(), &window);
  // y -10 lies within item 0, which runs from 0 to -20. The next point sits on the right and top
  // edge of item 1 at once.
  EXPECT_EQ(items.Qry_HitItem(SPoint(50, -10)), 0);
  EXPECT_EQ(items.Qry_HitItem(SPoint(100, -30)), 1) << "edges count";
  EXPECT_EQ(items.Qry_HitItem(SPoint(50, -25)), -1) << "between the items";
  EXPECT_EQ(items.Qry_HitItem(SPoint(101, -10)), -1);
}

TEST_F(FormEntryItemsTest, EnteringSkipsToAnItemThatCanTakeFocusAndDropsQueuedEntries)
{
  Build({{"Fixed", false}, {"Name", true}});
  // Queued before the entry below, so it is out of date by the time the focus is set; left in the
  // queue it would move the focus again.
  PostMessage(window.Qry_MessageTarget(), kEnter, 0, 0);
  // Item 0 cannot take the focus, so the entry goes on to item 1 and takes the click along with
  // it.
  ASSERT_TRUE(Enter(0, POINT{5, 5}));
  EXPECT_EQ(items.Qry_FocusIndex(), 1);
  EXPECT_TRUE(built[1]->active);
  EXPECT_EQ(built[1]->placed, (RECT{0, 30, 100, 50}));
  EXPECT_EQ(built[1]->click, (POINT{5, 5}));
  EXPECT_TRUE(window.Posted().empty()) << "the queued 1751 was removed";
  // Index 7 is refused with false, where a fixed item in range led on to the next one that can
  // take focus.
  EXPECT_FALSE(Enter(7)) << "an index outside the items";
}

TEST_F(FormEntryItemsTest, EnteringFreesTheClickBlocksOfTheEntriesItDropsAndRepaintsTheFocusFrame)
{
  Build({{"Name", true}});
  // Under the leak checker a block left behind fails the run.
  ASSERT_TRUE(PostMessage(window.Qry_MessageTarget(), kEnter, 0, reinterpret_cast<LPARAM>(new POINT{1, 2})));
  // A second block makes sure that the whole queue is cleared and not just its first entry.
  ASSERT_TRUE(PostMessage(window.Qry_MessageTarget(), kEnter, 0, reinterpret_cast<LPARAM>(new POINT{3, 4})));
  ASSERT_TRUE(Enter(0));
  EXPECT_TRUE(window.Posted().empty());
  EXPECT_EQ(window.focusFrameRepaints, 2) << "the old frame before, the new one after";
}

// Tab (1753) with row requests still queued: the request runs first, then the focus moves on.
struct QueuedRowCase {
  // The queue before the Tab and the two outcomes: what was sent at once to the window, and what
  // is still posted to it afterwards.
  const char* name;
  std::vector<WindowMessage> queued;
  std::vector<WindowMessage> sent;
  // Posted to the window afterwards: a queued 1751 for item 1 waited behind the requests.
  std::vector<WindowMessage> posted;
};

TEST_F(FormEntryItemsTest, TabRunsTheQueuedRowRequestFirst)
{
  constexpr UINT kDynamic = Messages::kAddDynamicRow;
  constexpr UINT kFormRow = Messages::kAddFormRow;
  // In the first case the dynamic request stands between two form row requests and is the one
  // sent, so the choice goes by kind before position. The form row requests around it are dropped.
  const QueuedRowCase cases[] = {
      {"a dynamic row wins over form rows",
       {{kFormRow, 20}, {kDynamic, 20}, {kFormRow, 10}},
       {{kDynamic, 20}},
       {{kEnter, 1}}},
      {"the last form row request runs", {{kFormRow, 20}, {kFormRow, 20}}, {{kFormRow, 20}}, {{kEnter, 1}}},
      {"a form row whose first item takes the focus ends it", {{kFormRow, 10}}, {{kFormRow, 10}}, {{kEnter, 1}}},
      {"nothing queued: the queued entry stays", {}, {}, {{kEnter, 1}, {kEnter, 1}}},
  };
  for (const QueuedRowCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // Building again replaces the array's items, so the pointers from the previous round have to
    // go before Build adds new ones.
    built.clear();
    Build({{"A", true}, {"B", true}});
    Enter(0);
    for (const WindowMessage& message : testCase.queued)
      PostMessage(window.Qry_MessageTarget(), message.msg, message.wParam, 0);
    // Posted last, as an entry that waited behind the row requests.
    PostMessage(window.Qry_MessageTarget(), kEnter, 1, 0);
    // Entering and posting come before this, so the list below holds just what leaving item 0
    // sends.
    window.sent.clear();
    // Leaving item 0 would itself post an entry for item 1, the same message as the queued one.
    // The count tells them apart: one message remains after a row request ran, two when nothing
    // was queued.
    items.Exec_LeaveToNext(0);
    EXPECT_EQ(window.sent, testCase.sent);
    EXPECT_EQ(window.Posted(), testCase.posted);
  }
}

TEST_F(FormEntryItemsTest, NothingToFocusLeavesNoFocus)
{
  Build({{"Fixed", false}});
  // With no item left to go on to, the entry fails and the focus index stays at -1 instead of
  // naming the fixed item.
  EXPECT_FALSE(Enter(0));
  EXPECT_EQ(items.Qry_FocusIndex(), -1);
}

TEST_F(FormEntryItemsTest, TabMovesThroughTheItemsAndOnToTheNextForm)
{
  Build({{"A", true}, {"Fixed", false}, {"C", true}});
  // Exec_Tab posts an entry and does not enter by itself, which is why the test calls Enter by
  // hand after each posted index.
  items.Exec_Tab(false);
  EXPECT_EQ(window.Posted(), (std::vector<WindowMessage>{{kEnter, 0}})) << "Tab without focus enters the first";
  Enter(0);
  // From item 0 the step passes over the fixed item 1, so the posted index is 2.
  items.Exec_Tab(false);
  EXPECT_EQ(built[0]->leaves, 1);
  EXPECT_EQ(window.Posted(), (std::vector<WindowMessage>{{kEnter, 2}}));
  Enter(2);
  // No item follows index 2, so nothing goes to the window; the frame gets the step instead, with
  // 1 for the next form and 0 for the previous one.
  items.Exec_LeaveToNext(2);
  EXPECT_TRUE(window.Posted().empty());
  EXPECT_EQ(FramePosted(), (std::vector<WindowMessage>{{kStepForm, 1}})) << "Tab from the last";
  items.Exec_Tab(true);
  EXPECT_EQ(window.Posted(), (std::vector<WindowMessage>{{kEnter, 0}})) << "Shift+Tab back over the fixed item";
  Enter(0);
  items.Exec_Tab(true);
  EXPECT_EQ(FramePosted(), (std::vector<WindowMessage>{{kStepForm, 0}})) << "Shift+Tab from the first";
}

TEST_F(FormEntryItemsTest, TabOnAFormWithoutItemsStepsTheForm)
{
  // An empty array has no first item to enter, so Tab goes straight to the frame in both
  // directions and reads no item.
  Build({});
  items.Exec_Tab(false);
  items.Exec_Tab(true);
  EXPECT_EQ(FramePosted(), (std::vector<WindowMessage>{{kStepForm, 1}, {kStepForm, 0}}));
}

TEST_F(FormEntryItemsTest, DownEntersTheSameItemInTheNextRowOrStays)
{
  // The number in brackets is the row and the rest of the name has to match. From X[3]:Y one row
  // down is X[4]:Y at index 2, passing over X[3]:Z at index 1.
  Build({{"X[3]:Y", true}, {"X[3]:Z", true}, {"X[4]:Y", true}, {"Plain", true}});
  Enter(0);
  items.Exec_LeaveToRow(0, 1);
  EXPECT_EQ(built[0]->leaves, 1);
  EXPECT_EQ(window.Posted(), (std::vector<WindowMessage>{{kEnter, 2}}));
  Enter(2);
  // X[5]:Y does not exist. The target is looked up before the item is left, so the value keeps its
  // focus when there is nowhere to go.
  items.Exec_LeaveToRow(2, 1);
  EXPECT_EQ(built[2]->leaves, 0) << "no fifth row: the focus stays";
  items.Exec_LeaveToRow(3, 1);
  EXPECT_EQ(built[3]->leaves, 0) << "no brackets";
  EXPECT_TRUE(window.Posted().empty());
  // The step is signed: -1 from X[4]:Y leads back to X[3]:Y at index 0.
  items.Exec_LeaveToRow(2, -1);
  EXPECT_EQ(window.Posted(), (std::vector<WindowMessage>{{kEnter, 0}}));
}

TEST_F(FormEntryItemsTest, LeavingAllCommitsAndFreeingStartsTheControlIdsAgain)
{
  Build({{"A", true}, {"B", true}});
  Enter(1);
  // Activated behind the array's back while the focus is on item 1, so leaving just the focused
  // item would not pass.
  built[0]->active = true;
  items.SetTargetIndex(1);
  // Ids are handed out counting up from 1100, and freeing the items is what sets the count back,
  // as the last line checks.
  EXPECT_EQ(items.NextControlId(), 1100);
  EXPECT_EQ(items.NextControlId(), 1101);
  items.Exec_LeaveAll();
  EXPECT_FALSE(built[0]->active);
  EXPECT_FALSE(built[1]->active);
  EXPECT_EQ(items.Qry_FocusIndex(), -1);
  EXPECT_EQ(items.Qry_TargetIndex(), -1);
  EXPECT_EQ(releases, 0) << "leaving keeps the controls";
  // Each item has its control released before it is destroyed, so the counter goes from 0 to 2,
  // one for each item.
  items.Exec_FreeEntryItems();
  EXPECT_EQ(releases, 2);
  EXPECT_EQ(items.Qry_Count(), 0);
  EXPECT_EQ(items.NextControlId(), 1100);
}

}  // namespace form_entry_items_test
