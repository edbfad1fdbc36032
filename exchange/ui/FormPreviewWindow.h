#pragma once
// The form preview of the new case page and the case manager: a drawing control in the place their
// layouts keep for it, with the frame whose caption names the previewed form. It shows what the
// preview rules (case_forms::ShowFormPreview) hand it.

#include "exchange/wizard/FormPreview.h"

#include <memory>
#include <string>

class kDrawingWnd;
class WindowDrawing;
class wxStaticBox;
class wxWindow;

class FormPreviewWindow : public case_forms::IFormPreviewWindow {
public:
  FormPreviewWindow();
  ~FormPreviewWindow() override;

  // Puts a drawing control in place of the layout's control `preview` of the parent and takes the
  // frame `caption` for the caption; false when the layout has no such control.
  bool AttachInPlace(wxWindow& parent, int preview, int caption);
  // The window is being destroyed (its owner says so while the control is still there): the control
  // lets go of the shown drawing first.
  void Detach();

  void SetDrawing(kDrawing* drawing, int margin, bool fit, bool fitWidth, bool erase, bool renderExtent) override;
  int DialogUnitsToPixelsX(int units) const override;
  void SetCaption(const std::string& text) override;
  void Repaint() override;

private:
  kDrawingWnd* m_window = nullptr;
  wxStaticBox* m_caption = nullptr;
  std::unique_ptr<WindowDrawing> m_shown;
};
