/*
 * Lets the user edit a shape's fill pattern, its two colours, their brightness and the blend
 * rotation. The handlers pass a change to the fill editor and then call Refresh, which sets the
 * controls from the editor, so the editor holds the state and the controls mirror it. The pattern
 * box is the exception: Refresh leaves it alone, and it is selected separately at the start and
 * after a restore. Both colours share their code through an index, 0 for the first and 1 for the
 * second.
 */
#include "attributes/ui/shapepages/CPgShapePropInterior.h"

#include "core/language/LoadResString.h"
#include "ui/controls/kColorPicker.h"
#include "ui/controls/kIntPatternComboBox.h"
#include "ui/controls/kSpinner.h"

#include <algorithm>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

namespace {

constexpr int kBrightnessRange = 100;
constexpr int kSliderSnap = 5;
constexpr int kSliderPage = 5;
constexpr int kSliderTicks = 20;

wxString FromUtf8(const std::string& text)
{
  return wxString::FromUTF8(text);
}

// The colour a picker shows: a colour that is not set shows as black.
COLORREF Shown(const viColor& colour)
{
  return colour.Qry_RGB() == viColor::kNotSet ? 0 : colour.Qry_RGB();
}

kSpinner* MakeArrows(wxWindow& page, wxWindow& buddy, int id, std::function<void(bool)> step)
{
  auto* arrows = new kSpinner;
  // The spinner belongs to this function until it is created beside its buddy. On failure it is
  // deleted and null is returned, which Refresh allows for.
  if (!arrows->CreateForBuddy(buddy, page, id, 0, 0, 0, 0)) {
    delete arrows;
    return nullptr;
  }
  arrows->SetStepHandler(std::move(step));
  return arrows;
}

}  // namespace

// The base class is built before m_editor, so Target() can already be handed to the editor here.
CPgShapePropInterior::CPgShapePropInterior(kDrawing* drawing, std::vector<DWORD> path, double* zoom)
    : ShapePropPage("Interior", drawing, std::move(path), zoom), m_editor(Target())
{}

