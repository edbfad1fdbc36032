#include "ui/views/FormEntryViewInstall.h"

#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/FrameParts.h"
#include "forms/ui/entry/kWndFormEntry.h"
#include "ui/views/CViewFormEntry.h"
#include "wx/MessageEvent.h"
#include "wx/WxRuntime.h"

#include <functional>
#include <memory>
#include <wx/weakref.h>

namespace form_entry_view_install {
namespace {

// The editor frame as the view asks it.
class FrameOfFormView : public IFormEntryFrame {
public:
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
    if (m_view && m_view->EntryWindow())
      PostMessage(m_view->EntryWindow()->Qry_MessageTarget(), msg, wParam, lParam);
  }
  kDrawWndContext* EntryContext() const override
  {
    kWndFormEntry* entry = m_view ? m_view->EntryWindow() : nullptr;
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

struct MakeFormEntryView {
  std::function<std::unique_ptr<IFrameView>(FrameView, wxWindow*, const wxRect&, CCasebookDoc*, CEditorInstance*)>
      others;
  // Lives as long as some maker of the slot holds this one, also inside a later wrapper.
  std::shared_ptr<const bool> token;

  std::unique_ptr<IFrameView> operator()(FrameView view, wxWindow* frame, const wxRect& rect, CCasebookDoc* document,
                                         CEditorInstance* editor) const
  {
    if (view != FrameView::FormEntry)
      return others ? others(view, frame, rect, document, editor) : nullptr;
    std::unique_ptr<IFormEntryFrame> link;
    if (auto* editorFrame = dynamic_cast<CFrameCommon*>(frame))
      link = std::make_unique<FrameOfFormView>(*editorFrame);
    return MakeFormEntryPart(*new CViewFormEntry(frame, rect, document, std::move(link)));
  }
};

std::weak_ptr<const bool>& InstalledToken()
{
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
  FrameParts parts = FramePartsSlot().Get();
  auto token = std::make_shared<const bool>(true);
  form_entry_view_install::InstalledToken() = token;
  parts.view = form_entry_view_install::MakeFormEntryView{parts.view, std::move(token)};
  FramePartsSlot().Set(std::move(parts));
}

bool FrameMakesFormEntryView()
{
  if (!IsFormEntryViewInstalled() || !EnsureWxRuntime())
    return false;
  auto* frame = new CFrameCommon;
  bool made = false;
  if (frame->Create(nullptr, wxID_ANY, "form entry", wxPoint(0, 0), wxSize(400, 300)) && frame->CreateFormEntryView()) {
    const IFrameView* part = frame->GetView(FrameView::FormEntry);
    const auto* view = part ? dynamic_cast<const CViewFormEntry*>(part->Window()) : nullptr;
    made = view != nullptr && view->EntryWindow() != nullptr;
  }
  frame->Destroy();
  DispatchPendingEvents();
  return made;
}

bool IsFormEntryViewInstalled()
{
  // The makers that later installs wrap around this one keep it, and its token, alive.
  return !form_entry_view_install::InstalledToken().expired();
}
