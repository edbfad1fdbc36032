/*
 * Translates wx mouse and key state into the numbers the drawing input rules work with. Mouse
 * flags start from the modifier flags and add the buttons and Alt, so Shift and Control mean the
 * same in both. Key codes go through a table first, then through the ranges that can be computed.
 */
#include "control/ui/windows/WxInput.h"

#include "geometry/figures/input/event_mouse.h"

#include <wx/event.h>
#include <wx/mousestate.h>

namespace {

constexpr unsigned kRightButton = 2;

struct KeyRow {
  int wxKey;
  UINT virtualKey;
};

// The keys whose wx codes differ from their virtual keys.
constexpr KeyRow kKeys[]{
    {WXK_BACK, 8},         {WXK_TAB, 9},        {WXK_RETURN, 13},       {WXK_NUMPAD_ENTER, 13}, {WXK_SHIFT, 16},
    {WXK_CONTROL, 17},     {WXK_ALT, 18},       {WXK_ESCAPE, 27},       {WXK_SPACE, 32},        {WXK_PAGEUP, 33},
    {WXK_PAGEDOWN, 34},    {WXK_END, 35},       {WXK_HOME, 36},         {WXK_LEFT, 37},         {WXK_UP, 38},
    {WXK_RIGHT, 39},       {WXK_DOWN, 40},      {WXK_INSERT, 45},       {WXK_DELETE, 46},       {WXK_NUMPAD_DELETE, 46},
    {WXK_NUMPAD_LEFT, 37}, {WXK_NUMPAD_UP, 38}, {WXK_NUMPAD_RIGHT, 39}, {WXK_NUMPAD_DOWN, 40},
};
constexpr UINT kF1 = 112;

}  // namespace

// Left button with Shift gives 1 + 4 = 5. Alt is added only here, not in ModifierFlags.
unsigned MouseKeyFlags(const wxMouseState& state)
{
  unsigned flags = ModifierFlags(state);
  if (state.LeftIsDown())
    flags |= event_mouse::kLeftButton;
  if (state.RightIsDown())
    flags |= kRightButton;
  if (state.AltDown())
    flags |= event_mouse::kAlt;
  return flags;
}

unsigned ModifierFlags(const wxKeyboardState& state)
{
  unsigned flags = 0;
  if (state.ShiftDown())
    flags |= event_mouse::kShift;
  if (state.ControlDown())
    flags |= event_mouse::kControl;
  return flags;
}

UINT VirtualKey(const wxKeyEvent& event)
{
  const int key = event.GetKeyCode();
  for (const KeyRow& row : kKeys)
    if (row.wxKey == key)
      return row.virtualKey;
  // wx numbers its function keys in sequence, so the distance from F1 carries over: F5 gives 112 +
  // 4 = 116.
  if (key >= WXK_F1 && key <= WXK_F24)
    return kF1 + static_cast<UINT>(key - WXK_F1);
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
    return static_cast<UINT>(key);
  // Lower case is folded to the upper-case letter: 'c' (99) becomes 67.
  if (key >= 'a' && key <= 'z')
    return static_cast<UINT>(key - 'a' + 'A');
  return 0;
}
