#pragma once
// The modal "Print to Scale" dialog (layout 1093): the scale list (4528), the custom scale (4279)
// with its spin control (4529) and Apply (12321), Print Border Lines (4022) and Print Scale (4026),
// Print Setup (4282) and Page Setup (4281), the scale (4248) and sheet-count (4249) texts and the
// preview of the sheets where the hidden box 4416 lies. Its rules are the controller's; the window
// shows them and passes the user's actions on.

#include "measure/printing/PrintToScaleController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <wx/dialog.h>

class CDC;
class IPrintSetupDialogs;
class kDrawing;
class wxCommandEvent;
class wxPaintEvent;
class wxSpinEvent;

class CDlgPrintToScale : public wxDialog {
public:
  // On a copy of the drawing (not owned, its scale changes), printing under the job title; the print
  // and page setup dialogs are the toolkit's unless others are given.
  CDlgPrintToScale(kDrawing& copy, std::string jobTitle, std::unique_ptr<IPrintSetupDialogs> setupDialogs = {});
  ~CDlgPrintToScale() override;

  // Builds layout 1093 of the current resource library and opens the controller on the copy; false
  // when the library has no such layout or a control is missing.
  bool Create(wxWindow* parent);

  PrintToScaleController& Controller() { return m_controller; }
  // What the caller stores on the drawing after the dialog ended with wxID_OK.
  PrintToScaleResults Qry_Results() const { return m_controller.Qry_Results(); }
  // The preview's rectangle in client coordinates and the gap between its sheets.
  wxRect PreviewRect() const;
  int PreviewGap() const;
  // The inside of the preview's frame, `width` by `height` pixels: grey, with the sheets and their
  // tiles; false (nothing painted) while there are no sheets to show.
  bool PaintPreview(CDC& dc, int width, int height);

private:
  void OnSelChangeScaleList(wxCommandEvent& event);
  void OnApply(wxCommandEvent& event);
  void OnDeltaPosSpin(wxSpinEvent& event);
  void OnBorder(wxCommandEvent& event);
  void OnScaleDescrip(wxCommandEvent& event);
  void OnPrintSetup(wxCommandEvent& event);
  void OnPageSetup(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnPaint(wxPaintEvent& event);

  // The typed scale number; false (a message shown) when the field holds no whole number >= 0.
  bool ReadTypedScale(std::uint32_t& typed);
  // The controller's list, selection, scale, texts and options into the controls; the preview
  // painted again.
  void UpdateControls(bool refillList);

  PrintToScaleController m_controller;
  std::unique_ptr<IPrintSetupDialogs> m_setupDialogs;
};
