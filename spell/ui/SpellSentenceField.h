#pragma once
// The spell check dialog's sentence box as a multi-line text field. Its writes reach the field's
// handlers with no change event: the dialog hands its own changes on itself.

#include "spell/ui/SpellSentenceBox.h"

class wxTextCtrl;

class SpellSentenceField : public ISpellSentenceBox {
public:
  explicit SpellSentenceField(wxTextCtrl& field) : m_field(field) {}

  std::u32string GetText() const override;
  void SetText(const std::u32string& text) override;
  void GetSelection(int& start, int& end) const override;
  void SetSelection(int start, int end) override;
  void ReplaceSelection(const std::u32string& text) override;

private:
  wxTextCtrl& m_field;
};
