#pragma once
// The pinned or collapsed state of the editor frame's docking panes, kept in the profile from one
// editing to the next: [DockingPanes] "<pane id>" = 1 (pinned open) or 0 (collapsed to the edge).

#include <map>

class DockingPaneStates {
public:
  // The navigation and symbols panes.
  static constexpr int kNavigationPaneId = 59408;
  static constexpr int kSymbolsPaneId = 59409;

  // Adds or replaces a pane's entry.
  void Set(int paneId, int state) { m_states[paneId] = state; }
  // 1 for a pane without an entry.
  int Get(int paneId) const;
  // Each entry takes its profile value (default 1).
  void Load();
  // Writes each entry; a failed write is logged and the rest are still written.
  void Save() const;

  static int Read(int paneId);
  // False (logged) when the profile cannot be written.
  static bool Write(int paneId, int state);

private:
  std::map<int, int> m_states;
};
