/*
 * Makes editor frames build the form entry view and joins frame and view through two adapters,
 * each holding the other side weakly. InstallFormEntryView wraps the frame parts' view maker; a
 * frame that then asks for FrameView::FormEntry gets a new view, which questions the frame through
 * FrameOfFormView, while the frame drives the view through the returned FormEntryPart. A weak
 * token tells whether that maker still exists, and both the install and the start-up check depend
 * on it.
 */
#include "ui/views/FormEntryViewInstall.h"

#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/FrameParts.h"
#include "forms/ui/entry/kWndFormEntry.h"
#include "ui/views/CViewFormEntry.h"
#include "ui/views/FrameViewMaker.h"
#include "wx/MessageEvent.h"

#include <memory>
#include <wx/weakref.h>

namespace form_entry_view_install {
namespace {

// The editor frame as the view asks it.
class FrameOfFormView : public IFormEntryFrame {
public:
  // The weak reference turns null when the frame is destroyed; from then on the queries answer
  // with an empty target, false, null or 0, and the void calls do nothing.
  explicit FrameOfFormView(CFrameCommon& frame) : m_frame(&frame) {}
  NavTarget Target() const override { return m_frame ? m_frame->Navigation().Target() : NavTarget(); }
  bool IsJumpUnderway() const override { return m_frame && m_frame->IsJumpUnderway(); }
  void SetJumpUnderway(bool on) override
  {
    if (m_frame)
      m_frame->SetJumpUnderway(on);
  }
  void ShowNavTarget(int kind, const std::string& id, const std::string& name) override
  {
    if (m_frame)
      m_frame->ShowNavTarget(kind, id, name, {}, {}, false);
  }
  FormViewRecord* ViewRecord() override { return m_frame ? &m_frame->ActiveFormView() : nullptr; }
  bool HasWindow() const override { return m_frame && m_frame->GetHandle() != nullptr; }
  TargetId MessageTarget() const override { return m_frame ? m_frame->Target() : 0; }

private:
  // The view may outlive the frame's object by the toolkit's deletion order.
  wxWeakRef<CFrameCommon> m_frame;
};

class FormEntryPart : public IFrameView {
public:
  explicit FormEntryPart(CViewFormEntry& view) : m_view(&view) {}
  wxWindow* Window() const override { return m_view.get(); }
  void Activate(bool active) override
  {
    if (m_view)
      m_view->OnActivateView(active);
  }
  void PostToEntryWindow(UINT msg, WPARAM wParam, LPARAM lParam) override
  {
    // Posted to the entry window's own message target rather than to the view; with either of them
    // gone the message is dropped.
    if (m_view && m_view->EntryWindow())
      PostMessage(m_view->EntryWindow()->Qry_MessageTarget(), msg, wParam, lParam);
  }
  kDrawWndContext* EntryContext() const override
  {
    kWndFormEntry* entry = m_view ? m_view->EntryWindow() : nullptr;
    // An entry window that has no drawing yields null, so callers must check the context before
    // using it.
    return entry && entry->Qry_Drawing() ? entry->Qry_Context() : nullptr;
  }
  bool FocusedItem(DWORD& drawingId, std::vector<DWORD>& path) const override
  {
    kWndFormEntry* entry = m_view ? m_view->EntryWindow() : nullptr;
    return entry && entry->Qry_FocusedItem(drawingId, path);
  }
  bool OfferCommand(wxCommandEvent& command) override { return m_view && m_view->TakeCommand(command); }
  bool OfferUpdate(wxUpdateUIEvent& update) override { return m_view && m_view->TakeUpdate(update); }

private:
  wxWeakRef<CViewFormEntry> m_view;
};

std::weak_ptr<const bool>& InstalledToken()
{
  // Only the makers own the token, so it expires with the last of them and a later install can
  // wrap the slot again; a plain flag would go on saying installed.
  static std::weak_ptr<const bool> token;
  return token;
}

}  // namespace
}  // namespace form_entry_view_install

std::unique_ptr<IFrameView> MakeFormEntryPart(CViewFormEntry& view)
{
  return std::make_unique<form_entry_view_install::FormEntryPart>(view);
}

void InstallFormEntryView()
{
  if (IsFormEntryViewInstalled())
    return;
  WrapFrameViewMaker(
      FrameView::FormEntry,
      [](wxWindow* frame, const wxRect& rect, CCasebookDoc* document, CEditorInstance*) {
        std::unique_ptr<IFormEntryFrame> link;
        if (auto* editorFrame = dynamic_cast<CFrameCommon*>(frame))
          link = std::make_unique<form_entry_view_install::FrameOfFormView>(*editorFrame);
        // The part refers to the view only weakly: the parent window passed to the view is what
        // deletes it.
        return MakeFormEntryPart(*new CViewFormEntry(frame, rect, document, std::move(link)));
      },
      form_entry_view_install::InstalledToken());
}

bool FrameMakesFormEntryView()
{
  // Tested first, so that without an installed maker no trial frame is built.
  return IsFormEntryViewInstalled() &&
         FrameMakesView(FrameView::FormEntry, &CFrameCommon::CreateFormEntryView, [](const IFrameView& part) {
           const auto* view = dynamic_cast<const CViewFormEntry*>(part.Window());
           return view != nullptr && view->EntryWindow() != nullptr;
         });
}

bool IsFormEntryViewInstalled()
{
  // The makers that later installs wrap around this one keep it, and its token, alive.
  return !form_entry_view_install::InstalledToken().expired();
}