CPgShapePropInterior::Brightness CPgShapePropInterior::AddBrightness(wxWindow& page, wxSizer& sizer, int which,
                                                                     const std::array<int, 3>& ids)
{
  Brightness controls;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(&page, wxID_ANY, "Brightness"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  controls.slider = new wxSlider(&page, ids[0], 0, -kBrightnessRange, kBrightnessRange);
  controls.slider->SetLineSize(1);
  controls.slider->SetPageSize(kSliderPage);
  controls.slider->SetTickFreq(kSliderTicks);
  // The thumb snaps to multiples of five while dragged and when released.
  controls.slider->Bind(wxEVT_SLIDER, [this, which, slider = controls.slider](wxCommandEvent&) {
    const int value = slider->GetValue();
    // Integer division drops the fraction toward zero, so half a step (2) is first added away from
    // zero on either side: 7 gives 9 / 5 * 5 = 5, 8 gives 10 / 5 * 5 = 10, and -8 gives -10.
    const int snapped = (value >= 0 ? value + kSliderSnap / 2 : value - kSliderSnap / 2) / kSliderSnap * kSliderSnap;
    // The Refresh in SetBrightness moves the thumb to the editor's value. Setting a slider from
    // code raises no slider event, so this handler does not call itself.
    SetBrightness(which, snapped);
  });
  row->Add(controls.slider, 1, wxEXPAND);
  controls.value = new wxStaticText(&page, ids[1], "0", wxDefaultPosition, wxSize(32, -1));
  row->Add(controls.value, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  sizer.Add(row, 0, wxEXPAND | wxALL, 2);
  return controls;
}

wxWindow* CPgShapePropInterior::CreatePageWindow(wxWindow* parent)
{
  auto* page = new wxPanel(parent);
  auto* column = new wxBoxSizer(wxVERTICAL);
  // The editor is initialised before its offers are asked for below. The result is kept until the
  // controls exist: on failure they are still made, but are not filled from the editor.
  const bool ready = m_editor.Exec_Init();

  m_pattern = new kIntPatternComboBox;
  m_pattern->Create(page, kPatternId);
  const BlendOffers offers = m_editor.Qry_Offers();
  m_pattern->Fill(offers.borders, offers.focusPoint);
  m_pattern->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    if (const auto number = m_pattern->Qry_SelectedNumber()) {
      m_editor.Exec_SelectPattern(static_cast<WORD>(*number));
      Refresh();
    }
  });
  column->Add(m_pattern, 0, wxEXPAND | wxALL, 4);

  const int captionIds[2] = {kFirstCaptionId, kSecondCaptionId};
  const int pickerIds[2] = {kFirstColourId, kSecondColourId};
  const int pickerNumbers[2] = {InteriorFillEditor::kFirstPicker, InteriorFillEditor::kSecondPicker};
  for (int which = 0; which < 2; ++which) {
    m_captions[which] = new wxStaticText(page, captionIds[which], "");
    column->Add(m_captions[which], 0, wxLEFT | wxTOP, 4);
    m_pickers[which] = new kColorPicker(page, pickerIds[which], wxDefaultPosition, wxDefaultSize, pickerNumbers[which]);
    // The index and picker number are captured by value, because the handler runs long after this
    // loop has ended.
    m_pickers[which]->SetPickedHandler([this, which, number = pickerNumbers[which]] {
      m_editor.Exec_PickColour(number, m_pickers[which]->GetColor());
      Refresh();
    });
    column->Add(m_pickers[which], 0, wxALL, 2);
    m_brightness[which] = AddBrightness(*page, *column, which, which == 0 ? kFirstBrightnessIds : kSecondBrightnessIds);
  }
  m_rotation = new wxStaticText(page, kRotationTextId, "");
  column->Add(m_rotation, 0, wxALL, 4);
  AddRestoreButton(*page, *column, [this] {
    m_editor.Exec_RestoreDefaults();
    // Restoring can change the fill type, and Refresh does not update the pattern box, so the type
    // is selected here.
    m_pattern->SelectNumber(m_editor.Qry_Type());
    Refresh();
  });
  AddPreview(*page, *column);
  page->SetSizer(column);
  page->Layout();

  // The arrows beside the brightness values step by one, those beside the rotation by five degrees.
  const std::array<int, 2> arrowIds{kFirstBrightnessIds[2], kSecondBrightnessIds[2]};
  // Made after Layout, because the arrows are placed beside value texts that have their positions
  // only then.
  for (int which = 0; which < 2; ++which)
    m_brightness[which].arrows = MakeArrows(*page, *m_brightness[which].value, arrowIds[which], [this, which](bool up) {
      const viColor& colour = which == 0 ? m_editor.Qry_First() : m_editor.Qry_Second();
      // The step starts from the editor's brightness and skips the slider's snapping, so values
      // between multiples of five can be reached: 10 goes up to 11. At 100 a step up stays at 100.
      SetBrightness(which, std::clamp(colour.Qry_Brightness() + (up ? 1 : -1), -kBrightnessRange, kBrightnessRange));
    });
  m_rotationArrows = MakeArrows(*page, *m_rotation, kRotationArrowsId, [this](bool up) {
    m_editor.Exec_StepRotation(up);
    Refresh();
  });
  if (ready) {
    m_pattern->SelectNumber(m_editor.Qry_Type());
    Refresh();
  }
  return page;
}

void CPgShapePropInterior::SetBrightness(int which, int value)
{
  m_editor.Exec_SetBrightness(which, value);
  Refresh();
}

// Needs every control except the arrows to exist, so it must not run before CreatePageWindow has
// made them; only the arrow pointers are tested for null.
void CPgShapePropInterior::Refresh()
{
  const viColor* colours[2] = {&m_editor.Qry_First(), &m_editor.Qry_Second()};
  m_captions[0]->SetLabel(FromUtf8(LoadResString(m_editor.Qry_FirstCaption())));
  m_captions[1]->SetLabel(FromUtf8(LoadResString(m_editor.Qry_SecondCaption())));
  m_pickers[1]->Enable(m_editor.Qry_SecondEnabled());
  for (int which = 0; which < 2; ++which) {
    m_pickers[which]->SetColor(Shown(*colours[which]));
    const bool enabled = m_editor.Qry_BrightnessEnabled(which);
    const int shown = m_editor.Qry_BrightnessShown(which);
    Brightness& controls = m_brightness[which];
    controls.slider->Enable(enabled);
    controls.slider->SetValue(shown);
    controls.value->Enable(enabled);
    controls.value->SetLabel(std::to_string(shown));
    if (controls.arrows != nullptr)
      controls.arrows->Enable(enabled);
  }
  const bool rotation = m_editor.Qry_RotationVisible();
  m_rotation->SetLabel(FromUtf8(m_editor.Qry_RotationText()));
  m_rotation->Show(rotation);
  if (m_rotationArrows != nullptr)
    m_rotationArrows->Show(rotation);
}
