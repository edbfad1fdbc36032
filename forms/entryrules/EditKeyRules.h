#pragma once
// What the form entry edit control does with the keys and characters the user types: where Tab,
// Enter, Esc and the arrows lead, which characters an item's TextAllowed accepts, and the case an
// item's TextCase gives a typed letter.

#include "afx/WinTypes.h"

#include <string>

namespace edit_keys {

// TextAllowed: 6 accepts no character at all.
inline constexpr int kNothingAllowed = 6;
// TextCase: upper, lower, and a capital at the start of every word.
inline constexpr int kUpperCase = 1;
inline constexpr int kLowerCase = 2;
inline constexpr int kWordCapitals = 3;

enum class Key { kTab, kEnter, kEscape, kDown, kUp, kOther };

// What a key leads to: the window message to post (0 for none), whether the control lets its item
// go, whether the entry is cancelled, and whether the key goes on as a typed character.
struct Outcome {
  UINT post = 0;
  bool detach = false;
  bool cancel = false;
  bool typed = false;
};
Outcome OnKey(Key key, bool shift, bool multiline);

// Whether the item's TextAllowed accepts the character (a code point).
bool Accepts(int textAllowed, unsigned character);

// The character as the item's TextCase types it: upper or lower case; with word capitals upper case
// when the text is empty, the selection covers it all, or the caret ends it right after a blank.
// `selectionStart`, `selectionEnd` and `caret` count characters of `text`.
unsigned CaseOf(int textCase, unsigned character, const std::wstring& text, long selectionStart, long selectionEnd,
                long caret);

}  // namespace edit_keys
