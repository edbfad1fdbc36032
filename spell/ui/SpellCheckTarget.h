#pragma once
// What the spell check dialog works on: the text of the edit control it checks. Positions count
// characters (code points), as the edit controls count them.

#include <string>

class ISpellCheckTarget {
public:
  virtual ~ISpellCheckTarget() = default;

  virtual std::u32string GetText() const = 0;
  // Puts the whole text in place of the old one.
  virtual void SetText(const std::u32string& text) = 0;
  virtual void GetSelection(int& start, int& end) const = 0;
  // Selects [start, end) and scrolls it into view.
  virtual void SetSelection(int start, int end) = 0;
  // Replaces the selection by the text so that the control's own undo takes it back.
  virtual void ReplaceSelection(const std::u32string& text) = 0;
  // Asks the control to mark its misspelt words again once the events waiting now are handled.
  virtual void PostRecheck() = 0;
};
