/*
 * Turns an initial text into a date and a time in two controls and joins them again into one
 * result on OK. Create has to succeed before anything is confirmed, because it finds the controls
 * that Exec_Confirm reads. The chosen date is followed in a member as the calendar changes, while
 * the time is read from its control only on confirmation.
 */
#include "forms/ui/dialogs/CDlgDateTime.h"

#include "forms/entryrules/ControlPlacement.h"
#include "wx/WxResources.h"

#include <wx/calctrl.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>

CDlgDateTime::CDlgDateTime(const RECT& anchor, wxWindow* parent) : m_anchor(anchor)
{
  SetParent(parent);
}

bool CDlgDateTime::Create(const std::string& initial, const std::string& message)
{
  if (!LoadDialog(*this, GetParent(), kDialog))
    return false;
  m_calendar = dynamic_cast<wxCalendarCtrl*>(FindWindow(kCalendar));
  m_time = dynamic_cast<wxTimePickerCtrl*>(FindWindow(kTime));
  if (m_calendar == nullptr || m_time == nullptr)
    return false;
  if (auto* text = dynamic_cast<wxTextCtrl*>(FindWindow(kMessage)))
    text->ChangeValue(wxString::FromUTF8(message));
  if (const std::optional<CivilDateTime> parsed = ParseDateTimeText(initial)) {
    // wxDateTime counts months from 0 and the parsed text from 1, so May goes in as 4;
    // Exec_Confirm adds the 1 back.
    const wxDateTime value(
        static_cast<wxDateTime::wxDateTime_t>(parsed->day), static_cast<wxDateTime::Month>(parsed->month - 1),
        parsed->year, static_cast<wxDateTime::wxDateTime_t>(parsed->hour),
        static_cast<wxDateTime::wxDateTime_t>(parsed->minute), static_cast<wxDateTime::wxDateTime_t>(parsed->second));
    if (value.IsValid()) {
      m_calendar->SetDate(value);
      m_time->SetValue(value);
    }
  }
  // SetDate sends no selection event, so the starting date is read here. Without this, OK would be
  // refused until the user picked a day.
  m_selected = m_calendar->GetDate().IsValid() ? std::optional<wxDateTime>(m_calendar->GetDate()) : std::nullopt;
  m_calendar->Bind(wxEVT_CALENDAR_SEL_CHANGED, [this](wxCalendarEvent& event) { m_selected = event.GetDate(); });
  Bind(wxEVT_BUTTON, &CDlgDateTime::OnOk, this, wxID_OK);
  Exec_Place();
  return true;
}

void CDlgDateTime::Exec_Place()
{
  wxWindow* parent = GetParent();
  if (parent == nullptr)
    return;
  // All in the parent's client coordinates: the anchor, the dialog's size and the client area.
  const wxPoint topLeft = parent->ScreenToClient(wxPoint(m_anchor.left, m_anchor.top));
  const wxPoint bottomRight = parent->ScreenToClient(wxPoint(m_anchor.right, m_anchor.bottom));
  const wxSize size = GetSize();
  const wxSize client = parent->GetClientSize();
  const POINT origin = control_placement::DateDialogOrigin(RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y},
                                                           SIZE{size.x, size.y}, RECT{0, 0, client.x, client.y});
  // The origin was worked out in client coordinates, but a top-level window is moved in screen
  // coordinates.
  Move(parent->ClientToScreen(wxPoint(origin.x, origin.y)));
}

bool CDlgDateTime::Exec_Confirm()
{
  if (!m_selected || !m_selected->IsValid())
    return false;
  int hour = 0;
  int minute = 0;
  int second = 0;
  m_time->GetTime(&hour, &minute, &second);
  m_result = CivilDateTime{
      m_selected->GetYear(), static_cast<int>(m_selected->GetMonth()) + 1, m_selected->GetDay(), hour, minute, second};
  return true;
}

void CDlgDateTime::OnOk(wxCommandEvent&)
{
  // Without a valid date nothing ends the modal loop, so the dialog stays open.
  if (Exec_Confirm())
    EndModal(wxID_OK);
}
