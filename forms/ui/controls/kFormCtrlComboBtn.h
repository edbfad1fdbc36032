#pragma once
// A combo's drop button beside its edit, showing icon 3000. A click does nothing of its own: the
// combo reacts when its edit loses the focus to the button. As a part of the combo's entry the
// editor frame's idle pass leaves the focus with it.

#include "core/ui/KeyboardEntryWindow.h"

#include <cstdint>
#include <wx/bmpbuttn.h>

class kFormCtrlComboBtn : public wxBitmapButton, public IKeyboardEntryWindow {
public:
  static constexpr std::uint32_t kIcon = 3000;

  // Not yet created; it belongs to the edit with that identifier.
  explicit kFormCtrlComboBtn(int editId) : m_editId(editId) {}

  // Creates the hidden button window; false when it cannot be made.
  bool Create(wxWindow* parent, int id);
  int Qry_EditId() const { return m_editId; }

private:
  int m_editId = 0;
};
