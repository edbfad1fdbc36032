#pragma once
// The module's view of a top-level window that may be an editor frame: what the module object asks
// of its active frame. The window layer implements it; messages travel through its message target.

#include "afx/WinTypes.h"

#include <string>

class CEditorInstance;
class ICasebookCloud;
class ICasebookDocument;
class PrintDevice;

class IEditorFrame {
public:
  virtual ~IEditorFrame() = default;

  // A frame window at all (dialogs and plain windows are not).
  virtual bool IsFrameWindow() const = 0;
  // A frame of the editor's own frame class.
  virtual bool IsEditorFrame() const = 0;
  // The casebook of the frame's active view; null when it has none or it is not a casebook.
  virtual ICasebookDocument* GetActiveDocument() = 0;
  // Delivers a message to the frame itself, or to every window below it.
  virtual void SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
  virtual void SendMessageToDescendants(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
  // Delivers a message to the frame itself and answers it; 0 from a frame that gives no answers.
  virtual LRESULT SendMessageForAnswer(UINT msg, WPARAM wParam, LPARAM lParam)
  {
    SendMessage(msg, wParam, lParam);
    return 0;
  }
  // Queues a message for the frame; a frame without a queue of its own delivers it at once.
  virtual void PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) { SendMessage(msg, wParam, lParam); }
  // The frame's printer (message 1730), made from the default printer on the first request and kept
  // by the frame; null when the frame has none.
  virtual PrintDevice* Qry_Printer() = 0;
  // Delivers a message to the frame's side pane; nothing for a frame without one.
  virtual void SendMessageToSidePane(UINT /*msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {}
  // 1775: a file given for attachment to the frame's casebook; the answer is the link text that
  // stands for it, empty when the frame attached nothing.
  virtual std::string Exec_AttachFile(const std::string& /*file*/) { return {}; }
  // The editing context of the frame's control; null for a frame without one.
  virtual CEditorInstance* GetEditorInstance() const { return nullptr; }
  // The frame's own casebook server client, which its pages use; null for a frame without one.
  virtual ICasebookCloud* GetCasebookCloud() const { return nullptr; }
  // The status bar's first pane shows the text (the map view's texts); nothing without a status bar.
  virtual void SetStatusPaneText(const std::string& /*text*/) {}
  // The map page's loading-state bits as the map view last set them.
  virtual void SetMapPageLoading(int /*bits*/) {}
  virtual int Qry_MapPageLoading() const { return 0; }
  // Shows the web editor item of that identifier (a GUID text); nothing for a frame without one.
  virtual void ShowWebEditorItem(const std::string& /*guid*/) {}
  // The shape property pages' OK: the frame's drawing window repaints.
  virtual void InvalidateDrawingWindow() {}
};
