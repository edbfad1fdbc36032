/*
 * Plugs the evidence view into the editor frame by wrapping the frame's maker for attachment
 * views. The maker builds the view with a link through which it reaches the frame, and returns a
 * part through which the frame reaches the view. Both hold weak references, so either side may be
 * destroyed first. A token handed over with the maker tells whether the installation still stands,
 * which keeps a repeated install from wrapping twice.
 */
#include "images/ui/evidence/EvidenceViewInstall.h"

#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/FrameParts.h"
#include "control/ui/windows/kDrawingEditWnd.h"
#include "core/commands/WindowMessages.h"
#include "forms/ui/entry/kWndFormEntry.h"
#include "images/ui/evidence/CViewEvidence.h"
#include "ui/views/FrameViewMaker.h"

#include <memory>
#include <wx/weakref.h>

namespace evidence_view_install {
namespace {

// The editor frame as the view asks it. Its tools pane sits in the symbols pane in the symbol bar's
// place, shown while this view is.
class FrameOfEvidenceView : public IEvidenceFrame {
public:
  explicit FrameOfEvidenceView(CFrameCommon& frame) : m_frame(&frame) {}
  EvidenceViewRecord* ViewRecord() override { return m_frame ? &m_frame->ActiveEvidenceView() : nullptr; }
  bool IsActiveView(const wxWindow& view) const override { return m_frame && m_frame->ActiveViewWindow() == &view; }
  wxWindow* ToolsPane() const override { return m_frame ? m_frame->GetToolsPane() : nullptr; }
  IFrameNavigatorBar* NavigatorBar() const override { return m_frame ? m_frame->GetNavigatorBar() : nullptr; }
  void AttachFile(const std::string& path) override
  {
    // The message carries the address of the caller's string, not a copy, so that address is good
    // only while the caller's string lives.
    if (m_frame)
      m_frame->SendFrameMessage(Messages::kAttachFile, 0, reinterpret_cast<LPARAM>(&path));
  }

private:
  // The view may outlive the frame's object by the toolkit's deletion order.
  wxWeakRef<CFrameCommon> m_frame;
};

// The frame's handle on the view, which it does not own. Once the view is destroyed the reference
// reads null: queries then answer null, false or mode 0, the value of kNone, and the other calls
// do nothing.
class EvidencePart : public IFrameView {
public:
  explicit EvidencePart(CViewEvidence& view) : m_view(&view) {}
  wxWindow* Window() const override { return m_view.get(); }
  void Activate(bool active) override
  {
    if (m_view)
      m_view->OnActivateView(active);
  }
  int Mode() const override { return m_view ? static_cast<int>(m_view->Kind()) : 0; }
  void SetAttachment(const std::string& key) override
  {
    if (m_view)
      m_view->ShowAttachment(key);
  }
  // The image page of a photograph, else the metadata form of the attachment.
  kDrawing* Drawing() const override
  {
    if (!m_view)
      return nullptr;
    if (kDrawing* page = m_view->GetImageDrawing())
      return page;
    return m_view->FormWindow() ? m_view->FormWindow()->Qry_Drawing() : nullptr;
  }
  bool DrawingWindowTarget(kDrawing*& drawing, kDrawWndContext*& context) const override
  {
    kDrawing* page = m_view ? m_view->GetImageDrawing() : nullptr;
    // A page can only have come from a live view, so testing the page also covers the use of
    // m_view. On false both output arguments stay as the caller left them.
    if (!page || !m_view->DrawingWindow())
      return false;
    drawing = page;
    context = &m_view->DrawingWindow()->Qry_Context();
    return true;
  }
  wxWindow* DrawingWindow() const override { return m_view ? m_view->DrawingWindow() : nullptr; }
  bool OfferCommand(wxCommandEvent& command) override { return m_view && m_view->TakeCommand(command); }
  bool OfferUpdate(wxUpdateUIEvent& update) override { return m_view && m_view->TakeUpdate(update); }

private:
  wxWeakRef<CViewEvidence> m_view;
};

// Held weakly so that this static does not itself keep the installation alive; it expires when the
// last owner of the token goes.
std::weak_ptr<const bool>& InstalledToken()
{
  static std::weak_ptr<const bool> token;
  return token;
}

}  // namespace
}  // namespace evidence_view_install

std::unique_ptr<IFrameView> MakeEvidencePart(CViewEvidence& view)
{
  return std::make_unique<evidence_view_install::EvidencePart>(view);
}

void InstallEvidenceView()
{
  if (IsEvidenceViewInstalled())
    return;
  WrapFrameViewMaker(
      FrameView::Attachments,
      [](wxWindow* frame, const wxRect& rect, CCasebookDoc* document, CEditorInstance*) {
        std::unique_ptr<IEvidenceFrame> link;
        // Under any other kind of parent window the link stays null, and the view then shows only
        // the kind of an attachment.
        if (auto* editorFrame = dynamic_cast<CFrameCommon*>(frame))
          link = std::make_unique<evidence_view_install::FrameOfEvidenceView>(*editorFrame);
        // The plain new is deliberate: the view is a child window that its parent deletes, so the
        // part must not delete it too.
        return MakeEvidencePart(*new CViewEvidence(frame, rect, document, std::move(link)));
      },
      evidence_view_install::InstalledToken());
}

bool IsEvidenceViewInstalled()
{
  // The makers that later installs wrap around this one keep it, and its token, alive.
  return !evidence_view_install::InstalledToken().expired();
}

bool FrameMakesEvidenceView()
{
  // Being installed is not enough: the part's window must really be this view with both child
  // windows made. A null window fails the cast and so counts as no.
  return IsEvidenceViewInstalled() &&
         FrameMakesView(FrameView::Attachments, &CFrameCommon::CreateAttachmentEditor, [](const IFrameView& part) {
           const auto* view = dynamic_cast<const CViewEvidence*>(part.Window());
           return view != nullptr && view->FormWindow() != nullptr && view->DrawingWindow() != nullptr;
         });
}
