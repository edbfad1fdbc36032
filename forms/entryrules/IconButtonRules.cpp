/*
 * Derives the look, place and click behaviour of an icon button from an item's action number,
 * using two constant tables and no window. ActionMessage reads the message table by index, while
 * ChooseIcon and IconSizes search the icon table. Layout builds on ChooseIcon: the chosen icon
 * size sets the button's height and, without a caption, its width. The functions keep no state and
 * can be called in any order.
 */
#include "forms/entryrules/IconButtonRules.h"

#include "core/commands/WindowMessages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace icon_buttons {

namespace {
constexpr int kHighestAction = 20;
constexpr int kIconMargin = 8;
constexpr int kFontMargin = 3;
constexpr int kHoverRaise = 30;

// The action messages of actions 1 to 20 (0 for action 2).
constexpr std::array<UINT, kHighestAction + 1> kActionMessages = {0,
                                                                  Messages::kCalendar,
                                                                  0,
                                                                  Messages::kInsertForms,
                                                                  Messages::kRememberEntries,
                                                                  Messages::kForgetEntries,
                                                                  Messages::kItemMenu,
                                                                  Messages::kCommandLine,
                                                                  Messages::kRememberRows,
                                                                  Messages::kLoadRows,
                                                                  Messages::kCurrentTime,
                                                                  Messages::kDateDialog,
                                                                  Messages::kImageMenu,
                                                                  Messages::kInsertText,
                                                                  Messages::kCollapseRow,
                                                                  Messages::kAppendRow,
                                                                  Messages::kDeleteRow,
                                                                  Messages::kCloneRow,
                                                                  Messages::kRememberRow,
                                                                  Messages::kLoadRow,
                                                                  Messages::kButtonDone};

// The sizes must stand in ascending height, because ChooseIcon starts from the first as its
// fallback and keeps the last one that fits.
struct IconRow {
  int action;
  UINT resource;
  std::array<SIZE, 3> sizes;
};
constexpr SIZE kWideSizes[] = {{10, 8}, {16, 12}, {19, 16}};
// Actions 1 and 11 share resource 3048 and must keep the same sizes, since IconSizes stops at the
// first row with the resource. Actions that KindOf gives 3000, 3001 or 3051 have no row here, so
// Layout leaves them the whole item.
constexpr std::array<IconRow, 6> kIconRows = {{
    {1, 3048, {kWideSizes[0], kWideSizes[1], kWideSizes[2]}},
    {2, 3049, {SIZE{8, 8}, SIZE{12, 12}, SIZE{16, 16}}},
    {10, 3055, {kWideSizes[0], kWideSizes[1], kWideSizes[2]}},
    {11, 3048, {kWideSizes[0], kWideSizes[1], kWideSizes[2]}},
    {15, 3057, {kWideSizes[0], kWideSizes[1], kWideSizes[2]}},
    {16, 3058, {kWideSizes[0], kWideSizes[1], kWideSizes[2]}},
}};
}  // namespace

ButtonKind KindOf(int action)
{
  switch (action) {
  case 1:
  case 11:
    return {true, 3048, false};
  case 2:
    return {false, 3049, false};
  case 3:
    return {false, 3051, false};
  case 6:
  case 7:
    return {false, 3001, false};
  case 10:
    return {false, 3055, false};
  case 12:
    return {true, 3001, false};
  case 15:
    return {false, 3057, true};
  case 16:
    return {false, 3058, true};
  default:
    // Within the range this leaves 4, 5, 8, 9, 13, 14 and 17 to 20, which have no icon and so must
    // show their caption. Numbers outside it get icon 3000 instead.
    if (action < 1 || action > kHighestAction)
      return {false, 3000, false};
    return {false, 0, true};
  }
}

bool IsWide(const std::string& caption, const RECT& rect)
{
  // Widened to 64 bits before subtracting, so extreme coordinates cannot overflow here or in the
  // doubling below. An item 24 wide and 12 high is not yet wide; 25 is.
  const std::int64_t width = static_cast<std::int64_t>(rect.right) - rect.left;
  const std::int64_t height = static_cast<std::int64_t>(rect.bottom) - rect.top;
  return !caption.empty() && width > 2 * height;
}

UINT ActionMessage(int action)
{
  // The range test comes first because the action is used directly as an array index.
  return action >= 1 && action <= kHighestAction ? kActionMessages[static_cast<std::size_t>(action)] : 0;
}

