#pragma once
// The spell-checking edit control as the text the spell check dialog checks.

#include "spell/ui/SpellCheckTarget.h"

class CSpellEditCtrl;

class SpellEditCheckTarget : public ISpellCheckTarget {
public:
  explicit SpellEditCheckTarget(CSpellEditCtrl& edit) : m_edit(edit) {}

  std::u32string GetText() const override;
  void SetText(const std::u32string& text) override;
  void GetSelection(int& start, int& end) const override;
  void SetSelection(int start, int end) override;
  // Through the control's own one step of undo.
  void ReplaceSelection(const std::u32string& text) override;
  void PostRecheck() override;

private:
  CSpellEditCtrl& m_edit;
};
