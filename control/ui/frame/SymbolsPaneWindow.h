#pragma once
// The window of the frame's symbols pane. It holds the symbol bar, which shows while the diagram
// editor does, and in the bar's place the tools pane, which shows while the attachments view does: that
// view keeps the tools of the attachment it shows there (a photograph's image tools), so that they sit
// beside the attachment as the symbols sit beside a drawing. Whatever is shown in the tools pane fills
// it as the pane's size changes.

#include <wx/panel.h>

class SymbolsPaneWindow : public wxPanel {
public:
  // Takes the bar in above the tools pane, which starts hidden.
  SymbolsPaneWindow(wxWindow* frame, wxWindow& symbolBar);

  wxWindow* ToolsPane() const { return m_tools; }
  // The tools pane shown in the bar's place, or hidden; the window lays itself out again.
  void ShowToolsPane(bool show);

private:
  wxPanel* m_tools = nullptr;
};