bool PostsDone(int action)
{
  // Action 20's own message is already the done message, so a second one would report the same
  // click twice.
  return action != 3 && action != kHighestAction;
}

LPARAM PackPoint(POINT point)
{
  // Going through 16 unsigned bits keeps a negative x from spilling its sign into the y word: x =
  // -1 becomes 0xFFFF and leaves y intact. The point (120, 45) packs to 0x002D0078.
  const auto low = static_cast<std::uint16_t>(point.x);
  const auto high = static_cast<std::uint16_t>(point.y);
  return static_cast<LPARAM>(static_cast<std::uint32_t>(low) | (static_cast<std::uint32_t>(high) << 16));
}

COLORREF HoverColour(COLORREF face)
{
  const int red = face & 0xFF;
  const int green = (face >> 8) & 0xFF;
  const int blue = (face >> 16) & 0xFF;
  // The brightest component limits the rise for the other two as well, which keeps the differences
  // between them. With 240 as the brightest the rise is 15; with 255 it is 0 and the colour stays
  // as it is.
  const int raise = std::min(kHoverRaise, 255 - std::max({red, green, blue}));
  return static_cast<COLORREF>((red + raise) | ((green + raise) << 8) | ((blue + raise) << 16));
}

std::vector<SIZE> IconSizes(UINT resource)
{
  for (const IconRow& row : kIconRows)
    if (row.resource == resource)
      return {row.sizes.begin(), row.sizes.end()};
  return {};
}

std::optional<IconChoice> ChooseIcon(int action, int deviceHeight)
{
  const auto row =
      std::find_if(kIconRows.begin(), kIconRows.end(), [action](const IconRow& r) { return r.action == action; });
  if (row == kIconRows.end())
    return std::nullopt;
  // The last size that leaves 8 pixels of the height, else the smallest.
  IconChoice choice{row->resource, row->sizes.front()};
  // For a device height of 20 the limit is 12, so of the heights 8, 12 and 16 the loop ends on 12.
  // Below 16 none passes and the first size stays.
  for (const SIZE& size : row->sizes)
    if (size.cy <= deviceHeight - kIconMargin)
      choice.size = size;
  return choice;
}

IconButtonLayout Layout(int action, const std::string& caption, const RECT& device)
{
  IconButtonLayout layout;
  layout.device = device;
  layout.button = device;
  const std::optional<IconChoice> icon = ChooseIcon(action, device.bottom - device.top);
  // The button was set to the whole device rectangle above, so an action without an icon row is
  // finished here with icon 0.
  if (!icon)
    return layout;
  layout.icon = icon->resource;
  layout.iconSize = icon->size;
  // Centred on the item: as wide as the item with a caption, else the icon with 4 pixels each side.
  const std::int64_t width =
      caption.empty() ? icon->size.cx + kIconMargin : static_cast<std::int64_t>(device.right) - device.left;
  // Not limited to the item: for an item 12 high the smallest icon, 8 high, still gives a button
  // of 16, reaching 2 pixels beyond the item at top and bottom.
  const std::int64_t height = icon->size.cy + kIconMargin;
  const std::int64_t centreX = (static_cast<std::int64_t>(device.left) + device.right) / 2;
  const std::int64_t centreY = (static_cast<std::int64_t>(device.top) + device.bottom) / 2;
  layout.button.left = static_cast<LONG>(centreX - width / 2);
  layout.button.top = static_cast<LONG>(centreY - height / 2);
  // Measured from the left edge rather than the centre, so an odd width survives the halving:
  // width 27 around centre 50 gives 37 to 64.
  layout.button.right = static_cast<LONG>(layout.button.left + width);
  layout.button.bottom = static_cast<LONG>(layout.button.top + height);
  return layout;
}

ButtonFont ChooseButtonFont(const RECT& device, std::optional<int> large, std::optional<int> medium,
                            std::optional<int> small)
{
  // Font heights may be negative, as Windows allows, hence the absolute values below. An item 20
  // high leaves 14, and the comparison is strict: a font of 13 fits, one of 14 does not.
  const std::int64_t height = static_cast<std::int64_t>(device.bottom) - device.top - 2 * kFontMargin;
  if (large && std::llabs(*large) < height)
    return ButtonFont::kLarge;
  if (medium && std::llabs(*medium) < height)
    return ButtonFont::kMedium;
  if (small)
    return ButtonFont::kSmall;
  return ButtonFont::kNone;
}

}  // namespace icon_buttons
