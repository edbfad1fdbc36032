#pragma once
// What a document asks of each of its views: messages sent to the view, updates with a hint, and the
// frame the view lives in. The casebook views of the user-interface shell implement it; a view adds
// itself to its document and removes itself before it goes.

#include "afx/WinTypes.h"

class IEditorFrame;

class IDocumentView {
public:
  virtual ~IDocumentView() = default;

  // Delivers the message to the view at once.
  virtual void SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
  // The document changed; the hint says how (0: anything).
  virtual void OnUpdate(LPARAM hint) = 0;
  // The frame that holds the view; null while it has none.
  virtual IEditorFrame* GetParentFrame() = 0;
};
