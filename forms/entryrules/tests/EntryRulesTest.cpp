// The rules the entry controls follow: keys, character filter and case, placement, command buttons.
#include "core/commands/WindowMessages.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entryrules/ControlPlacement.h"
#include "forms/entryrules/EditKeyRules.h"
#include "forms/entryrules/IconButtonRules.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace entry_rules_test {

using namespace form_entry;
using edit_keys::Key;

// Each case checks the four results of a key together. A post of 0 means that no message is sent.
// Keys that leave the item also detach, while Up and Down post a row move without detaching.
TEST(EditKeyRules, WhereEachKeyLeads)
{
  struct Case {
    const char* name;
    Key key;
    bool shift;
    // Changes the meaning of Enter, Up and Down: in a control of several lines plain Enter is
    // typed as text and Down yields no result at all, while Shift+Enter still goes to the previous
    // item.
    bool multiline;
    UINT post;
    bool detach;
    bool cancel;
    bool typed;
  } cases[] = {
      {"Tab", Key::kTab, false, false, Messages::kNextItem, true, false, false},
      {"Shift+Tab", Key::kTab, true, true, Messages::kPreviousItem, true, false, false},
      {"Enter, one line", Key::kEnter, false, false, Messages::kNextItem, true, false, false},
      {"Shift+Enter, one line", Key::kEnter, true, false, Messages::kPreviousItem, true, false, false},
      {"Enter, several lines breaks the line", Key::kEnter, false, true, 0, false, false, true},
      {"Shift+Enter, several lines", Key::kEnter, true, true, Messages::kPreviousItem, true, false, false},
      {"Esc cancels, posts nothing", Key::kEscape, false, false, 0, false, true, false},
      {"Down, one line", Key::kDown, false, false, Messages::kNextRow, false, false, false},
      {"Up, one line", Key::kUp, false, false, Messages::kPreviousRow, false, false, false},
      {"Down, several lines", Key::kDown, false, true, 0, false, false, false},
  };
  // The fields are compared one by one, so a failure tells which of them is wrong for the named
  // key.
  for (const Case& c : cases) {
    const edit_keys::Outcome outcome = edit_keys::OnKey(c.key, c.shift, c.multiline);
    EXPECT_EQ(outcome.post, c.post) << c.name;
    EXPECT_EQ(outcome.detach, c.detach) << c.name;
    EXPECT_EQ(outcome.cancel, c.cancel) << c.name;
    EXPECT_EQ(outcome.typed, c.typed) << c.name;
  }
}

TEST(EditKeyRules, TextAllowedKeepsItsCharacters)
{
  // Puts each character to the filter by itself, so a refused one is dropped and those after it
  // are still judged. The cast keeps the character code from being negative.
  auto filtered = [](int allowed, const std::string& typed) {
    std::string kept;
    for (char c : typed)
      if (edit_keys::Accepts(allowed, static_cast<unsigned char>(c)))
        kept += c;
    return kept;
  };
  EXPECT_EQ(filtered(0, "a1.\r\n"), "a1.\r\n");
  // Setting 1 refuses the tab and the line break that setting 0 lets through.
  EXPECT_EQ(filtered(1, "a\tb\r\nc"), "abc");
  EXPECT_EQ(filtered(2, "12a3"), "123");
  // Setting 3 keeps letters of both cases; setting 4 below adds digits, and both drop the hyphen.
  EXPECT_EQ(filtered(3, "a1B-"), "aB");
  EXPECT_EQ(filtered(4, "a1B-"), "a1B");
  // Point and comma both pass beside the digits, and a repeated separator is not refused, since a
  // character is judged without its neighbours.
  EXPECT_EQ(filtered(5, "1.5,2x"), "1.5,2");
  EXPECT_EQ(filtered(6, "abc123"), "");
}

TEST(EditKeyRules, WordCapitalsStartEveryTypedWord)
{
  // Imitates typing at the end of the text: the three positions are the length before the new
  // character is added, so CaseOf sees what precedes it. In "two words" the w follows a blank and
  // becomes a capital.
  auto type = [](int textCase, const std::string& keys) {
    std::wstring text;
    for (char c : keys) {
      const long end = static_cast<long>(text.size());
      text += static_cast<wchar_t>(edit_keys::CaseOf(textCase, static_cast<unsigned char>(c), text, end, end, end));
    }
    return text;
  };
  EXPECT_EQ(type(3, "two words"), L"Two Words");
  EXPECT_EQ(type(1, "Mixed"), L"MIXED");
  EXPECT_EQ(type(2, "Mixed"), L"mixed");
  // In the middle of the text after a blank the letter stays as typed.
  EXPECT_EQ(edit_keys::CaseOf(3, 'x', L"ab cd", 3, 3, 3), static_cast<unsigned>('x'));
  // A selection of the whole text is replaced by a capital.
  EXPECT_EQ(edit_keys::CaseOf(3, 'x', L"ab", 0, 2, 2), static_cast<unsigned>('X'));
}

