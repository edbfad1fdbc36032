#include "control/ui/frame/EditorFrameWindows.h"

#include "control/editor/IControlEditFrame.h"
#include "control/editor/IModalEventSource.h"
#include "control/ui/frame/CViewDgmEditor.h"
#include "control/ui/frame/kCtrlEditDrawingFrame.h"
#include "wx/MessageEvent.h"
#include "wx/WindowMessageTarget.h"
#include "wx/WxRuntime.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

namespace {

// The toolkit's events as the modal loop pumps them, in a loop of its own while the host's windows
// are disabled. Every event counts as an idle trigger.
class WxModalEvents : public IModalEventSource {
public:
  explicit WxModalEvents(wxGUIEventLoop& loop) : m_loop(loop) {}

  bool HasPending() override { return m_loop.Pending() || (wxTheApp && wxTheApp->HasPendingEvents()); }
  Pumped PumpOne() override
  {
    // Posted events wait in the application's queue, not the toolkit's. With nothing to dispatch the
    // windows get their idle time before the loop waits, as on the main loop: the generic lists lay
    // out their items then, and windows closed meanwhile are deleted. A window that asks for more idle
    // time gets it before the loop waits.
    if (wxTheApp && wxTheApp->HasPendingEvents())
      wxTheApp->ProcessPendingEvents();
    else if (m_loop.Pending() || !m_loop.ProcessIdle())
      m_loop.Dispatch();
    return Pumped::IdleTrigger;
  }
  void RepostQuit() override
  {
    if (wxTheApp)
      wxTheApp->ExitMainLoop();
  }

private:
  wxGUIEventLoop& m_loop;
};

// One frame of an editor run. The frame object is the run's until its window exists; then the
// toolkit deletes it after DestroyWindow.
class WxEditFrame : public IControlEditFrame {
public:
  explicit WxEditFrame(kCtrlEditDrawingFrame* frame) : m_frame(frame) {}
  ~WxEditFrame() override
  {
    if (!m_created)
      delete m_frame;
    else if (!m_destroyed)
      m_frame->Destroy();
  }
  WxEditFrame(const WxEditFrame&) = delete;
  WxEditFrame& operator=(const WxEditFrame&) = delete;

  kCtrlEditDrawingFrameCore& Core() override { return m_frame->Core(); }
  IEditorFrame& MainWindow() override { return *m_frame; }
  bool CreateFrameWindow(const RECT& rect, bool rightToLeft) override
  {
    m_created = m_frame->CreateFrameWindow(rect, rightToLeft);
    return m_created;
  }
  bool WindowExists() const override { return m_created && !m_destroyed; }
  void Show(bool maximized) override { m_frame->ActivateFrame(maximized); }
  void Raise() override
  {
    m_frame->Raise();
    m_frame->SetFocus();
  }
  void Hide() override { m_frame->Hide(); }
  void DestroyWindow() override
  {
    if (!WindowExists())
      return;
    m_destroyed = true;
    m_frame->Destroy();
    // Its windows go now, not with the frame at the next idle pass: the control learns of the end next
    // and may restore the casebook from its snapshot, which deletes the drawings they show.
    m_frame->DestroyChildren();
  }
  TargetId FrameTarget() const override { return WindowExists() ? m_frame->Target() : 0; }
  int RunEditorModalLoop() override
  {
    wxWindowDisabler hostWindows(m_frame);
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    WxModalEvents events(loop);
    return m_frame->Core().RunEditorModalLoop(events);
  }

private:
  kCtrlEditDrawingFrame* m_frame;
  bool m_created = false;
  bool m_destroyed = false;
};

// A message target on the main thread that is no window.
class WxHandlerTarget : public wxEvtHandler, public WindowMessageTarget {
public:
  explicit WxHandlerTarget(QueuedMessageTarget::Handler handler)
      : WindowMessageTarget(static_cast<wxEvtHandler&>(*this)), m_handler(std::move(handler))
  {
    Bind(EVT_POSTED_MESSAGE,
         [this](MessageEvent& event) { m_handler(event.Message(), event.WParam(), event.LParam()); });
  }

private:
  QueuedMessageTarget::Handler m_handler;
};

RECT PrimaryClientArea()
{
  if (!EnsureWxRuntime())
    return RECT{};
  const wxRect area = wxDisplay(0u).GetClientArea();
  return RECT{area.GetLeft(), area.GetTop(), area.GetRight() + 1, area.GetBottom() + 1};
}

}  // namespace

ServiceSlot<std::function<void()>>& SplashScreenSlot()
{
  static ServiceSlot<std::function<void()>> slot;
  return slot;
}

EditorFrameServices WxEditorFrameServices(EditorFrameMaker maker)
{
  if (!maker)
    maker = [](CEditorInstance& editor, CCasebookDoc& document) { return new kCtrlEditDrawingFrame(editor, document); };
  EditorFrameServices services;
  services.makeFrame = [maker](CEditorInstance& editor, CCasebookDoc& document) -> std::unique_ptr<IControlEditFrame> {
    // Without a display there is no frame.
    kCtrlEditDrawingFrame* frame = EnsureWxRuntime() ? maker(editor, document) : nullptr;
    if (!frame)
      return nullptr;
    return std::make_unique<WxEditFrame>(frame);
  };
  services.desktop = PrimaryClientArea;
  services.makeTarget = [](QueuedMessageTarget::Handler handler) -> std::unique_ptr<MessageTarget> {
    if (!EnsureWxRuntime())
      return nullptr;
    return std::make_unique<WxHandlerTarget>(std::move(handler));
  };
  services.runSoon = [](std::function<void()> work) {
    if (wxTheApp)
      wxTheApp->CallAfter(std::move(work));
  };
  return services;
}

void InstallEditorFrames()
{
  EditorFrameSlot().Set(WxEditorFrameServices());
  // Their drawings are edited in the diagram editor view.
  InstallDiagramEditorView();
}
