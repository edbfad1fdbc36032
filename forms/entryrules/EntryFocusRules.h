#pragma once
// How the focus moves between the form entry window's entry items: finding the next item that can
// take focus, what Tab, Shift+Tab, next and previous item lead to, and the name of the same item in
// the next or previous row.

#include <optional>
#include <string>
#include <vector>

namespace entry_focus {

// The first item that can take focus from the start, forward or backward, wrapping round; −1 when
// none can. A negative start becomes the last index and a start past the end becomes 0.
int Qry_NextFocusable(const std::vector<bool>& canFocus, int start, bool forward);

// Where leaving an item moves the focus: enter another item, ask the parent frame for the next
// (forward) or previous form, or stay.
struct FocusMove {
  enum class Kind { kStay, kEnter, kStepForm };
  Kind kind = Kind::kStay;
  // The item to enter, or the frame's direction (1 next form, 0 previous form).
  int value = 0;
  friend bool operator==(const FocusMove&, const FocusMove&) = default;
};

// Leaving item `left` forward (Tab, 1753): the search starts after it; an index found that is not
// past the focus index wrapped round, and the frame moves to the next form.
FocusMove Qry_NextItemMove(const std::vector<bool>& canFocus, int left, int focus);
// Leaving item `left` backward (Shift+Tab, 1754): the search starts before it; when it wrapped past
// the focus index, or the focus is on the first item, the frame moves to the previous form.
FocusMove Qry_PreviousItemMove(const std::vector<bool>& canFocus, int left, int focus);
// Tab while the window itself has the focus and no item has: the first item, or the next (previous
// with Shift) form when the page has no items.
FocusMove Qry_TabWithoutFocus(int itemCount, bool shift);

// The name with the number in its last "[n]" moved by the step ("X[3]:Y" → "X[4]:Y" for +1); none
// when the name has no such brackets.
std::optional<std::string> Qry_RowNeighbourName(const std::string& name, int step);
// The item of the next (step +1: searched after `from`) or previous (−1: before it, nearest first)
// row with the same name; −1 when there is none.
int Qry_RowNeighbour(const std::vector<std::string>& names, int from, int step);

}  // namespace entry_focus
