#pragma once
// The annotation tool dialog beside an open picture: a column of check-style buttons, one per drawing
// tool, that choose the tool on the image page or put it down again. Its decisions are
// ImageAnnotationTools'; this window shows them.

#include "images/ui/tools/ImageAnnotationTools.h"

#include <map>
#include <wx/panel.h>

class MessageEvent;
class wxCommandEvent;
class wxSizeEvent;
class wxToggleButton;

class kDlgImageToolsAnnotation : public wxPanel {
public:
  static constexpr unsigned kLayout = 1353;
  // The separator under the caption; the buttons start two margins below it.
  static constexpr int kSeparator = 5005;

  // The owner receives the tool requests.
  kDlgImageToolsAnnotation(IWindowDrawing& drawing, TargetId owner);

  // Loads the layout as a modeless child of the tools panel and creates the buttons; false when the
  // layout lacks the separator.
  bool Create(wxWindow* parent);
  // The editor's idle update while the panel is shown.
  void Ntfy_IdleUpdate();

  // The tool's button; null for a command without one.
  wxToggleButton* Button(UINT command) const;

private:
  // The client width less a margin on each side.
  int AcrossWidth() const;
  // The separator and the buttons span the client width less a margin on each side, as wide as the tools
  // pane makes the page.
  void LayOutAcross();
  void OnButton(wxCommandEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnMessage(MessageEvent& event);
  // Checks exactly the buttons the decisions left checked.
  void ShowChecked();

  ImageAnnotationTools m_tools;
  wxWindow* m_separator = nullptr;
  int m_margin = 0;
  std::map<UINT, wxToggleButton*> m_buttons;
};
