#include "control/ui/windows/WxCommandButton.h"

#include "control/ui/windows/WxDrawingWindow.h"
#include "wx/WxResources.h"

#include <wx/window.h>

namespace {

constexpr int kInitialSize = 25;

}  // namespace

WxCommandButton::WxCommandButton(wxWindow& parent, const std::string& caption, int controlId)
{
  auto* button = new wxButton;
  // Hidden before it is created, so it never flashes at its first place.
  button->Hide();
  // The toolkit takes window ids below 32767 only, and command buttons count from 38000: the window
  // gets an id of the toolkit's, and its click goes on to the edit window under the control id.
  if (!button->Create(&parent, wxID_ANY, wxString::FromUTF8(caption), wxPoint(0, 0),
                      wxSize(kInitialSize, kInitialSize))) {
    delete button;
    return;
  }
  button->Bind(wxEVT_BUTTON, [controlId](wxCommandEvent& event) {
    event.SetId(controlId);
    event.Skip();
  });
  button->SetFont(parent.GetFont());
  m_button = button;
}

WxCommandButton::~WxCommandButton()
{
  if (wxButton* button = m_button.get())
    button->Destroy();
}

SIZE WxCommandButton::Exec_SetBitmap(UINT bitmapId)
{
  wxButton* button = m_button.get();
  const wxBitmap bitmap = LoadBitmap(bitmapId);
  if (button == nullptr || !bitmap.IsOk())
    return {0, 0};
  button->SetBitmap(bitmap);
  button->SetSize(bitmap.GetSize());
  return {bitmap.GetWidth(), bitmap.GetHeight()};
}

SIZE WxCommandButton::Qry_TextExtent(const std::string& text) const
{
  wxButton* button = m_button.get();
  if (button == nullptr)
    return {0, 0};
  const wxSize extent = button->GetTextExtent(wxString::FromUTF8(text));
  return {extent.x, extent.y};
}

void WxCommandButton::SetToolTip(const std::string& tip)
{
  if (wxButton* button = m_button.get())
    button->SetToolTip(wxString::FromUTF8(tip));
}

RECT WxCommandButton::Qry_Rect() const
{
  wxButton* button = m_button.get();
  if (button == nullptr)
    return RECT{};
  return ToDeviceRect(button->GetRect());
}

void WxCommandButton::SetRect(const RECT& rect)
{
  if (wxButton* button = m_button.get()) {
    button->SetSize(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    button->Refresh();
  }
}

void WxCommandButton::Show(bool show)
{
  if (wxButton* button = m_button.get())
    button->Show(show);
}

bool WxCommandButton::IsShown() const
{
  wxButton* button = m_button.get();
  return button != nullptr && button->IsShown();
}
