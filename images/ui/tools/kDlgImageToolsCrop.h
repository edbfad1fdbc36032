#pragma once
// The crop tool dialog beside an open picture: where a crop goes (a new attachment, the clipboard or
// in place of the picture) and the "Crop" button that starts and ends the crop tool. Its decisions
// are ImageCropTools'; this window shows them.

#include "images/ui/tools/ImageCropTools.h"

#include <wx/panel.h>

class MessageEvent;
class wxCommandEvent;
class wxShowEvent;
class wxSizeEvent;
class wxToggleButton;

class kDlgImageToolsCrop : public wxPanel {
public:
  static constexpr unsigned kLayout = 2413;
  // The destination radio buttons.
  static constexpr int kNewAttachment = 5057;
  static constexpr int kClipboard = 5058;
  static constexpr int kReplaceImage = 5056;
  // The separator the "Crop" button goes under.
  static constexpr int kButtonSeparator = 5006;

  // The owner receives the tool requests.
  kDlgImageToolsCrop(IWindowDrawing& drawing, TargetId owner);

  // Loads the layout as a modeless child of the tools panel and creates the "Crop" button; false when
  // the layout lacks a control.
  bool Create(wxWindow* parent);
  // The editor's idle update while the panel is shown.
  void Ntfy_IdleUpdate();

  wxToggleButton* CropButton() const { return m_button; }

private:
  void OnDestination(wxCommandEvent& event);
  void OnCrop(wxCommandEvent& event);
  void OnShow(wxShowEvent& event);
  // The button spans the client width less the margin on each side, as wide as the tools pane makes the page.
  void OnSize(wxSizeEvent& event);
  void OnMessage(MessageEvent& event);

  ImageCropTools m_tools;
  wxToggleButton* m_button = nullptr;
  int m_margin = 0;
};
