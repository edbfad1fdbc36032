#pragma once
// What the casebook document template needs of a host application that registers it: the frames of
// its documents, the host's main frame class with its single-document state, the application's
// current document and the path-naming flag of new documents. The control module registers no
// template and implements none of it.

#include "afx/WinTypes.h"

#include <string>

class CCasebookDoc;
class IEditorFrame;

class ICasebookTemplateHost {
public:
  virtual ~ICasebookTemplateHost() = default;

  // A new frame with the document's views under the parent (null: none); null when it cannot be made.
  virtual IEditorFrame* CreateNewFrame(CCasebookDoc& document, IEditorFrame* parent) = 0;
  virtual void DestroyFrame(IEditorFrame& frame) = 0;
  // Shows the frame with its views updated, made visible when asked.
  virtual void InitialUpdateFrame(IEditorFrame& frame, CCasebookDoc& document, bool makeVisible) = 0;
  // Whether the active window is the thread's main window.
  virtual bool IsActiveWindowMain() = 0;
  // Sends the message to the descendant window of the frame with the control identifier; false when
  // there is none.
  virtual bool SendToDescendant(IEditorFrame& frame, int controlId, UINT msg, WPARAM wParam,
                                const std::string& text) = 0;

  // Whether the frame is of the host's main frame class.
  virtual bool IsHostMainFrame(IEditorFrame& frame) = 0;
  // Whether the host's main frame shows its single document already.
  virtual bool ShowsSingleDocument(IEditorFrame& frame) = 0;
  // Asks the host's main frame to give its single document up for a new file; false when it refuses.
  virtual bool ReleaseSingleDocument(IEditorFrame& frame) = 0;
  // The application's current document; null when there is none.
  virtual CCasebookDoc* GetCurrentDocument() = 0;
  // Whether new documents take the path of the empty file they are made for.
  virtual bool NamesNewDocumentsByPath() = 0;
};
