#pragma once
// The label-number dialog: the next label number of the drawing, stepped by a spin bar that never
// goes below the first label and written back to the drawing as it changes.

#include <wx/dialog.h>

class IWindowDrawing;
class MessageEvent;
class wxSizeEvent;
class wxSpinEvent;
class wxStaticText;

class kDlgLabel_Area : public wxDialog {
public:
  static constexpr unsigned kLayout = 2436;
  static constexpr int kValueText = 5121;
  static constexpr int kSpin = 5124;

  explicit kDlgLabel_Area(IWindowDrawing& drawing);

  // Loads the layout as a modeless child of the tools panel and shows the number; false when the
  // layout lacks a control.
  bool Create(wxWindow* parent);
  // The editor's idle update while the panel is shown.
  void Ntfy_IdleUpdate();

private:
  void OnSpin(wxSpinEvent& event);
  void OnMessage(MessageEvent& event);
  void OnSize(wxSizeEvent& event);
  // Shows the drawing's number when the text differs.
  void ShowNumber();

  IWindowDrawing& m_drawing;
  wxStaticText* m_text = nullptr;
  // The number's width in the layout, the most it takes beside the spin bar.
  int m_textWidth = 0;
};
