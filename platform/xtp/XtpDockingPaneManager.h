#pragma once
// Docking panes over wxAUI: panes docked to a side of the frame that cannot be closed or floated by the
// user, each pinned open or collapsed to a narrow strip at its edge; the user's pin button switches
// between the two and is reported to the frame. The frame's centre holds the client window.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <wx/aui/framemanager.h>

class wxPanel;

enum class XtpDockSide { Left, Right };

// The user pinned (true) or collapsed (false) a pane.
using XtpPaneAction = std::function<void(int paneId, bool pinned)>;

class XtpDockingPaneManager {
public:
  // The width a collapsed pane keeps at its edge.
  static constexpr int kCollapsedWidth = 24;

  XtpDockingPaneManager();
  ~XtpDockingPaneManager();
  XtpDockingPaneManager(const XtpDockingPaneManager&) = delete;
  XtpDockingPaneManager& operator=(const XtpDockingPaneManager&) = delete;

  // Manages the frame: `client` fills the centre, `top` (when given) stays above everything.
  bool Install(wxWindow* frame, wxWindow* client, wxWindow* top, int theme);
  bool IsInstalled() const { return m_frame != nullptr; }
  int GetTheme() const { return m_theme; }
  // Stops managing the frame; called before its windows go.
  void Uninstall();

  // A bar along the frame's bottom edge, across its whole width below the panes, as high as the bar's
  // window is; hidden until shown. False when the manager has no frame or already has a bottom bar.
  bool AddBottomBar(wxWindow* bar);
  bool HasBottomBar() const { return m_bottomBar != nullptr; }
  void ShowBottomBar(bool show);
  bool IsBottomBarShown() const;

  // A pane of that id docked at the side, `width` pixels wide, holding `content`; false when the id is
  // taken or the manager has no frame.
  bool CreatePane(int paneId, XtpDockSide side, int width, const std::string& title, wxWindow* content);
  bool HasPane(int paneId) const { return m_panes.count(paneId) != 0; }
  std::string GetTitle(int paneId) const;
  int GetWidth(int paneId) const;
  XtpDockSide GetSide(int paneId) const;

  // Shown and pinned open.
  void ShowPane(int paneId);
  // Shown as a strip at its edge, its content hidden.
  void CollapsePane(int paneId);
  void ClosePane(int paneId);
  bool IsClosed(int paneId) const;
  bool IsCollapsed(int paneId) const;
  // The pin button as a user's click: collapses a pinned pane, pins a collapsed one, then reports it.
  void TogglePin(int paneId);
  void SetPaneAction(XtpPaneAction action) { m_action = std::move(action); }

  // Applies the panes' layout to the frame.
  void Update();
  wxAuiManager& Aui() { return m_aui; }

private:
  struct Pane {
    wxPanel* holder = nullptr;
    wxWindow* content = nullptr;
    std::string title;
    int width = 0;
    XtpDockSide side = XtpDockSide::Left;
    bool collapsed = false;
  };
  void Apply(int paneId, Pane& pane, bool shown);
  void OnPaneButton(wxAuiManagerEvent& event);

  wxAuiManager m_aui;
  wxWindow* m_frame = nullptr;
  wxWindow* m_bottomBar = nullptr;
  int m_theme = 0;
  std::map<int, Pane> m_panes;
  XtpPaneAction m_action;
};
