#pragma once
// The interior page of the shape property sheet (page 1020, "Interior"): the fill pattern, the two
// colours with their brightness and the blend rotation of the edited object.

#include "attributes/ui/shapepages/InteriorFillEditor.h"
#include "attributes/ui/shapepages/ShapePropPage.h"

#include <array>

class kColorPicker;
class kIntPatternComboBox;
class wxSlider;
class wxStaticText;

class CPgShapePropInterior : public ShapePropPage {
public:
  static constexpr int kPatternId = 4194;
  static constexpr int kFirstColourId = 40752;
  static constexpr int kSecondColourId = 40755;
  static constexpr int kFirstCaptionId = 8632;
  static constexpr int kSecondCaptionId = 8633;
  static constexpr int kRotationTextId = 4202;
  static constexpr int kRotationArrowsId = 4488;
  // Per colour: slider, value text, arrows.
  static constexpr std::array<int, 3> kFirstBrightnessIds{8634, 8635, 8637};
  static constexpr std::array<int, 3> kSecondBrightnessIds{8639, 8638, 8640};

  CPgShapePropInterior(kDrawing* drawing, std::vector<DWORD> path, double* zoom);

  InteriorFillEditor& Editor() { return m_editor; }

protected:
  wxWindow* CreatePageWindow(wxWindow* parent) override;

private:
  struct Brightness {
    wxSlider* slider = nullptr;
    wxStaticText* value = nullptr;
    wxWindow* arrows = nullptr;
  };
  Brightness AddBrightness(wxWindow& page, wxSizer& sizer, int which, const std::array<int, 3>& ids);
  void SetBrightness(int which, int value);
  // Pickers, captions, brightness controls and rotation text from the editor's values.
  void Refresh();

  InteriorFillEditor m_editor;
  kIntPatternComboBox* m_pattern = nullptr;
  std::array<kColorPicker*, 2> m_pickers{};
  std::array<wxStaticText*, 2> m_captions{};
  std::array<Brightness, 2> m_brightness{};
  wxStaticText* m_rotation = nullptr;
  wxWindow* m_rotationArrows = nullptr;
};
