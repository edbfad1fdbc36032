#pragma once
// What a command button item's icon button looks like and does, by the item's action: its style,
// icon and caption rule, the icon size that fits the item, the button's rectangle, its hover colour,
// the message a click posts and the button font that fits.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"
#include "forms/controls/EntryControls.h"

#include <optional>
#include <string>
#include <vector>

namespace icon_buttons {

// How the button of an action is made.
struct ButtonKind {
  bool checkLike = false;      // a push-like check box that stays down
  UINT icon = 0;               // the icon resource; 0 for none
  bool captionAlways = false;  // the caption is shown even when the button is not wide
};
ButtonKind KindOf(int action);

// A caption and a rectangle more than twice as wide as high: the caption goes next to the icon.
bool IsWide(const std::string& caption, const RECT& rect);

// The message a click posts with the item's index and the button's corner; 0 for action 2 and
// actions outside 1 to 20, which post only the done message.
UINT ActionMessage(int action);
// Whether the done message (1807) follows the action's message: not for actions 3 and 20.
bool PostsDone(int action);
// The click's lParam: x in the low word, y in the high word.
LPARAM PackPoint(POINT point);

// The face colour raised on every component by the same amount, at most 30, none passing 255.
COLORREF HoverColour(COLORREF face);

// The icon of the action that fits a device height: the last size whose height is at most the
// height minus 8, else the first; none for an action without icon sizes.
struct IconChoice {
  UINT resource = 0;
  SIZE size{};
};
std::optional<IconChoice> ChooseIcon(int action, int deviceHeight);
// The icon sizes of the action's icon, in table order (empty without).
std::vector<SIZE> IconSizes(UINT resource);

// The button over the item's device rectangle: the icon as chosen and the button as wide as the
// rectangle with a caption, else the icon's width + 8, and the icon's height + 8 high, centred on the
// rectangle's centre; without an icon the whole rectangle.
IconButtonLayout Layout(int action, const std::string& caption, const RECT& device);

// Which of the three button fonts fits the device rectangle shrunk by 3 at top and bottom: the large
// or the medium one when the absolute value of its height is less than the shrunk height, else the
// small one whatever its height; none when no font exists.
enum class ButtonFont { kNone, kLarge, kMedium, kSmall };
ButtonFont ChooseButtonFont(const RECT& device, std::optional<int> large, std::optional<int> medium,
                            std::optional<int> small);

}  // namespace icon_buttons
