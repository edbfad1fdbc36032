// The module object's active editor frame and its casebook.

#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/seams/desktop/IEditorFrame.h"

// Checks the main window from general to specific, so each failure logs its own reason: no window,
// not a frame, or not an editor frame. Only a window passing all three is returned.
IEditorFrame* CAppCommon::GetActiveFrame() const
{
  if (!m_mainWindow) {
    QLOG(kLogError) << "GetMainWnd returned a nullptr";
    return nullptr;
  }
  if (!m_mainWindow->IsFrameWindow()) {
    QLOG(kLogError) << "GetMainWnd returned a window that is not a frame";
    return nullptr;
  }
  if (!m_mainWindow->IsEditorFrame()) {
    QLOG(kLogError) << "GetMainWnd returned a frame that is not of type CFrameCommon";
    return nullptr;
  }
  return m_mainWindow;
}

ICasebookDocument* CAppCommon::GetActiveFrameDocument() const
{
  IEditorFrame* frame = GetActiveFrame();
  // GetActiveFrame has already logged the reason, so nothing is added here.
  if (!frame)
    return nullptr;
  ICasebookDocument* document = frame->GetActiveDocument();
  // A frame without a document is logged, and the null still goes back to the caller.
  if (!document)
    QLOG(kLogError) << "GetActiveDocument returned a nullptr";
  return document;
}
