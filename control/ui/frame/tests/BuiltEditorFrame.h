#pragma once
// An editor frame over a casebook that a test builds as the control's frame builds itself: the
// window, then the creation sequence.

#include "control/ui/frame/CFrameCommon.h"

class BuiltEditorFrame : public CFrameCommon {
public:
  explicit BuiltEditorFrame(CCasebookDoc* document) { SetDocument(document); }
  // OnCreate's answer: 0 when the frame was made.
  int Build()
  {
    long style = wxDEFAULT_FRAME_STYLE;
    PreCreateWindow(style);
    Create(nullptr, wxID_ANY, "frame", wxPoint(0, 0), wxSize(900, 700), style & ~wxMAXIMIZE);
    LoadFrame();
    return OnCreate();
  }
};
