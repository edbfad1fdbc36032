#pragma once
// The backstage (file) view: a white panel that covers the frame's client area while it is shown, with
// a column of flat buttons down its left side (a back button, then its tabs and its commands) and the
// chosen tab's page beside it. Over wx, which has no backstage.
//
// A tab shows its page; a command is sent to the frame as a menu command. Each entry is enabled as the
// frame's command update of its number says. The back button and the Escape key close the view. The
// column takes the keyboard focus when the view opens and when it is clicked: Up and Down then move
// from tab to tab. The pages learn when they become active or inactive through XtpBackstagePageEvent.

#include <functional>
#include <string>
#include <vector>
#include <wx/event.h>
#include <wx/panel.h>

class wxSimplebook;

// Sent to a page window when its tab becomes current (activating) and when it stops being current
// (another tab took its place or the view closed). A page that refuses its activation is not shown.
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
  // The column's geometry: its width, the back button's and each entry's height.
  static constexpr int kColumnWidth = 132;
  static constexpr int kBackButtonHeight = 56;
  static constexpr int kEntryHeight = 38;
  // What a point of the column is over.
  static constexpr int kNoEntry = -1;
  static constexpr int kBackButton = -2;

  // The kit's paint theme and double buffering are chosen at creation.
  XtpBackstageView(wxWindow* parent, int theme, bool doubleBuffered);

  // A tab showing the page (reparented into the view) under the caption.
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
  // The page the selected tab shows; null while no tab is selected.
  wxWindow* GetSelectedPage() const;
  // The selected tab's entry; kNoEntry when none.
  int GetSelectedEntry() const { return m_selected; }
  // Picks an entry as a click would: an enabled tab shows its page, an enabled command is sent to the
  // frame.
  void SelectEntry(int index);
  // Shows the default entry's tab, or the first enabled tab when the default is disabled.
  void SelectDefaultEntry();

  // Asks the frame for each entry's enabled state (its command update).
  void UpdateEntryStates();
  bool IsEntryEnabled(int index) const;
  // The entry, the back button or nothing under a point of the view.
  int EntryAt(const wxPoint& point) const;
  wxRect EntryRect(int index) const;
  // The entry under the mouse; kNoEntry when none.
  int GetHotEntry() const { return m_hot; }

  // What closes the view (the ribbon gives its own hiding); without one the view hides itself.
  void SetCloseHandler(std::function<void()> close) { m_close = std::move(close); }
  // Closes the backstage and gives the frame its normal layout back.
  void CloseBackstage();

  // The column's mouse handling, reachable by tests without a pointer device.
  void OnColumnMouse(wxMouseEvent& event);
  // The column's keys: Up and Down show the nearest enabled tab above or below the selected one.
  void OnColumnKey(wxKeyEvent& event);
  // The column, which has the keyboard focus while the user moves through the entries.
  wxWindow* GetColumn() const { return m_column; }

private:
  struct Entry {
    int id;
    std::string caption;
    int page;  // the book's page; -1 for a command
    bool enabled;
  };

  void ActivateTab(int index);
  // The nearest enabled tab from the selected entry in the direction (+1 down, -1 up); kNoEntry when
  // there is none.
  int NextTab(int step) const;
  void PaintColumn(wxDC& dc) const;
  // Tells the page it becomes active or inactive; false when it refused.
  static bool NotifyPage(wxWindow* page, bool activating);

  int m_theme;
  wxWindow* m_column;
  wxSimplebook* m_pages;
  std::vector<Entry> m_entries;
  std::vector<int> m_ids;
  std::vector<std::string> m_captions;
  int m_default = 0;
  int m_selected = kNoEntry;
  int m_hot = kNoEntry;
  int m_pressed = kNoEntry;
  wxWindow* m_activePage = nullptr;
  std::function<void()> m_close;
};
