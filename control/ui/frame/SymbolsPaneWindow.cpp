#include "control/ui/frame/SymbolsPaneWindow.h"

#include <wx/sizer.h>

namespace {

// The tools pane: each window shown in it covers its whole client area, as a tool host is made to.
class ToolsPanePanel : public wxPanel {
public:
  explicit ToolsPanePanel(wxWindow* parent) : wxPanel(parent, wxID_ANY)
  {
    Bind(wxEVT_SIZE, &ToolsPanePanel::OnSize, this);
  }

private:
  void OnSize(wxSizeEvent& event)
  {
    const wxRect area(GetClientSize());
    for (wxWindow* child : GetChildren())
      if (child->IsShown() && child->GetRect() != area)
        child->SetSize(area);
    event.Skip();
  }
};

}  // namespace

SymbolsPaneWindow::SymbolsPaneWindow(wxWindow* frame, wxWindow& symbolBar)
    : wxPanel(frame, wxID_ANY), m_tools(new ToolsPanePanel(this))
{
  symbolBar.Reparent(this);
  m_tools->Hide();
  // Only one of the two shows at a time, and it takes the whole pane.
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(&symbolBar, 1, wxEXPAND);
  sizer->Add(m_tools, 1, wxEXPAND);
  SetSizer(sizer);
}

void SymbolsPaneWindow::ShowToolsPane(bool show)
{
  m_tools->Show(show);
  Layout();
}
