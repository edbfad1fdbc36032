/*
 * Maps keystrokes and characters to plain results and holds no state, so the caller carries out
 * every effect. OnKey turns a key into an Outcome, and only one with typed set lets the key go on
 * as a character. Accepts and CaseOf then work on single characters, the first as a filter, the
 * second as a conversion.
 */
#include "forms/entryrules/EditKeyRules.h"

#include "core/commands/WindowMessages.h"
#include "forms/entry/FormEntryMessages.h"

#include <cwctype>

namespace edit_keys {

namespace {
bool IsDigit(unsigned c)
{
  return c >= '0' && c <= '9';
}
bool IsLetter(unsigned c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

Outcome OnKey(Key key, bool shift, bool multiline)
{
  const UINT onward = shift ? Messages::kPreviousItem : Messages::kNextItem;
  switch (key) {
  case Key::kTab:
    return {onward, true, false, false};
  case Key::kEnter:
    // In a box of several lines Enter breaks the line; Shift+Enter still goes back.
    if (multiline && !shift)
      return {0, false, false, true};
    return {onward, true, false, false};
  case Key::kEscape:
    return {0, false, true, false};
  case Key::kDown:
    // In a box of several lines the arrows post nothing, and typed stays false for them too.
    return {multiline ? 0u : Messages::kNextRow, false, false, false};
  case Key::kUp:
    return {multiline ? 0u : Messages::kPreviousRow, false, false, false};
  case Key::kOther:
    break;
  }
  return {0, false, false, true};
}

bool Accepts(int textAllowed, unsigned c)
{
  // The letter and digit tests cover ASCII only, so 3 and 4 refuse 'é'. Values outside 1 to 6
  // accept everything.
  switch (textAllowed) {
  case 1:
    return c != '\t' && c != '\n' && c != '\r';
  case 2:
    return IsDigit(c);
  case 3:
    return IsLetter(c);
  case 4:
    return IsDigit(c) || IsLetter(c);
  case 5:
    return IsDigit(c) || c == '.' || c == ',';
  case kNothingAllowed:
    return false;
  default:
    return true;
  }
}

unsigned CaseOf(int textCase, unsigned c, const std::wstring& text, long selectionStart, long selectionEnd, long caret)
{
  const auto upper = [c] { return static_cast<unsigned>(std::towupper(static_cast<wint_t>(c))); };
  switch (textCase) {
  case kUpperCase:
    return upper();
  case kLowerCase:
    return static_cast<unsigned>(std::towlower(static_cast<wint_t>(c)));
  case kWordCapitals: {
    const long length = static_cast<long>(text.size());
    const bool wholeSelected = length > 0 && selectionStart == 0 && selectionEnd == length;
    // A blank counts only at the very end: "ab " with the caret at 3 gives a capital, a caret
    // after a blank in mid-text leaves the character as typed.
    const bool afterBlank = caret == length && length > 0 && text.back() == L' ';
    return text.empty() || wholeSelected || afterBlank ? upper() : c;
  }
  default:
    return c;
  }
}

}  // namespace edit_keys
