#pragma once
// One run of the modeless editor. Windows live on the main thread here, so the run is no thread of its
// own: it owns the parameter block and the frame of the run, and a message target whose id is the
// run's identity (the editor thread id of the control and the frame), non-zero while the run exists.
// Messages to that target: 1773 brings the frame to the front, WM_QUIT ends the run. Ending hides and
// destroys the frame and posts 1772 to the owner control when the owner still exists.

#include "afx/MessageTarget.h"
#include "control/editor/IModelessEditor.h"
#include "core/base/kResult.h"

#include <cstdint>
#include <memory>

class CCasebookDoc;
class CEditorInstance;
class IControlEditFrame;

// What the control hands to a run; the run owns it until it ends.
struct EditorParameterBlock {
  TargetId owner = 0;  // the owner control's message target; receives 1772
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  bool maximize = false;
  CCasebookDoc* document = nullptr;   // not owned
  CEditorInstance* editor = nullptr;  // not owned
};

class kEditorThread : public IModelessEditor {
public:
  static constexpr int kModule = 13;
  static constexpr UINT kQuitMessage = 0x0012;  // WM_QUIT
  static constexpr UINT kFrameFailed = 5139;    // "Failed to create drawing editor frame window"

  // A run over the block, with its message target from the window layer (EditorFrameServices); Id() is
  // 0 when there is none, and the run cannot start.
  explicit kEditorThread(std::unique_ptr<EditorParameterBlock> block);
  // Ends a run still going, without telling the owner.
  ~kEditorThread() override;
  kEditorThread(const kEditorThread&) = delete;
  kEditorThread& operator=(const kEditorThread&) = delete;

  TargetId Id() const;

  // Makes the frame over the block's document and editor instance with this run's id, makes it the
  // application's main window, creates its window at the block's rectangle kept on the desktop, shows
  // it (maximized when asked), brings it to the front and posts 1739 (wParam 1) to it. False when the
  // frame object or its window cannot be made (5139 in Result() for the object); the run has then
  // ended already, posting 1772 to the owner.
  bool Start();
  const kResult& Result() const { return m_result; }
  // The run's frame; null before Start and after the end.
  IControlEditFrame* Frame() const { return m_frame.get(); }
  // Whether the run has ended.
  bool HasEnded() const { return !m_block; }

  // The control goes away: the frame closes now and the owner is not told.
  void CloseAndWait() override;

private:
  void OnMessage(UINT msg);
  // Clears the application's main window when it is the frame, hides and destroys the frame, posts
  // 1772 to the owner when asked and it still exists, and frees the block. Once only.
  void End(bool tellOwner);

  std::unique_ptr<EditorParameterBlock> m_block;
  std::unique_ptr<IControlEditFrame> m_frame;
  kResult m_result;
  std::unique_ptr<MessageTarget> m_target;
};
