#include "images/ui/tools/kDlgImageToolsAnnotation.h"

#include "core/commands/WindowMessages.h"
#include "images/ui/tools/ToolDialogParts.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <wx/tglbtn.h>

namespace {

// The tool icons are this square size when none of them loads.
constexpr int kToolIconSize = 16;

}  // namespace

kDlgImageToolsAnnotation::kDlgImageToolsAnnotation(IWindowDrawing& drawing, TargetId owner) : m_tools(drawing, owner) {}

bool kDlgImageToolsAnnotation::Create(wxWindow* parent)
{
  if (!LoadPanel(*this, parent, kLayout))
    return false;
  tool_dialog_parts::PaintAsToolPage(*this);
  m_separator = FindWindow(kSeparator);
  if (m_separator == nullptr)
    return false;
  m_margin = tool_dialog_parts::Margin(*this);
  // Each button is as high as the larger of 8 dialog units and the icon with a margin.
  const wxIcon first = LoadIcon(ImageAnnotationTools::Tools().front().icon);
  const int iconSize = first.IsOk() ? first.GetHeight() : kToolIconSize;
  const int height = std::max(ConvertDialogToPixels(wxSize(0, 8)).GetHeight(), iconSize + m_margin);
  // The first two margins below the separator, the others directly below each other.
  int y = m_separator->GetRect().GetBottom() + 1 + 2 * m_margin;
  for (const AnnotationTool& tool : ImageAnnotationTools::Tools()) {
    m_buttons[tool.command] = tool_dialog_parts::MakeToolButton(
        *this, wxID_ANY, tool.icon, wxString::FromUTF8(ImageAnnotationTools::ButtonText(tool)), m_margin, y,
        AcrossWidth(), height);
    y += height;
  }
  LayOutAcross();
  Bind(wxEVT_TOGGLEBUTTON, &kDlgImageToolsAnnotation::OnButton, this);
  Bind(EVT_POSTED_MESSAGE, &kDlgImageToolsAnnotation::OnMessage, this);
  Bind(wxEVT_SIZE, &kDlgImageToolsAnnotation::OnSize, this);
  return true;
}

int kDlgImageToolsAnnotation::AcrossWidth() const
{
  return std::max(GetClientSize().GetWidth() - 2 * m_margin, 1);
}

void kDlgImageToolsAnnotation::LayOutAcross()
{
  // The layout's width is for a font narrower than this toolkit's: the pane, not the layout, sets it.
  const int width = AcrossWidth();
  const wxRect line = m_separator->GetRect();
  m_separator->SetSize(line.GetX(), line.GetY(), width, line.GetHeight());
  for (const AnnotationTool& tool : ImageAnnotationTools::Tools())
    tool_dialog_parts::FitToolButton(*m_buttons.at(tool.command),
                                     wxString::FromUTF8(ImageAnnotationTools::ButtonText(tool)), width);
}

void kDlgImageToolsAnnotation::Ntfy_IdleUpdate()
{
  if (!IsShown())
    return;
  m_tools.Ntfy_Idle();
  ShowChecked();
}

wxToggleButton* kDlgImageToolsAnnotation::Button(UINT command) const
{
  const auto found = m_buttons.find(command);
  return found == m_buttons.end() ? nullptr : found->second;
}

void kDlgImageToolsAnnotation::OnButton(wxCommandEvent& event)
{
  // Command numbers lie above the toolkit's window ids, so the button is found by its window.
  const auto clicked = std::find_if(m_buttons.begin(), m_buttons.end(),
                                    [&event](const auto& entry) { return entry.second == event.GetEventObject(); });
  if (clicked == m_buttons.end() || !m_tools.Ntfy_Clicked(clicked->first)) {
    event.Skip();
    return;
  }
  ShowChecked();
}

void kDlgImageToolsAnnotation::OnSize(wxSizeEvent& event)
{
  event.Skip();
  LayOutAcross();
}

void kDlgImageToolsAnnotation::OnMessage(MessageEvent& event)
{
  if (event.Message() != Messages::kIdleUpdate) {
    event.Skip();
    return;
  }
  Ntfy_IdleUpdate();
}

void kDlgImageToolsAnnotation::ShowChecked()
{
  const std::set<UINT>& checked = m_tools.Qry_Checked();
  for (const auto& [command, button] : m_buttons)
    button->SetValue(checked.count(command) != 0);
}
