/*
 * Makes editor frames build the rich-text view. The installed maker creates the view as a child of
 * the frame, hands it a FrameOfRichTextView for reading the navigation target and the form view
 * record, and returns a RichTextPart that passes activation, commands and updates on to the view.
 * Both adapters hold weak references, so frame and view may be destroyed in either order.
 */
#include "ui/views/RichTextViewInstall.h"

#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/FrameParts.h"
#include "ui/views/CTer.h"
#include "ui/views/CViewRichText.h"
#include "ui/views/FrameViewMaker.h"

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
  // A destroyed view takes no command and no update, which leaves them to the caller.
  bool OfferCommand(wxCommandEvent& command) override { return m_view && m_view->TakeCommand(command); }
  bool OfferUpdate(wxUpdateUIEvent& update) override { return m_view && m_view->TakeUpdate(update); }

private:
  wxWeakRef<CViewRichText> m_view;
};

std::weak_ptr<const bool>& InstalledToken()
{
  // Expires once no maker in the slot, wrapped or not, holds the token any longer.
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
  // A second wrap would take over the rich-text requests and leave the first maker nested but
  // unreachable.
  if (IsRichTextViewInstalled())
    return;
  WrapFrameViewMaker(
      FrameView::RichText,
      [](wxWindow* frame, const wxRect& rect, CCasebookDoc* document, CEditorInstance*) {
        std::unique_ptr<IRichTextFrame> link;
        // A parent that is not a CFrameCommon leaves the link null, and the view is then built
        // without a frame to ask.
        if (auto* editorFrame = dynamic_cast<CFrameCommon*>(frame))
          link = std::make_unique<rich_text_view_install::FrameOfRichTextView>(*editorFrame);
        return MakeRichTextPart(*new CViewRichText(frame, rect, document, std::move(link)));
      },
      rich_text_view_install::InstalledToken());
}

bool FrameMakesRichTextView()
{
  return IsRichTextViewInstalled() &&
         FrameMakesView(FrameView::RichText, &CFrameCommon::CreateRichTextView, [](const IFrameView& part) {
           // The cast gives null both for a part without a window and for a view of another class,
           // so either one fails the check.
           const auto* view = dynamic_cast<const CViewRichText*>(part.Window());
           return view != nullptr && view->Editor() != nullptr;
         });
}

bool IsRichTextViewInstalled()
{
  // The makers that later installs wrap around this one keep it, and its token, alive.
  return !rich_text_view_install::InstalledToken().expired();
}
