/*
 * Builds the panel's controls once, in Create, and settles there whether the first text is a live
 * link or a plain notice. Later erase events read the state again, so the hint keeps following the
 * drawing while the link or notice stays as built. A click arrives as a posted message and leaves
 * as a menu command queued on the parent. Link and hint pointers are null until Create has found
 * them, so the other methods rely on its success.
 */
#include "templates/ui/kDlgLinkSelectTemplate.h"

#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/language/LoadResString.h"
#include "core/ui/CLinkBtn.h"
#include "gdi/text/FontFace.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <utility>
#include <wx/dc.h>
#include <wx/stattext.h>

namespace {

// Shown instead of the link over a read-only casebook.
constexpr unsigned kStrReadOnly = 134;

}  // namespace

kDlgLinkSelectTemplate::kDlgLinkSelectTemplate(TemplatePanelStateSource state) : m_state(std::move(state)) {}

bool kDlgLinkSelectTemplate::Create(wxWindow& parent)
{
  // Erase events carry the hint's rule and the white fill.
  SetBackgroundStyle(wxBG_STYLE_ERASE);
  if (!LoadPanel(*this, &parent, kLayout))
    return false;
  m_link = dynamic_cast<wxControl*>(FindWindow(kLinkText));
  m_hint = dynamic_cast<wxStaticText*>(FindWindow(kHintText));
  if (m_link == nullptr || m_hint == nullptr)
    return false;
  wxPanel::Show(false);
  SetBackgroundColour(*wxWHITE);
  SetFont(wxFont(wxFontInfo(kFontPoints).FaceName(wxString::FromUTF8(ResolveFontFamily("MS Shell Dlg 2")))));
  m_link->SetFont(GetFont());
  m_hint->SetFont(GetFont());

  // An empty source counts as a writable casebook without a drawing, which gives both link and
  // hint.
  const TemplatePanelState state = m_state ? m_state() : TemplatePanelState();
  if (state.readOnly) {
    m_link->SetLabel(wxString::FromUTF8(LoadResString(kStrReadOnly)));
    m_hint->Hide();
  } else {
    // The layout's static becomes the link, in its place and with its font.
    auto* link = new CLinkBtn;
    // Until this call succeeds nothing else owns the new link, so the failure path deletes it.
    if (!link->SubclassDlgItem(kLinkText, this)) {
      delete link;
      return false;
    }
    m_link = link;
    m_hasLink = true;
    // Scene type 4 hides the hint only when there is a drawing; with hasDrawing false the same 4
    // is ignored and the hint shows.
    m_hint->Show(!state.hasDrawing || state.sceneType != kCircuitScene);
  }
  Layout();
  Bind(wxEVT_ERASE_BACKGROUND, &kDlgLinkSelectTemplate::OnEraseBackground, this);
  Bind(EVT_POSTED_MESSAGE, &kDlgLinkSelectTemplate::OnMessage, this);
  return true;
}

bool kDlgLinkSelectTemplate::Show(bool show)
{
  return wxPanel::Show(show);
}

SIZE kDlgLinkSelectTemplate::Qry_Size() const
{
  const wxSize size = GetSize();
  return SIZE{size.GetWidth(), size.GetHeight()};
}

void kDlgLinkSelectTemplate::Move(int x, int y)
{
  wxPanel::Move(x, y);
}

void kDlgLinkSelectTemplate::UpdateHint()
{
  wxWindow* parent = GetParent();
  if (parent == nullptr || parent->IsBeingDeleted() || !m_state)
    return;
  const TemplatePanelState state = m_state();
  if (state.hasDrawing)
    m_hint->Show(state.sceneType != kCircuitScene && !state.readOnly);
}

void kDlgLinkSelectTemplate::OnEraseBackground(wxEraseEvent& event)
{
  // Runs before the DC check, so the hint is brought up to date even when the event carries no DC.
  UpdateHint();
  wxDC* dc = event.GetDC();
  if (dc == nullptr)
    return;
  wxCoord x = 0;
  wxCoord y = 0;
  wxCoord width = 0;
  wxCoord height = 0;
  dc->GetClippingBox(&x, &y, &width, &height);
  if (width <= 0 || height <= 0) {
    // No clipping: the whole client area.
    x = y = 0;
    GetClientSize(&width, &height);
  }
  dc->SetBrush(*wxWHITE_BRUSH);
  dc->SetPen(*wxTRANSPARENT_PEN);
  dc->DrawRectangle(x, y, width, height);
}

void kDlgLinkSelectTemplate::OnMessage(MessageEvent& event)
{
  // Messages of other controls, and clicks while the notice stands in for the link, are skipped so
  // that other handlers can still take them.
  if (event.Message() != Messages::kLinkClicked || static_cast<int>(event.WParam()) != kLinkText || !m_hasLink) {
    event.Skip();
    return;
  }
  wxWindow* parent = GetParent();
  if (parent == nullptr || parent->IsBeingDeleted())
    return;
  // Queued: carrying the command out may replace this panel.
  // The link asks its parent to erase the drawing and start again from a template.
  wxQueueEvent(parent->GetEventHandler(), new wxCommandEvent(wxEVT_MENU, Commands::kEraseAndStartOver));
}
