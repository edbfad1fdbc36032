#pragma once
// The form entry window's side of its command buttons: the messages a button's press posts (1784 to
// 1798, 1807), the calendar's pick, the custom image commands (36250 to 36259), the GPS reading
// (1787, 1808), the buttons' re-check (1806) and the test values (1835). What the actions do to the
// form is in ButtonActions; this part shows the calendar, the dialogs and the menu.

#include "afx/WinTypes.h"
#include "forms/buttons/ButtonActions.h"
#include "forms/buttons/GpsReading.h"

class kWndFormEntry;
class wxCalendarEvent;

class FormEntryButtons {
public:
  explicit FormEntryButtons(kWndFormEntry& window);
  ~FormEntryButtons();
  FormEntryButtons(const FormEntryButtons&) = delete;
  FormEntryButtons& operator=(const FormEntryButtons&) = delete;

  // True when the message was a button's and is handled.
  bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // True for the custom image commands.
  bool HandleCommand(int id);

private:
  void OnCalendarPicked(wxCalendarEvent& event);
  void ShowCalendar(int index, LPARAM corner);
  void RunDateDialog(int index);
  void StartGpsReading(int index);
  void TakeGpsResult(LPARAM block);
  void ShowImageMenu(int index);
  void BrowseForImage();

  kWndFormEntry& m_window;
  ButtonActions m_actions;
  GpsReader m_gps;
};
