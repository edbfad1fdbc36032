#pragma once
// A text with a selection in memory, as an edit field keeps them: both the spell check dialog's
// target and its sentence box, for the tests and the fuzzing harness. Header only, with no other
// dependency.

#include "spell/ui/SpellCheckTarget.h"
#include "spell/ui/SpellSentenceBox.h"

#include <algorithm>
#include <cstddef>
#include <string>

class SpellCheckMemoryField : public ISpellCheckTarget, public ISpellSentenceBox {
public:
  std::u32string GetText() const override { return text; }
  // The caret goes to the start, as a field given a new text puts it.
  void SetText(const std::u32string& whole) override
  {
    text = whole;
    SetSelection(0, 0);
  }
  void GetSelection(int& start, int& end) const override
  {
    start = selStart;
    end = selEnd;
  }
  // Clamped to the text, as a field clamps it.
  void SetSelection(int start, int end) override
  {
    const int size = static_cast<int>(text.size());
    selStart = std::clamp(start, 0, size);
    selEnd = std::clamp(end, selStart, size);
  }
  void ReplaceSelection(const std::u32string& by) override
  {
    text.replace(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selEnd - selStart), by);
    selStart += static_cast<int>(by.size());
    selEnd = selStart;
    ++replacements;
  }
  void PostRecheck() override { ++rechecks; }

  std::u32string text;
  int selStart = 0;
  int selEnd = 0;
  int replacements = 0;
  int rechecks = 0;
};
