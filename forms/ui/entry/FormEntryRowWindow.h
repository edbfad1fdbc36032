#pragma once
// The form entry window as its row commands see it: the page it keeps, the world its client area
// shows, and its part of a rebuild. Made for each command or message; it holds nothing of its own.

#include "forms/entry/FormEntryRowCommands.h"
#include "forms/entry/IRowCommandWindow.h"

class kWndFormEntry;

class FormEntryRowWindow : public IRowCommandWindow {
public:
  explicit FormEntryRowWindow(kWndFormEntry& window) : m_window(window) {}

  // The item menus' row commands and the row messages, run at once.
  void Exec_Command(UINT command) { m_commands.Exec_Command(command); }
  void HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) { m_commands.HandleMessage(msg, wParam, lParam); }

  IFormEntryWindow& EntryWindow() override;
  FormEntryItems& Items() override;
  SRect Qry_Page() const override;
  SRect Qry_VisibleWorld() const override;
  void Exec_ReloadPage() override;
  void Exec_FitPage(int mode) override;
  void Exec_UpdateScrollBars() override;
  void Exec_BuildEntryItems() override;
  void Exec_ShowBusy(bool busy) override;

private:
  kWndFormEntry& m_window;
  FormEntryRowCommands m_commands{*this};
};
