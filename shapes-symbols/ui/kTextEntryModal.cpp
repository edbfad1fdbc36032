/*
 * Runs the modal edit box as a small state machine: ShowModal sets kOpening, the queued
 * Exec_Capture moves on to kCapturing, Exec_End to kEnded, and the return of the modal loop to
 * kClosed. The key, button and mouse handlers end the box through Exec_End. Because calls queued
 * with CallAfter can run late, Exec_Capture looks at the state before it touches the mouse.
 */
#include "shapes-symbols/ui/kTextEntryModal.h"

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/ui/CSpellEditCtrl.h"
#include "wx/WxResources.h"

#include <wx/button.h>
#include <wx/event.h>

kTextEntryModal::kTextEntryModal(const POINT& screenPoint, const std::string& text, wxWindow* parent, int maxLength)
    : m_point(screenPoint)
{
  // A failed load returns with m_edit still null, which is what IsOk and ShowModal test.
  if (!LoadDialog(*this, parent, kLayout))
    return;
  m_edit = dynamic_cast<CSpellEditCtrl*>(FindWindow(kEdit));
  if (m_edit == nullptr)
    return;
  const kGlobals* globals = GetCurrentGlobals();
  if (globals != nullptr && globals->IsLayoutRTL())
    SetLayoutDirection(wxLayout_RightToLeft);
  // ChangeValue, unlike SetValue, sends no text-changed event for the initial text.
  m_edit->ChangeValue(wxString::FromUTF8(text));
  if (maxLength > 0)
    m_edit->SetMaxLength(static_cast<unsigned long>(maxLength));
  // The box's middle on the point: half its client size to each side.
  const wxSize client = GetClientSize();
  // For the point (300, 200) and a client area of 200 x 40 the corner goes to (200, 180).
  SetPosition(wxPoint(screenPoint.x - client.x / 2, screenPoint.y - client.y / 2));

  // With the mouse captured, presses outside the box arrive here too, in coordinates relative to
  // its client area, so they can be negative.
  Bind(wxEVT_LEFT_DOWN, &kTextEntryModal::OnLeftDown, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &kTextEntryModal::OnCaptureLost, this);
  Bind(wxEVT_CHAR_HOOK, &kTextEntryModal::OnCharHook, this);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Exec_End(wxID_OK); }, wxID_OK);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Exec_End(wxID_CANCEL); }, wxID_CANCEL);
}

kTextEntryModal::~kTextEntryModal()
{
  // A wx window must not be destroyed while it still holds the mouse.
  if (HasCapture())
    ReleaseMouse();
}

int kTextEntryModal::ShowModal()
{
  if (m_edit == nullptr)
    return wxID_CANCEL;
  m_state = EntryState::kOpening;
  m_edit->SetFocus();
  m_edit->SetInsertionPointEnd();
  // The mouse is taken once the modal loop runs, when the box is on the screen.
  CallAfter([this] { Exec_Capture(); });
  const int code = wxDialog::ShowModal();
  // From here on a capture call still in the queue does nothing.
  m_state = EntryState::kClosed;
  return code;
}

void kTextEntryModal::Exec_Capture()
{
  switch (m_state) {
  case EntryState::kOpening:
  case EntryState::kCapturing:
    // wx does not allow a window that already has the mouse to capture it again.
    if (!HasCapture())
      CaptureMouse();
    m_state = EntryState::kCapturing;
    return;
  case EntryState::kClosed:
  case EntryState::kEnded:
    return;
  }
}

void kTextEntryModal::Exec_End(int code)
{
  switch (m_state) {
  case EntryState::kClosed:
  case EntryState::kEnded:
    return;
  case EntryState::kOpening:
  case EntryState::kCapturing:
    // On Cancel m_text keeps its former value, which is empty on a first run.
    if (code == wxID_OK)
      m_text = m_edit->GetValue().utf8_string();
    if (HasCapture())
      ReleaseMouse();
    // Set before the loop is told to end, so a second ending event falls into the kEnded case and
    // cannot call EndModal twice.
    m_state = EntryState::kEnded;
    EndModal(code);
    return;
  }
}

void kTextEntryModal::OnLeftDown(wxMouseEvent& event)
{
  switch (m_state) {
  case EntryState::kCapturing:
    // A press inside the box is ignored; one anywhere else takes the text.
    if (!GetClientRect().Contains(event.GetPosition()))
      Exec_End(wxID_OK);
    return;
  case EntryState::kClosed:
  case EntryState::kOpening:
  case EntryState::kEnded:
    event.Skip();
    return;
  }
}

void kTextEntryModal::OnCaptureLost(wxMouseCaptureLostEvent&)
{
  switch (m_state) {
  case EntryState::kCapturing:
    // Taking the mouse back inside the handler would be undone by whoever took it: after it.
    CallAfter([this] { Exec_Capture(); });
    return;
  case EntryState::kClosed:
  case EntryState::kOpening:
  case EntryState::kEnded:
    return;
  }
}

void kTextEntryModal::OnCharHook(wxKeyEvent& event)
{
  switch (event.GetKeyCode()) {
  case WXK_RETURN:
  case WXK_NUMPAD_ENTER:
    Exec_End(wxID_OK);
    return;
  case WXK_ESCAPE:
    Exec_End(wxID_CANCEL);
    return;
  default:
    // Other keys must be skipped, or the edit would never receive them as typing.
    event.Skip();
    return;
  }
}
