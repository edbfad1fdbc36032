#include "images/ui/tools/kDlgImageToolsBrightness.h"

#include "core/commands/WindowMessages.h"
#include "images/ui/tools/ToolDialogParts.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

kDlgImageToolsBrightness::kDlgImageToolsBrightness(IWindowDrawing& drawing, kDrawWndContext& context)
    : m_tools(drawing, context)
{}

bool kDlgImageToolsBrightness::Create(wxWindow* parent)
{
  if (!LoadPanel(*this, parent, kLayout))
    return false;
  tool_dialog_parts::PaintAsToolPage(*this);
  for (int row = 0; row < ImageBrightnessTools::kRows; ++row) {
    auto* slider = dynamic_cast<wxSlider*>(FindWindow(kFirstSlider + row));
    auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(kFirstSpin + row));
    if (slider == nullptr || spin == nullptr || FindWindow(kFirstValueText + row) == nullptr ||
        FindWindow(kFirstSeparator + row) == nullptr)
      return false;
    // Steps of one by arrow key, five by page, a tick every twenty.
    slider->SetRange(-100, 100);
    slider->SetLineSize(1);
    slider->SetPageSize(5);
    slider->SetTickFreq(20);
    spin->SetRange(-100, 100);
    tool_dialog_parts::FitSpinBar(*spin);
  }
  ShowRows();
  Bind(wxEVT_SCROLL_LINEUP, &kDlgImageToolsBrightness::OnSlider, this);
  Bind(wxEVT_SCROLL_LINEDOWN, &kDlgImageToolsBrightness::OnSlider, this);
  Bind(wxEVT_SCROLL_PAGEUP, &kDlgImageToolsBrightness::OnSlider, this);
  Bind(wxEVT_SCROLL_PAGEDOWN, &kDlgImageToolsBrightness::OnSlider, this);
  Bind(wxEVT_SCROLL_THUMBTRACK, &kDlgImageToolsBrightness::OnSlider, this);
  Bind(wxEVT_SCROLL_THUMBRELEASE, &kDlgImageToolsBrightness::OnSlider, this);
  Bind(wxEVT_SCROLL_TOP, &kDlgImageToolsBrightness::OnSlider, this);
  Bind(wxEVT_SCROLL_BOTTOM, &kDlgImageToolsBrightness::OnSlider, this);
  Bind(wxEVT_SCROLL_CHANGED, &kDlgImageToolsBrightness::OnSlider, this);
  Bind(wxEVT_SPIN_UP, &kDlgImageToolsBrightness::OnSpin, this);
  Bind(wxEVT_SPIN_DOWN, &kDlgImageToolsBrightness::OnSpin, this);
  Bind(wxEVT_SHOW, &kDlgImageToolsBrightness::OnShow, this);
  Bind(wxEVT_SIZE, &kDlgImageToolsBrightness::OnSize, this);
  Bind(EVT_POSTED_MESSAGE, &kDlgImageToolsBrightness::OnMessage, this);
  return true;
}

void kDlgImageToolsBrightness::Ntfy_IdleUpdate()
{
  if (IsShown() && m_tools.Ntfy_Idle())
    ShowRows();
}

void kDlgImageToolsBrightness::OnSlider(wxScrollEvent& event)
{
  const int row = event.GetId() - kFirstSlider;
  if (row < 0 || row >= ImageBrightnessTools::kRows) {
    event.Skip();
    return;
  }
  m_tools.Ntfy_Slider(row, TrackbarCodeOf(event.GetEventType()), event.GetPosition());
  ShowRows();
}

void kDlgImageToolsBrightness::OnSpin(wxSpinEvent& event)
{
  const int row = event.GetId() - kFirstSpin;
  if (row < 0 || row >= ImageBrightnessTools::kRows) {
    event.Skip();
    return;
  }
  // The step is read from the slider and the rows show the result, the spin bar's value with them. No veto:
  // the toolkit would put the old value back after the rows set the new one and report that as a step
  // the other way, stepping back and forth without end.
  m_tools.Ntfy_Spin(row, event.GetEventType() == wxEVT_SPIN_UP ? SpinCode::kLineUp : SpinCode::kLineDown);
  ShowRows();
}

void kDlgImageToolsBrightness::OnShow(wxShowEvent& event)
{
  if (!event.IsShown())
    m_tools.Ntfy_Hidden();
  event.Skip();
}

void kDlgImageToolsBrightness::OnSize(wxSizeEvent& event)
{
  event.Skip();
  const int margin = tool_dialog_parts::Margin(*this);
  const int right = GetClientSize().GetWidth() - margin;
  for (int row = 0; row < ImageBrightnessTools::kRows; ++row) {
    wxWindow* spin = FindWindow(kFirstSpin + row);
    wxWindow* value = FindWindow(kFirstValueText + row);
    wxWindow* slider = FindWindow(kFirstSlider + row);
    wxWindow* separator = FindWindow(kFirstSeparator + row);
    // The spin bar ends at the right margin.
    spin->Move(right - spin->GetSize().GetWidth(), spin->GetPosition().y);
    // The value text ends where the spin bar starts.
    value->Move(spin->GetPosition().x - value->GetSize().GetWidth(), value->GetPosition().y);
    // The slider keeps its left edge and ends a margin before the value text.
    const wxRect track = slider->GetRect();
    slider->SetSize(track.GetX(), track.GetY(), std::max(value->GetPosition().x - margin - track.GetX(), 1),
                    track.GetHeight());
    // The separator keeps its left edge and ends at the right margin.
    const wxRect line = separator->GetRect();
    separator->SetSize(line.GetX(), line.GetY(), std::max(right - line.GetX(), 1), line.GetHeight());
  }
}

void kDlgImageToolsBrightness::OnMessage(MessageEvent& event)
{
  if (event.Message() != Messages::kIdleUpdate) {
    event.Skip();
    return;
  }
  Ntfy_IdleUpdate();
}

void kDlgImageToolsBrightness::ShowRows()
{
  for (int row = 0; row < ImageBrightnessTools::kRows; ++row) {
    const ImageBrightnessTools::Row& shown = m_tools.Qry_Row(row);
    if (auto* slider = dynamic_cast<wxSlider*>(FindWindow(kFirstSlider + row)); slider != nullptr)
      slider->SetValue(shown.slider);
    if (auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(kFirstSpin + row)); spin != nullptr)
      spin->SetValue(shown.spin);
    if (auto* text = dynamic_cast<wxStaticText*>(FindWindow(kFirstValueText + row)); text != nullptr)
      text->SetLabel(wxString::FromUTF8(shown.text));
  }
}
