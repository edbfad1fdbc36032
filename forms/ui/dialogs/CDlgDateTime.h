#pragma once
// The date and time dialog of a date and time entry: a month calendar, a 24-hour time control and the
// entry's message, placed at the bottom-right of the button that opened it and kept inside the
// window; OK combines the chosen date with the chosen time.

#include "afx/WinRecords.h"
#include "core/base/DateTimeText.h"

#include <optional>
#include <string>
#include <wx/calctrl.h>
#include <wx/dialog.h>

class wxCommandEvent;
class wxTimePickerCtrl;

class CDlgDateTime : public wxDialog {
public:
  static constexpr std::uint32_t kDialog = 2441;
  static constexpr int kCalendar = 5053;
  static constexpr int kTime = 5125;
  static constexpr int kMessage = 4248;

  // The anchor is the opening button's rectangle in screen coordinates.
  CDlgDateTime(const RECT& anchor, wxWindow* parent);
  // Loads the layout and shows the initial value and the message; false when the layout is missing.
  bool Create(const std::string& initial, const std::string& message);

  // The chosen date and time once OK succeeded.
  const std::optional<CivilDateTime>& Qry_Result() const { return m_result; }
  // The calendar's date as OK reads it; none when nothing is selected.
  void SetSelectedDate(const std::optional<wxDateTime>& date) { m_selected = date; }
  // What OK does: false (the dialog stays open) without a selected date.
  bool Exec_Confirm();

private:
  void OnOk(wxCommandEvent& event);
  void Exec_Place();

  RECT m_anchor;
  wxCalendarCtrl* m_calendar = nullptr;
  wxTimePickerCtrl* m_time = nullptr;
  std::optional<wxDateTime> m_selected;
  std::optional<CivilDateTime> m_result;
};
