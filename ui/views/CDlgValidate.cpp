/*
 * Puts the decisions of a ValidationStrip on screen. The buttons, the Next menu command and the
 * posted idle message each call into the strip, and ShowState then copies its message and Next
 * state to the controls. Create has to succeed before any of these run, because ShowState and
 * OnSize use the controls without a null check; it binds the handlers last, once the controls
 * exist.
 */
#include "ui/views/CDlgValidate.h"

#include "core/commands/EditorFrameCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/ui/CColorStatic.h"
#include "core/ui/ModuleUiFont.h"
#include "ui/controls/OwnerDrawnButton.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <wx/dc.h>

CDlgValidate::CDlgValidate(IValidationStripView& view) : m_strip(view) {}

bool CDlgValidate::Create(wxWindow* parent)
{
  // The white fill is the strip's own erase.
  SetBackgroundStyle(wxBG_STYLE_ERASE);
  if (!LoadPanel(*this, parent, kLayout))
    return false;
  // The starting size from which OnSize measures the first change.
  m_lastClient = GetClientSize();
  auto* message = new CColorStatic;
  if (!message->SubclassDlgItem(kMessageId, this)) {
    // A static that could not take over the layout's control is freed here. m_message is set only
    // after success, so it never names a deleted object.
    delete message;
    return false;
  }
  m_message = message;
  m_message->SetTextColor(ValidationStrip::kProblemColour);
  m_message->SetBackColor(ValidationStrip::kBackground);
  m_message->SetFormat(ValidationStrip::kTextFormat);
  m_validate = MakeButton(kValidateButtonId);
  m_next = MakeButton(kNextButtonId);
  if (m_validate == nullptr || m_next == nullptr)
    return false;
  // Next stays disabled until ShowState finds that the strip allows it.
  m_next->Enable(false);
  const wxFont font = ModuleUiFont();
  for (wxWindow* control :
       {static_cast<wxWindow*>(m_validate), static_cast<wxWindow*>(m_next), static_cast<wxWindow*>(m_message)})
  {
    control->SetFont(font);
    control->Refresh();
  }
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnValidate(); }, kValidateButtonId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnNext(); }, kNextButtonId);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnNext(); }, Commands::kNextValidation);
  // Enter's and Escape's buttons close nothing here.
  Bind(
      wxEVT_BUTTON, [](wxCommandEvent&) {}, wxID_OK);
  Bind(
      wxEVT_BUTTON, [](wxCommandEvent&) {}, wxID_CANCEL);
  Bind(wxEVT_CHAR_HOOK, &CDlgValidate::OnCharHook, this);
  Bind(wxEVT_SIZE, &CDlgValidate::OnSize, this);
  Bind(wxEVT_ERASE_BACKGROUND, &CDlgValidate::OnEraseBackground, this);
  Bind(EVT_POSTED_MESSAGE, &CDlgValidate::OnMessage, this);
  return true;
}

OwnerDrawnButton* CDlgValidate::MakeButton(int id)
{
  wxWindow* placeholder = FindWindow(id);
  if (placeholder == nullptr)
    return nullptr;
  const wxRect rect = placeholder->GetRect();
  const wxString caption = placeholder->GetLabel();
  // Gives up the id first, so that the new button is the only child that FindWindow and the button
  // events know by it.
  placeholder->SetId(wxID_ANY);
  auto* button = new OwnerDrawnButton(this, id, caption, rect.GetPosition(), rect.GetSize());
  // The flat white look of the strip.
  button->SetLook(OwnerDrawnButton::Look::kPlain);
  button->SetBackgroundColour(*wxWHITE);
  // The placeholder must still exist here: it marks the place in the tab order that the new button
  // inherits.
  button->MoveAfterInTabOrder(placeholder);
  placeholder->Destroy();
  return button;
}

void CDlgValidate::OnValidate()
{
  m_strip.Validate();
  ShowState();
}

void CDlgValidate::OnNext()
{
  m_strip.Next();
  ShowState();
}

void CDlgValidate::OnIdleUpdate()
{
  m_strip.IdleUpdate();
  ShowState();
}

void CDlgValidate::ShowState()
{
  const ValidationStrip::Message& message = m_strip.GetMessage();
  // Repainted only on a change, so that idle passes cost nothing.
  if (message.text != m_message->GetText() || message.colour != m_message->GetTextColor() ||
      message.format != m_message->GetFormat())
  {
    m_message->SetText(message.text);
    m_message->SetTextColor(message.colour);
    m_message->SetFormat(message.format);
    m_message->Refresh();
  }
  if (m_next->IsEnabled() != m_strip.IsNextEnabled())
    m_next->Enable(m_strip.IsNextEnabled());
}

void CDlgValidate::OnSize(wxSizeEvent& event)
{
  event.Skip();
  const wxSize client = GetClientSize();
  // The message follows the change of the client size: its left and top stay (never below 0), its
  // right and bottom move by the change (never before its left and top).
  const wxRect rect = m_message->GetRect();
  const int left = std::max(0, rect.GetLeft());
  const int top = std::max(0, rect.GetTop());
  // GetRight() is inclusive, so 1 is added to get the edge. With a right of 389 and a client width
  // going from 400 to 350, the edge moves from 390 to 340; with a left of 100 the width becomes
  // 240. A much narrower client gives width 0, never a negative one.
  const int right = std::max(left, rect.GetRight() + 1 + client.x - m_lastClient.x);
  const int bottom = std::max(top, rect.GetBottom() + 1 + client.y - m_lastClient.y);
  m_message->SetSize(left, top, right - left, bottom - top);
  m_message->Refresh();
  // Without this the next size event would apply the same change again.
  m_lastClient = client;
}

void CDlgValidate::OnEraseBackground(wxEraseEvent& event)
{
  wxDC* dc = event.GetDC();
  if (dc == nullptr)
    return;
  dc->SetBrush(*wxWHITE_BRUSH);
  // With no pen the rectangle has no outline, and the white reaches the panel's edges.
  dc->SetPen(*wxTRANSPARENT_PEN);
  dc->DrawRectangle(wxRect(GetClientSize()));
}

void CDlgValidate::OnMessage(MessageEvent& event)
{
  if (event.Message() == Messages::kIdleUpdate)
    OnIdleUpdate();
  else
    event.Skip();
}

// A char hook event that is not skipped ends the key's handling, so Enter and Escape press no
// button and never reach the parent's dialog handling.
void CDlgValidate::OnCharHook(wxKeyEvent& event)
{
  const int key = event.GetKeyCode();
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE)
    return;
  event.Skip();
}
