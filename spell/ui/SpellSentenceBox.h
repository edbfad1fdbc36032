#pragma once
// The spell check dialog's sentence box: the sentence on show, which the user may edit. Positions count
// characters (code points). None of these reports a change: the dialog decides which of its own writes
// count as one.

#include <string>

class ISpellSentenceBox {
public:
  virtual ~ISpellSentenceBox() = default;

  virtual std::u32string GetText() const = 0;
  virtual void SetText(const std::u32string& text) = 0;
  virtual void GetSelection(int& start, int& end) const = 0;
  // Selects [start, end) and scrolls it into view.
  virtual void SetSelection(int start, int end) = 0;
  virtual void ReplaceSelection(const std::u32string& text) = 0;
};
