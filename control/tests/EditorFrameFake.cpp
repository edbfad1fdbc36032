/*
 * Runs the control's editor code against a frame without a window and logs its steps in the test's
 * FrameScript. EditorFrameFakes puts its factories into the EditorFrameSlot; the frames they make
 * enter a modal loop whose one event is the script's `during`. Posted messages wait in queues
 * until the test pumps them. The script is held by reference and has to outlive the fakes and the
 * frames.
 */
#include "EditorFrameFake.h"

#include "control/editor/IModalEventSource.h"
#include "tests/support/CallRecorder.h"

namespace {

// One event, which runs the script; after it the quit request.
class ScriptEvent : public IModalEventSource {
public:
  explicit ScriptEvent(std::function<void()> script) : m_script(std::move(script)) {}
  bool HasPending() override { return false; }
  Pumped PumpOne() override
  {
    if (!m_script)
      return Pumped::Quit;
    // Emptied before it runs, so a nested PumpOne from within the script gets Quit and does not
    // run it again.
    std::exchange(m_script, nullptr)();
    return Pumped::Other;
  }
  void RepostQuit() override {}

private:
  std::function<void()> m_script;
};

}  // namespace

FakeEditFrame::FakeEditFrame(FrameScript& script, CEditorInstance& editor, CCasebookDoc& document)
    : m_script(script), m_core(*this, &editor, &document)
{
  m_script.frame = this;
}

FakeEditFrame::~FakeEditFrame()
{
  m_script.frame = nullptr;
}

bool FakeEditFrame::CreateFrameWindow(const RECT& rect, bool rightToLeft)
{
  m_script.calls.push_back("Create " + CallRecorder::Text(rect) + (rightToLeft ? " right to left" : ""));
  // A failed attempt is logged too and leaves m_target null, so WindowExists() stays false.
  if (m_script.failCreate)
    return false;
  m_target = std::make_unique<QueuedMessageTarget>([this](UINT msg, WPARAM wParam, LPARAM lParam) {
    m_script.messages.push_back(std::to_string(msg) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
  });
  return true;
}

void FakeEditFrame::Show(bool maximized)
{
  m_script.calls.push_back(maximized ? "Show maximized" : "Show");
}

void FakeEditFrame::DestroyWindow()
{
  m_script.calls.push_back("Destroy");
  // The target goes first, so onDestroy already sees WindowExists() false while the frame object
  // is still alive.
  m_target.reset();
  if (m_script.onDestroy)
    m_script.onDestroy();
}

int FakeEditFrame::RunEditorModalLoop()
{
  m_script.calls.push_back("Run");
  ScriptEvent event([this] {
    if (m_script.during)
      m_script.during(*this);
  });
  return m_core.RunEditorModalLoop(event);
}

void FakeEditFrame::PumpMessages()
{
  if (m_target)
    m_target->Pump();
}

EditorFrameFakes::EditorFrameFakes(FrameScript& script)
{
  EditorFrameServices services;
  services.makeFrame = [&script](CEditorInstance& editor,
                                 CCasebookDoc& document) -> std::unique_ptr<IControlEditFrame> {
    script.calls.push_back("Make");
    if (script.failMake)
      return nullptr;
    return std::make_unique<FakeEditFrame>(script, editor, document);
  };
  services.desktop = [&script] { return script.desktop; };
  services.makeTarget = [this](QueuedMessageTarget::Handler handler) -> std::unique_ptr<MessageTarget> {
    auto target = std::make_unique<QueuedMessageTarget>(std::move(handler));
    // The caller owns the target; the id is kept beside the raw pointer so that PumpTargets can
    // ask whether it still exists before using it.
    m_targets.emplace_back(target->Id(), target.get());
    return target;
  };
  m_previous = EditorFrameSlot().Exchange(std::move(services));
}

EditorFrameFakes::~EditorFrameFakes()
{
  EditorFrameSlot().Set(std::move(m_previous));
}

std::size_t EditorFrameFakes::PumpTargets()
{
  std::size_t delivered = 0;
  for (const auto& [id, target] : m_targets)
    if (IsTargetAlive(id))
      delivered += target->Pump();
  return delivered;
}
