/*
 * Puts a bar maker into the shared frame parts and adapts the bar it makes to the interface the
 * frame drives. The maker creates the bar under the frame and wraps it in a part that holds it
 * weakly, so the part may outlive the window. Setting a target looks up the drawing context afresh
 * from the frame's view. The panel query runs whichever maker is installed in a short-lived frame.
 */
#include "ui/sidebars/PropertiesBarInstall.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/FrameParts.h"
#include "ui/sidebars/CPropertiesBar.h"
#include "wx/WxRuntime.h"

#include <string>
#include <utility>
#include <wx/frame.h>
#include <wx/weakref.h>

namespace {

// The context of the drawing window of the frame's view; null without one.
kDrawWndContext* ViewContext(wxWindow* frame, FrameView shown)
{
  // A frame that is no CFrameCommon, such as the plain one PanelKindShownFor makes, has no view to
  // ask and so gives null.
  const auto* editorFrame = dynamic_cast<const CFrameCommon*>(frame);
  const IFrameView* view = editorFrame ? editorFrame->GetView(shown) : nullptr;
  kDrawing* drawing = nullptr;
  kDrawWndContext* context = nullptr;
  return view != nullptr && view->DrawingWindowTarget(drawing, context) ? context : nullptr;
}

// The frame's properties bar: the bar's window, which the frame's window destroys.
class PropertiesBarPart : public IFramePropertiesBar {
public:
  explicit PropertiesBarPart(CPropertiesBar& bar) : m_bar(&bar) {}
  wxWindow* Window() const override { return m_bar.get(); }
  void SetTarget(CCasebookDoc* document, DWORD drawingId) override
  {
    if (m_bar)
      m_bar->SetTarget(document, drawingId, ViewContext(m_bar->GetParent(), FrameView::DiagramEditor));
  }
  void SetAttachmentTarget(CCasebookDoc* document, const std::string& key) override
  {
    if (m_bar)
      m_bar->SetAttachmentTarget(document, key, ViewContext(m_bar->GetParent(), FrameView::Attachments));
  }
  void ClearTarget() override
  {
    if (m_bar)
      m_bar->SetTarget(nullptr, 0, nullptr);
  }
  void Refresh() override
  {
    if (m_bar)
      m_bar->RefreshTarget();
  }
  bool OfferCommand(wxCommandEvent& command) override { return m_bar && m_bar->OfferCommand(command); }

private:
  wxWeakRef<CPropertiesBar> m_bar;
};

struct MakePropertiesBar {
  std::unique_ptr<IFramePropertiesBar> operator()(wxWindow* frame) const
  {
    auto* bar = new CPropertiesBar();
    // No part exists yet to refer to a bar that failed to create, so it is deleted here and the
    // caller gets null.
    if (!bar->Create(frame)) {
      delete bar;
      return nullptr;
    }
    return MakePropertiesBarPart(*bar);
  }
};

}  // namespace

std::unique_ptr<IFramePropertiesBar> MakePropertiesBarPart(CPropertiesBar& bar)
{
  return std::make_unique<PropertiesBarPart>(bar);
}

void InstallPropertiesBar()
{
  // The whole set is read, changed in one member and stored back, which keeps the other parts
  // already installed.
  FrameParts parts = FramePartsSlot().Get();
  parts.propertiesBar = MakePropertiesBar{};
  FramePartsSlot().Set(std::move(parts));
}

bool IsPropertiesBarInstalled()
{
  return FramePartsSlot().Get().propertiesBar.target<MakePropertiesBar>() != nullptr;
}

UINT PanelKindShownFor(ICasebookDocument& document, DWORD drawingId, kDrawWndContext& context)
{
  const FrameParts parts = FramePartsSlot().Get();
  if (!parts.propertiesBar || !EnsureWxRuntime())
    return CPropertiesBar::kNoPanel;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "editor");
  const std::unique_ptr<IFramePropertiesBar> part = parts.propertiesBar(frame);
  auto* bar = part ? dynamic_cast<CPropertiesBar*>(part->Window()) : nullptr;
  UINT kind = CPropertiesBar::kNoPanel;
  if (bar != nullptr) {
    // The bar is targeted directly: the part would look for the context in this plain frame's view
    // and pass null.
    bar->SetTarget(&document, drawingId, &context);
    part->Refresh();
    kind = bar->Qry_Panel() != nullptr ? bar->Qry_PanelKind() : CPropertiesBar::kNoPanel;
    // The document and context belong to the caller, so the bar lets go of them before its delayed
    // destruction.
    bar->SetTarget(nullptr, 0, nullptr);
  }
  frame->Destroy();
  DispatchPendingEvents();
  return kind;
}
