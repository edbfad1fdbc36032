#include "ui/views/RichTextViewInstall.h"

#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/FrameParts.h"
#include "ui/views/CTer.h"
#include "ui/views/CViewRichText.h"
#include "wx/WxRuntime.h"

#include <functional>
#include <memory>
#include <wx/weakref.h>

namespace rich_text_view_install {
namespace {

// The editor frame as the view asks it.
class FrameOfRichTextView : public IRichTextFrame {
public:
  explicit FrameOfRichTextView(CFrameCommon& frame) : m_frame(&frame) {}
  NavTarget Target() const override { return m_frame ? m_frame->Navigation().Target() : NavTarget(); }
  FormViewRecord* ViewRecord() override { return m_frame ? &m_frame->ActiveFormView() : nullptr; }

private:
  // The view may outlive the frame's object by the toolkit's deletion order.
  wxWeakRef<CFrameCommon> m_frame;
};

class RichTextPart : public IFrameView {
public:
  explicit RichTextPart(CViewRichText& view) : m_view(&view) {}
  wxWindow* Window() const override { return m_view.get(); }
  void Activate(bool active) override
  {
    if (m_view)
      m_view->OnActivateView(active);
  }
  bool OfferCommand(wxCommandEvent& command) override { return m_view && m_view->TakeCommand(command); }
  bool OfferUpdate(wxUpdateUIEvent& update) override { return m_view && m_view->TakeUpdate(update); }

private:
  wxWeakRef<CViewRichText> m_view;
};

struct MakeRichTextView {
  std::function<std::unique_ptr<IFrameView>(FrameView, wxWindow*, const wxRect&, CCasebookDoc*, CEditorInstance*)>
      others;
  // Lives as long as some maker of the slot holds this one, also inside a later wrapper.
  std::shared_ptr<const bool> token;

  std::unique_ptr<IFrameView> operator()(FrameView view, wxWindow* frame, const wxRect& rect, CCasebookDoc* document,
                                         CEditorInstance* editor) const
  {
    if (view != FrameView::RichText)
      return others ? others(view, frame, rect, document, editor) : nullptr;
    std::unique_ptr<IRichTextFrame> link;
    if (auto* editorFrame = dynamic_cast<CFrameCommon*>(frame))
      link = std::make_unique<FrameOfRichTextView>(*editorFrame);
    return MakeRichTextPart(*new CViewRichText(frame, rect, document, std::move(link)));
  }
};

std::weak_ptr<const bool>& InstalledToken()
{
  static std::weak_ptr<const bool> token;
  return token;
}

}  // namespace
}  // namespace rich_text_view_install

std::unique_ptr<IFrameView> MakeRichTextPart(CViewRichText& view)
{
  return std::make_unique<rich_text_view_install::RichTextPart>(view);
}

void InstallRichTextView()
{
  if (IsRichTextViewInstalled())
    return;
  FrameParts parts = FramePartsSlot().Get();
  auto token = std::make_shared<const bool>(true);
  rich_text_view_install::InstalledToken() = token;
  parts.view = rich_text_view_install::MakeRichTextView{parts.view, std::move(token)};
  FramePartsSlot().Set(std::move(parts));
}

bool FrameMakesRichTextView()
{
  if (!IsRichTextViewInstalled() || !EnsureWxRuntime())
    return false;
  auto* frame = new CFrameCommon;
  bool made = false;
  if (frame->Create(nullptr, wxID_ANY, "rich text", wxPoint(0, 0), wxSize(400, 300)) && frame->CreateRichTextView()) {
    const IFrameView* part = frame->GetView(FrameView::RichText);
    const auto* view = part ? dynamic_cast<const CViewRichText*>(part->Window()) : nullptr;
    made = view != nullptr && view->Editor() != nullptr;
  }
  frame->Destroy();
  DispatchPendingEvents();
  return made;
}

bool IsRichTextViewInstalled()
{
  // The makers that later installs wrap around this one keep it, and its token, alive.
  return !rich_text_view_install::InstalledToken().expired();
}
