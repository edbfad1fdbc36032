#pragma once
// The rotation tool dialog beside an open picture: three links that turn the picture a quarter left,
// a quarter right or half round, each as an undoable command of the image page.

#include <wx/panel.h>

class IWindowDrawing;
class MessageEvent;
class kDrawWndContext;

class kDlgImageToolsRotation : public wxPanel {
public:
  static constexpr unsigned kLayout = 1340;

  kDlgImageToolsRotation(IWindowDrawing& drawing, kDrawWndContext& context);

  // Loads the layout as a modeless child of the tools panel, its link texts made links; false when
  // the layout lacks one.
  bool Create(wxWindow* parent);

private:
  void OnMessage(MessageEvent& event);

  IWindowDrawing& m_drawing;
  kDrawWndContext& m_context;
};
