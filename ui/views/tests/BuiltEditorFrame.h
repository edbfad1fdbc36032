#pragma once
// An editor frame over a casebook, built as the control builds one: created without being maximised,
// its accelerators loaded and its parts made (OnCreate's answer, 0 when all went well).

#include "control/ui/frame/CFrameCommon.h"

class BuiltEditorFrame : public CFrameCommon {
public:
  explicit BuiltEditorFrame(CCasebookDoc* document) { SetDocument(document); }
  int Build()
  {
    long style = wxDEFAULT_FRAME_STYLE;
    PreCreateWindow(style);
    Create(nullptr, wxID_ANY, "frame", wxPoint(0, 0), wxSize(900, 700), style & ~wxMAXIMIZE);
    LoadFrame();
    return OnCreate();
  }
};
