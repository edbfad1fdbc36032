#pragma once
// The backstage (file) view: a panel that covers the frame's client area while it is shown, with its
// tabs (a page window each) and commands listed down the left side. Over wx, which has no backstage.

#include <functional>
#include <string>
#include <vector>
#include <wx/event.h>
#include <wx/panel.h>

class wxListBox;
class wxSimplebook;

// Sent to a page window when its tab becomes current (activating) and when another tab takes its
// place. A page that refuses its activation stays hidden behind the tab it would replace.
class XtpBackstagePageEvent : public wxEvent {
public:
  XtpBackstagePageEvent(wxEventType type, bool activating) : wxEvent(0, type), m_activating(activating) {}
  bool IsActivating() const { return m_activating; }
  void Refuse() { m_refused = true; }
  bool IsRefused() const { return m_refused; }
  wxEvent* Clone() const override { return new XtpBackstagePageEvent(*this); }

private:
  bool m_activating;
  bool m_refused = false;
};
wxDECLARE_EVENT(EVT_XTP_BACKSTAGE_PAGE, XtpBackstagePageEvent);

class XtpBackstageView : public wxPanel {
public:
  // The kit's paint theme and double buffering are chosen at creation.
  XtpBackstageView(wxWindow* parent, int theme, bool doubleBuffered);

  // A tab showing the page (reparented into the view) under the caption; its command id is sent to the
  // frame when the tab is picked.
  void AddTab(wxWindow* page, int commandId, const std::string& caption);
  // A command entry below the tabs: picking it sends the command id to the frame.
  void AddCommand(int commandId, const std::string& caption);
  // The entry (tab or command, in the order added) picked when the view opens.
  void SetDefaultItem(int index);

  int GetTheme() const { return m_theme; }
  // The command ids of the entries in order, and their captions.
  const std::vector<int>& GetEntryIds() const { return m_ids; }
  const std::vector<std::string>& GetEntryCaptions() const { return m_captions; }
  int GetDefaultItem() const { return m_default; }
  // The page the selected tab shows; null while a command or nothing is selected.
  wxWindow* GetSelectedPage() const;
  // Selects an entry as a click would: a tab shows its page, a command is sent to the frame.
  void SelectEntry(int index);

  // What closes the view (the ribbon gives its own hiding); without one the view hides itself.
  void SetCloseHandler(std::function<void()> close) { m_close = std::move(close); }
  // Closes the backstage and gives the frame its normal layout back.
  void CloseBackstage();

private:
  void OnSelect();
  // Tells the page it becomes active or inactive; false when it refused.
  static bool NotifyPage(wxWindow* page, bool activating);

  int m_theme;
  wxListBox* m_entries;
  wxSimplebook* m_pages;
  std::vector<int> m_ids;
  std::vector<std::string> m_captions;
  std::vector<int> m_pageIndex;  // the page of each entry; -1 for a command
  int m_default = 0;
  wxWindow* m_activePage = nullptr;
  std::function<void()> m_close;
};
