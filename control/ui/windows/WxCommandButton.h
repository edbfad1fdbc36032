#pragma once
// A command button over a shape as a toolkit push button, a child of the edit window. The toolkit may
// destroy the window with its parent first: the button then answers that it is no window and the
// record's delete leaves it alone.

#include "control/windows/ICommandButton.h"

#include <string>
#include <wx/button.h>
#include <wx/weakref.h>

class wxWindow;

class WxCommandButton : public ICommandButton {
public:
  // Hidden, at (0, 0, 25, 25) in the parent's font; IsWindow() is false when the toolkit refused it.
  WxCommandButton(wxWindow& parent, const std::string& caption, int controlId);
  ~WxCommandButton() override;

  SIZE Exec_SetBitmap(UINT bitmapId) override;
  SIZE Qry_TextExtent(const std::string& text) const override;
  void SetToolTip(const std::string& tip) override;
  RECT Qry_Rect() const override;
  void SetRect(const RECT& rect) override;
  void Show(bool show) override;
  bool IsShown() const override;
  bool IsWindow() const override { return m_button.get() != nullptr; }

  wxButton* Qry_Button() const { return m_button.get(); }

private:
  wxWeakRef<wxButton> m_button;
};