TEST(ControlPlacement, TheEditCoversTheItemWithItsMarginAndOneLine)
{
  // Left 10 − margin 3 − 2; top 20 − 2; right unchanged; bottom 40 + 2 or top + h + h/5 + m.
  EXPECT_EQ(control_placement::EditRect(RECT{10, 20, 110, 40}, 3, 10, false, 17), (RECT{5, 18, 110, 42}));
  // A font height of 20 needs more room than the item gives. From the widened top, 18 + 20 + 4 + 3
  // = 45, which passes 30 + 2 = 32. In the case above the same sum is 18 + 10 + 2 + 3 = 33, so the
  // item's 42 wins.
  EXPECT_EQ(control_placement::EditRect(RECT{10, 20, 110, 30}, 3, 20, false, 17), (RECT{5, 18, 110, 45}));
  // With the flag set the last argument widens the right edge: 110 + 17 = 127. Without a margin
  // the left edge moves by 2 alone.
  EXPECT_EQ(control_placement::EditRect(RECT{10, 20, 110, 40}, 0, 10, true, 17), (RECT{8, 18, 127, 42}));
}

// At x = 350 a calendar 180 wide would end at 530, so it is pushed back to 400 - 180 = 220. At y =
// 250 it would end at 410, beyond 300, so it opens above at 68 instead of being pushed up over the
// point.
TEST(ControlPlacement, TheCalendarStaysInsideAndOpensAboveNearTheBottom)
{
  const RECT client{0, 0, 400, 300};
  const SIZE size{180, 160};
  EXPECT_EQ(control_placement::CalendarOrigin(POINT{50, 40}, size, client), (POINT{50, 40}));
  EXPECT_EQ(control_placement::CalendarOrigin(POINT{350, 40}, size, client), (POINT{220, 40}));
  EXPECT_EQ(control_placement::CalendarOrigin(POINT{50, 250}, size, client), (POINT{50, 250 - 160 - 22}));
}

// The dialog normally starts at the anchor's lower right corner, here (50, 30). From (340, 270) it
// would leave the client area both ways, so it goes to the other side of the anchor: 300 - 200 =
// 100 and 250 - 150 = 100.
TEST(ControlPlacement, TheDateDialogMovesLeftAndUpToStayInside)
{
  const RECT client{0, 0, 400, 300};
  const RECT anchor{300, 250, 340, 270};
  EXPECT_EQ(control_placement::DateDialogOrigin(RECT{10, 10, 50, 30}, SIZE{200, 150}, client), (POINT{50, 30}));
  EXPECT_EQ(control_placement::DateDialogOrigin(anchor, SIZE{200, 150}, client), (POINT{100, 100}));
}

// Actions 4 and 19 stand for those in range without an icon, which always show the caption.
// Actions 0 and 21 lie just outside the range and get the fallback icon 3000.
TEST(IconButtonRules, StyleIconAndCaptionByAction)
{
  struct Case {
    int action;
    bool checkLike;
    UINT icon;
    bool captionAlways;
  } cases[] = {{1, true, 3048, false},  {11, true, 3048, false},  {2, false, 3049, false}, {3, false, 3051, false},
               {6, false, 3001, false}, {10, false, 3055, false}, {12, true, 3001, false}, {15, false, 3057, true},
               {16, false, 3058, true}, {4, false, 0, true},      {19, false, 0, true},    {0, false, 3000, false},
               {21, false, 3000, false}};
  for (const Case& c : cases) {
    const icon_buttons::ButtonKind kind = icon_buttons::KindOf(c.action);
    EXPECT_EQ(kind.checkLike, c.checkLike) << c.action;
    EXPECT_EQ(kind.icon, c.icon) << c.action;
    EXPECT_EQ(kind.captionAlways, c.captionAlways) << c.action;
  }
  // The limit is twice the height: 30 passes 24, 20 does not, and without a caption the same 30
  // does not count.
  EXPECT_TRUE(icon_buttons::IsWide("Go", RECT{0, 0, 30, 12}));
  EXPECT_FALSE(icon_buttons::IsWide("Go", RECT{0, 0, 20, 12}));
  EXPECT_FALSE(icon_buttons::IsWide("", RECT{0, 0, 30, 12}));
}

