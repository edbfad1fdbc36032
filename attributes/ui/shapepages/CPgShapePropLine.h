#pragma once
// The line page of the shape property sheet (page 1021): line colour, pattern and width of the
// edited object and, for a rectangle, the corner radius. Its tab caption is the string the command
// chose ("Border", "Stripes", "Stripe" or "Line").

#include "attributes/ui/shapepages/LineStyleEditor.h"
#include "attributes/ui/shapepages/ShapePropPage.h"

class kColorPicker;
class kLinePatternComboBox;
class wxTextCtrl;
class wxStaticText;

class CPgShapePropLine : public ShapePropPage {
public:
  static constexpr int kColourId = 40753;
  static constexpr int kColourPicker = 1;
  static constexpr int kPatternId = 4226;
  static constexpr int kWidthId = 4831;
  static constexpr int kWidthSpinId = 4232;
  static constexpr int kCornerId = 4452;
  static constexpr int kCornerLabelId = 4456;
  static constexpr int kCornerSpinId = 4455;

  CPgShapePropLine(kDrawing* drawing, std::vector<DWORD> path, UINT caption, double* zoom);

  // Leaving the page commits the width; a width that is no length keeps the page.
  bool OnKillActive() override;

  LineStyleEditor& Editor() { return m_editor; }

protected:
  wxWindow* CreatePageWindow(wxWindow* parent) override;

private:
  void Reload();
  void CommitWidth(int step);
  void CommitCorners(int step);

  LineStyleEditor m_editor;
  kColorPicker* m_colour = nullptr;
  kLinePatternComboBox* m_pattern = nullptr;
  wxTextCtrl* m_width = nullptr;
  wxTextCtrl* m_corner = nullptr;
};
