#include "core/ui/SearchEditEdit.h"

#include "core/ui/SearchEditColours.h"

#include <algorithm>
#include <utility>
#include <wx/control.h>
#include <wx/dcbuffer.h>

namespace Ribbon {
namespace {

// The window laid over the edit that shows its cue; a click hands the focus to the edit.
class SearchEditCue : public wxWindow {
public:
  SearchEditCue(wxWindow* parent, SearchEditEdit& edit)
      : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxCLIP_SIBLINGS), m_edit(edit)
  {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxAutoBufferedPaintDC dc(this);
      m_edit.RenderCue(dc, GetClientSize());
    });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { m_edit.SetFocus(); });
  }
  bool AcceptsFocus() const override { return false; }

private:
  SearchEditEdit& m_edit;
};

}  // namespace

SearchEditEdit::SearchEditEdit(wxWindow* parent, wxWindowID id)
    : wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize,
                 wxTE_PROCESS_ENTER | wxBORDER_NONE | wxCLIP_SIBLINGS | wxTAB_TRAVERSAL)
{
  m_cueWindow = new SearchEditCue(parent, *this);
  Bind(wxEVT_SET_FOCUS, &SearchEditEdit::OnFocus, this);
  Bind(wxEVT_KILL_FOCUS, &SearchEditEdit::OnFocus, this);
  Bind(wxEVT_TEXT, &SearchEditEdit::OnText, this);
  Bind(wxEVT_SIZE, &SearchEditEdit::OnPlaced, this);
  Bind(wxEVT_MOVE, &SearchEditEdit::OnPlaced, this);
  SyncCue();
}

SearchEditEdit::~SearchEditEdit()
{
  // The cue window is the parent's child; it must not outlive the edit it paints.
  if (m_cueWindow)
    m_cueWindow->Destroy();
}

void SearchEditEdit::SetCueText(std::string text)
{
  m_cue = std::move(text);
  if (m_cueWindow)
    m_cueWindow->Refresh();
}

void SearchEditEdit::RenderCue(wxDC& dc, const wxSize& size) const
{
  // 1. White over the whole edit.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
  // 2. The cue a quarter of the height in, as wide as the rest allows, its line vertically centred.
  dc.SetFont(GetFont());
  dc.SetTextForeground(search_edit::kCueColour);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const int inset = size.GetHeight() / 4;
  const wxString text = wxControl::Ellipsize(wxString::FromUTF8(m_cue), dc, wxELLIPSIZE_END,
                                             std::max(0, size.GetWidth() - inset), wxELLIPSIZE_FLAGS_NONE);
  const wxSize extent = dc.GetTextExtent(text.empty() ? wxString("M") : text);
  dc.DrawText(text, inset, (size.GetHeight() - extent.GetHeight()) / 2);
}

void SearchEditEdit::OnFocus(wxFocusEvent& event)
{
  m_focused = event.GetEventType() == wxEVT_SET_FOCUS;
  SyncCue();
  event.Skip();
}

void SearchEditEdit::OnText(wxCommandEvent& event)
{
  SyncCue();
  event.Skip();
}

void SearchEditEdit::OnPlaced(wxEvent& event)
{
  SyncCue();
  event.Skip();
}

void SearchEditEdit::SyncCue()
{
  if (!m_cueWindow)
    return;
  const bool show = ShowsCue() && IsShown();
  if (show) {
    m_cueWindow->SetSize(GetRect());
    m_cueWindow->Raise();
    m_cueWindow->Refresh();
  }
  m_cueWindow->Show(show);
}

}  // namespace Ribbon
