#include "core/ui/SearchEdit.h"

#include "core/base/Log.h"
#include "core/ui/SearchEditButton.h"
#include "core/ui/SearchEditColours.h"
#include "core/ui/SearchEditEdit.h"

#include <algorithm>
#include <cerrno>
#include <wx/dcbuffer.h>

namespace Ribbon {

SearchEdit::SearchEdit() : m_timer(MakeToolkitSearchTimer([this] { OnTimer(); })) {}

SearchEdit::~SearchEdit()
{
  // No search runs from a countdown that outlives its box.
  m_timer->Stop();
}

bool SearchEdit::Create(wxWindow* parent, const wxRect& rect)
{
  if (!wxPanel::Create(parent, kId, rect.GetPosition(), rect.GetSize(),
                       wxCLIP_SIBLINGS | wxTAB_TRAVERSAL | wxBORDER_NONE, wxString()))
    return false;
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(*wxWHITE);
  m_edit = new SearchEditEdit(this, kEditId);
  if (!m_edit->GetHandle()) {
    QLOG(kLogError) << "Failed to create edit control! Error: " << errno;
    return false;
  }
  m_button = new SearchEditButton(this, kButtonId);
  if (!m_button->GetHandle()) {
    QLOG(kLogError) << "Failed to create button control! Error: " << errno;
    return false;
  }
  m_button->SetHasText(SearchEditButton::kSearch);
  Bind(wxEVT_SIZE, &SearchEdit::OnSize, this);
  Bind(wxEVT_PAINT, &SearchEdit::OnPaint, this);
  m_edit->Bind(wxEVT_TEXT, &SearchEdit::OnEnChange, this);
  m_edit->Bind(wxEVT_TEXT_ENTER, &SearchEdit::OnEnter, this);
  m_button->Bind(wxEVT_BUTTON, &SearchEdit::OnButton, this);
  wxSizeEvent size(GetSize(), GetId());
  OnSize(size);
  return true;
}

void SearchEdit::SetCueText(const std::string& text)
{
  if (m_edit != nullptr)
    m_edit->SetCueText(text);
}

void SearchEdit::SetEditFont(const wxFont& font)
{
  if (m_edit == nullptr)
    return;
  m_edit->SetFont(font);
  m_edit->Refresh();
}

void SearchEdit::SetTimer(const SearchEditTimerMaker& maker)
{
  m_timer->Stop();
  m_timer = maker([this] { OnTimer(); });
}

std::string SearchEdit::GetText() const
{
  return m_edit != nullptr ? m_edit->GetValue().utf8_string() : std::string();
}

void SearchEdit::RenderFrame(wxDC& dc, const wxSize& size)
{
  // Filled, not stroked: a stroked line of one pixel may be smoothed over two.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(search_edit::kFrameColour));
  dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(1, 1, size.GetWidth() - 2, size.GetHeight() - 2);
}

void SearchEdit::OnSize(wxSizeEvent& event)
{
  event.Skip();
  if (m_edit == nullptr || m_button == nullptr)
    return;
  // 1. The inner rectangle: one pixel in from each side, inside the frame.
  wxRect inner(GetClientSize());
  inner.Deflate(1);
  // 2. The edit from the inner left, its full height, short of the button's room.
  m_edit->SetSize(inner.x, inner.y, std::max(0, inner.width - kEditShortfall), inner.height);
  // 3. The button a fixed distance left of the inner right edge, one pixel below the inner top.
  m_button->SetSize(inner.x + inner.width - kButtonFromRight, inner.y + 1, kButtonWidth, kButtonHeight);
  Refresh();
}

void SearchEdit::OnPaint(wxPaintEvent&)
{
  wxAutoBufferedPaintDC dc(this);
  RenderFrame(dc, GetClientSize());
}

void SearchEdit::OnEnChange(wxCommandEvent& event)
{
  event.Skip();
  // Each change starts the pause again; without a countdown the search waits for Enter.
  if (!m_timer->Start(kSearchDelayMs))
    QLOG(kLogError) << "SetTimer() failed! Error: " << errno;
  m_button->SetHasText(m_edit->IsEmpty() ? SearchEditButton::kSearch : SearchEditButton::kClear);
}

void SearchEdit::OnEnter(wxCommandEvent&)
{
  Search();
}

void SearchEdit::OnButton(wxCommandEvent&)
{
  if (m_button->GetMode() != SearchEditButton::kClear)
    return;
  // Emptying reports the empty text as typing does: the search for it runs after the pause.
  m_edit->Clear();
  m_edit->SetFocus();
}

void SearchEdit::OnTimer()
{
  m_timer->Stop();
  Search();
}

void SearchEdit::Search()
{
  // Owners set their search before the user can type; one that has not gets nothing.
  if (m_callback && m_edit != nullptr)
    m_callback(GetText());
}

}  // namespace Ribbon
