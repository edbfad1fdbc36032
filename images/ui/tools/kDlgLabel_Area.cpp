#include "images/ui/tools/kDlgLabel_Area.h"

#include "core/commands/WindowMessages.h"
#include "images/ui/tools/LabelNumberTools.h"
#include "images/ui/tools/ToolDialogParts.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <string>
#include <wx/settings.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

kDlgLabel_Area::kDlgLabel_Area(IWindowDrawing& drawing) : m_drawing(drawing) {}

bool kDlgLabel_Area::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kLayout))
    return false;
  m_text = dynamic_cast<wxStaticText*>(FindWindow(kValueText));
  auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(kSpin));
  if (m_text == nullptr || spin == nullptr)
    return false;
  m_textWidth = m_text->GetSize().GetWidth();
  spin->SetRange(0, 100);
  // The bar keeps no value of its own; it rests mid-range so that neither button ever sits at a limit,
  // where the toolkit would disable it and send no step.
  spin->SetValue(50);
  tool_dialog_parts::FitSpinBar(*spin);
  ShowNumber();
  Bind(wxEVT_SPIN_UP, &kDlgLabel_Area::OnSpin, this);
  Bind(wxEVT_SPIN_DOWN, &kDlgLabel_Area::OnSpin, this);
  Bind(wxEVT_SIZE, &kDlgLabel_Area::OnSize, this);
  Bind(EVT_POSTED_MESSAGE, &kDlgLabel_Area::OnMessage, this);
  return true;
}

void kDlgLabel_Area::Ntfy_IdleUpdate()
{
  if (IsShown())
    ShowNumber();
}

void kDlgLabel_Area::OnSpin(wxSpinEvent& event)
{
  if (event.GetId() != kSpin) {
    event.Skip();
    return;
  }
  // The spin bar keeps no value of its own: the step is taken from the drawing's number.
  event.Veto();
  label_number_tools::Exec_Step(m_drawing,
                                event.GetEventType() == wxEVT_SPIN_UP ? SpinCode::kLineUp : SpinCode::kLineDown);
  ShowNumber();
}

void kDlgLabel_Area::OnMessage(MessageEvent& event)
{
  if (event.Message() != Messages::kIdleUpdate) {
    event.Skip();
    return;
  }
  Ntfy_IdleUpdate();
}

void kDlgLabel_Area::OnSize(wxSizeEvent& event)
{
  event.Skip();
  wxWindow* spin = FindWindow(kSpin);
  if (spin == nullptr || m_text == nullptr)
    return;
  // The spin bar stays at the right edge, a third of a scroll bar's width in, the number directly
  // to its left.
  const int inset = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) / 3;
  const wxRect bar = spin->GetRect();
  const int barX = GetClientSize().GetWidth() - inset - bar.GetWidth();
  spin->Move(barX, bar.GetY());
  // The number's box keeps the layout's width but starts no further left than the caption's text ends: the
  // bar wide enough for both of its buttons leaves it less room than the layout gave.
  int left = barX - m_textWidth;
  if (wxWindow* caption = FindWindow(tool_dialog_parts::kCaption); caption != nullptr)
    left = std::max(left, caption->GetPosition().x + caption->GetBestSize().GetWidth());
  const wxRect text = m_text->GetRect();
  m_text->SetSize(left, text.GetY(), std::max(barX - left, 1), text.GetHeight());
}

void kDlgLabel_Area::ShowNumber()
{
  const wxString shown = wxString::FromUTF8(label_number_tools::Text(m_drawing));
  if (m_text->GetLabel() != shown)
    m_text->SetLabel(shown);
}
