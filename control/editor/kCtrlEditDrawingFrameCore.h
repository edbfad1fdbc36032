#pragma once
// The control's editor frame without its window: how an editing run ends. The close question "Save
// changes to diagram?" (string 8550), the keep-or-discard decision written to the editor instance's
// keep flag, the two ending commands and the modal loop of the modal editor. kCtrlEditDrawingFrame
// forwards its handlers to it.
//
// An ending ends the modeless run when the frame belongs to one (its run id, the identity of the
// kEditorThread run, is not 0: a quit message is posted to the run), and otherwise the modal loop
// with result 1.

#include "afx/MessageTarget.h"
#include "afx/WinTypes.h"

class CCasebookDoc;
class CEditorInstance;
class IEditFrameWindow;
class IModalEventSource;

class kCtrlEditDrawingFrameCore {
public:
  static constexpr UINT kCloseQuestion = 8550;  // "Save changes to diagram?"

  // `editor` and `document` (either may be null) are not owned and outlive the frame.
  kCtrlEditDrawingFrameCore(IEditFrameWindow& window, CEditorInstance* editor, CCasebookDoc* document);

  CEditorInstance* GetEditorInstance() const { return m_editor; }
  CCasebookDoc* GetDocument() const { return m_document; }
  // The identity of the modeless run the frame belongs to; 0 for the modal editor.
  TargetId GetEditorRunId() const { return m_editorRunId; }
  void SetEditorRunId(TargetId run) { m_editorRunId = run; }

  // WM_CLOSE: the close question, then the modified flag cleared; the editor ends unless the user
  // cancelled.
  void OnClose();
  // WM_SYSCOMMAND: SC_CLOSE (after masking with 0xFFF0) asks the close question without clearing
  // the modified flag, closes an open backstage view and ends the editor, with no WM_CLOSE after it;
  // any other command gets the default processing.
  void OnSysCommand(UINT id, LPARAM lParam);
  // Commands 33008 and 33000: keep flag 1 or 0, the modified flag cleared, the editor ended; no
  // question.
  void OnSaveAndClose();
  void OnDiscardChanges();

  // The frame base's client creation succeeded (`created`): from then on size messages reach the
  // frame base. Returns `created`.
  bool OnCreateClient(bool created);
  bool IsClientCreated() const { return m_clientCreated; }
  // WM_SIZE: to the frame base once the client exists, ignored before.
  void OnSize(UINT type, int width, int height);

  // The modal loop: shows the splash screen, then pumps `events` until a handler ends the editor
  // (returns the modal result, 1) or the quit request comes (passes it on and returns -1). Before
  // every wait with an idle trigger seen, a visible frame updates its command states and gets 1725.
  int RunEditorModalLoop(IModalEventSource& events);
  // Ends the modal loop with `result`.
  void EndModalLoop(int result);
  bool ContinueModal() const { return m_continueModal; }
  // While RunEditorModalLoop runs.
  bool IsInModalLoop() const { return m_inModalLoop; }

private:
  // False when the user cancelled; the keep flag holds the answer otherwise.
  bool AskCloseQuestion();
  void ClearModified();
  void EndEditor();

  IEditFrameWindow& m_window;
  CEditorInstance* m_editor;
  CCasebookDoc* m_document;
  TargetId m_editorRunId = 0;
  bool m_clientCreated = false;
  bool m_inModalLoop = false;
  bool m_continueModal = false;
  int m_modalResult = 0;
};