TEST(IconButtonRules, ActionMessagesAndTheDoneMessage)
{
  // Literal numbers pin the table to the message values. The values do not follow the order of the
  // actions: 17 gives 1802 and 16 gives 1803, so swapped table entries show up here.
  EXPECT_EQ(icon_buttons::ActionMessage(1), 1784u);
  EXPECT_EQ(icon_buttons::ActionMessage(10), 1785u);
  EXPECT_EQ(icon_buttons::ActionMessage(17), 1802u);
  EXPECT_EQ(icon_buttons::ActionMessage(16), 1803u);
  EXPECT_EQ(icon_buttons::ActionMessage(20), 1807u);
  EXPECT_EQ(icon_buttons::ActionMessage(2), 0u);
  EXPECT_EQ(icon_buttons::ActionMessage(0), 0u);
  EXPECT_EQ(icon_buttons::ActionMessage(21), 0u);
  EXPECT_FALSE(icon_buttons::PostsDone(3));
  EXPECT_FALSE(icon_buttons::PostsDone(20));
  EXPECT_TRUE(icon_buttons::PostsDone(2));
  EXPECT_EQ(icon_buttons::PackPoint(POINT{120, 45}), static_cast<LPARAM>(120 | (45 << 16)));
}

TEST(IconButtonRules, TheHoverColourRisesByAtMostThirty)
{
  EXPECT_EQ(icon_buttons::HoverColour(0x00102030), 0x002E3E4Eu);
  EXPECT_EQ(icon_buttons::HoverColour(0x00F0F0F0), 0x00FFFFFFu);
  EXPECT_EQ(icon_buttons::HoverColour(0x00FF0000), 0x00FF0000u);
}

// In the first case the height 40 admits the icon 16 high; the button is 24 high around y = 20 and
// as wide as the item. In the third, 12 - 8 = 4 admits no icon, so the smallest is used: 18 by 16
// around (20, 6), which starts above the item at -2.
TEST(IconButtonRules, TheIconFitsTheItemsHeight)
{
  struct Case {
    const char* name;
    int action;
    RECT device;
    std::string caption;
    UINT icon;
    SIZE size;
    RECT button;
  } cases[] = {
      {"tall: the largest", 1, RECT{0, 0, 100, 40}, "Go", 3048, {19, 16}, RECT{0, 8, 100, 32}},
      {"20 high: the middle", 2, RECT{0, 0, 100, 20}, "", 3049, {12, 12}, RECT{40, 0, 60, 20}},
      {"under 16: the smallest", 10, RECT{0, 0, 40, 12}, "", 3055, {10, 8}, RECT{11, -2, 29, 14}},
      {"no icon: the whole item", 4, RECT{0, 0, 60, 20}, "Run", 0, {0, 0}, RECT{0, 0, 60, 20}},
  };
  for (const Case& c : cases) {
    const IconButtonLayout layout = icon_buttons::Layout(c.action, c.caption, c.device);
    EXPECT_EQ(layout.icon, c.icon) << c.name;
    EXPECT_EQ(layout.iconSize.cx, c.size.cx) << c.name;
    EXPECT_EQ(layout.iconSize.cy, c.size.cy) << c.name;
    EXPECT_EQ(layout.button, c.button) << c.name;
  }
}

TEST(IconButtonRules, ChooseButtonFontTakesTheLargestThatFits)
{
  using icon_buttons::ButtonFont;
  const RECT device{0, 0, 100, 20};  // 14 pixels once shrunk
  EXPECT_EQ(icon_buttons::ChooseButtonFont(device, -13, -11, -8), ButtonFont::kLarge);
  EXPECT_EQ(icon_buttons::ChooseButtonFont(device, -14, -11, -8), ButtonFont::kMedium);
  // The small font is taken at 30 although that is taller than the item, because its height is not
  // compared.
  EXPECT_EQ(icon_buttons::ChooseButtonFont(device, -16, -15, -30), ButtonFont::kSmall);
  EXPECT_EQ(icon_buttons::ChooseButtonFont(device, std::nullopt, 12, std::nullopt), ButtonFont::kMedium);
  // A lone large font that does not fit is not used as a last resort.
  EXPECT_EQ(icon_buttons::ChooseButtonFont(device, 20, std::nullopt, std::nullopt), ButtonFont::kNone);
}

}  // namespace entry_rules_test
