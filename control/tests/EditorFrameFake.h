#pragma once
// An editor frame without a window for the editor runs of the control: it records what the runs do
// with it, may fail to be made or to get its window, and runs a test's script in place of its modal
// loop. EditorFrameFakes installs it, with queued message targets, as the window layer's services.

#include "control/editor/EditorFrameServices.h"
#include "control/editor/IControlEditFrame.h"
#include "control/editor/IEditFrameWindow.h"
#include "control/editor/kCtrlEditDrawingFrameCore.h"
#include "core/seams/desktop/IEditorFrame.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class FakeEditFrame;

// What the frames of a test do and did.
struct FrameScript {
  bool failMake = false;
  bool failCreate = false;
  RECT desktop{0, 0, 1920, 1080};
  // Runs as the one event of the modal loop, and when a frame's window is destroyed.
  std::function<void(FakeEditFrame&)> during;
  std::function<void()> onDestroy;
  // Each frame's calls in order, and the messages posted to a frame.
  std::vector<std::string> calls;
  std::vector<std::string> messages;
  FakeEditFrame* frame = nullptr;  // the frame alive now
};

class FakeEditFrame : public IControlEditFrame, public IEditFrameWindow, public IEditorFrame {
public:
  FakeEditFrame(FrameScript& script, CEditorInstance& editor, CCasebookDoc& document);
  ~FakeEditFrame() override;

  // IControlEditFrame
  kCtrlEditDrawingFrameCore& Core() override { return m_core; }
  IEditorFrame& MainWindow() override { return *this; }
  bool CreateFrameWindow(const RECT& rect, bool rightToLeft) override;
  bool WindowExists() const override { return m_target != nullptr; }
  void Show(bool maximized) override;
  void Raise() override { m_script.calls.push_back("Raise"); }
  void Hide() override { m_script.calls.push_back("Hide"); }
  void DestroyWindow() override;
  TargetId FrameTarget() const override { return m_target ? m_target->Id() : 0; }
  int RunEditorModalLoop() override;

  // IEditFrameWindow
  void DefaultSysCommand(UINT, LPARAM) override {}
  void CancelBackstage() override {}
  void BaseSize(UINT, int, int) override {}
  bool IsWindowVisible() const override { return true; }
  void UpdateCommandUI() override {}
  void SendIdleUpdate() override {}
  void ShowSplashScreen() override {}

  // IEditorFrame
  bool IsFrameWindow() const override { return true; }
  bool IsEditorFrame() const override { return true; }
  ICasebookDocument* GetActiveDocument() override { return nullptr; }
  void SendMessage(UINT, WPARAM, LPARAM) override {}
  void SendMessageToDescendants(UINT, WPARAM, LPARAM) override {}
  PrintDevice* Qry_Printer() override { return nullptr; }

  // Delivers the messages posted to the frame's window so far.
  void PumpMessages();

private:
  FrameScript& m_script;
  kCtrlEditDrawingFrameCore m_core;
  std::unique_ptr<QueuedMessageTarget> m_target;
};

// Installs frames of the script and queued message targets for the lifetime of the object.
class EditorFrameFakes {
public:
  explicit EditorFrameFakes(FrameScript& script);
  ~EditorFrameFakes();
  EditorFrameFakes(const EditorFrameFakes&) = delete;
  EditorFrameFakes& operator=(const EditorFrameFakes&) = delete;

  // Delivers what waits for the message targets made so far that still exist; returns how many.
  std::size_t PumpTargets();

private:
  EditorFrameServices m_previous;
  std::vector<std::pair<TargetId, QueuedMessageTarget*>> m_targets;
};
