#pragma once
// The brightness, contrast and midtones tool dialog beside an open picture: three rows of slider,
// value text and spin bar whose changes adjust the picture as undoable steps. Its decisions are
// ImageBrightnessTools'; this window shows them and turns the toolkit's events into them.

#include "images/ui/tools/ImageBrightnessTools.h"

#include <wx/panel.h>

class IWindowDrawing;
class MessageEvent;
class kDrawWndContext;
class wxScrollEvent;
class wxShowEvent;
class wxSizeEvent;
class wxSpinEvent;

class kDlgImageToolsBrightness : public wxPanel {
public:
  static constexpr unsigned kLayout = 1342;
  // The first control of each kind; the rows follow at +1 and +2.
  static constexpr int kFirstSlider = 4978;
  static constexpr int kFirstValueText = 5010;
  static constexpr int kFirstSpin = 4985;
  static constexpr int kFirstSeparator = 5005;

  kDlgImageToolsBrightness(IWindowDrawing& drawing, kDrawWndContext& context);

  // Loads the layout as a modeless child of the tools panel; false when the layout lacks a control.
  bool Create(wxWindow* parent);
  // The editor's idle update while the panel is shown.
  void Ntfy_IdleUpdate();

private:
  void OnSlider(wxScrollEvent& event);
  void OnSpin(wxSpinEvent& event);
  void OnShow(wxShowEvent& event);
  // Each row to the client width: the spin bar at the right margin, the value text directly left of it,
  // the slider up to the value text less a margin, the separator to the right margin.
  void OnSize(wxSizeEvent& event);
  void OnMessage(MessageEvent& event);
  // Shows the rows as the decisions left them.
  void ShowRows();

  ImageBrightnessTools m_tools;
};
