/*
 * Keeps three rows of slider, text and spin position in step with the image's adjustment values.
 * Slider notifications go through m_rule, which picks value and phase; spin clicks compute their
 * own value but take the phase from the same rule, so both can continue one run of changes. Either
 * way the change goes out as a shape attribute event, and Ntfy_Idle later reads the image back.
 */
#include "images/ui/tools/ImageBrightnessTools.h"

#include "control/windows/IWindowDrawing.h"
#include "control/windows/ImageAdjustments.h"
#include "core/commands/EditorFrameCommands.h"
#include "shapes/events/event_shapeAttrib.h"

#include <vector>

namespace {

// The slider command whose keyword and image value each row shows.
constexpr std::array<UINT, ImageBrightnessTools::kRows> kRowCommands = {Commands::kBrightness, Commands::kContrast,
                                                                        Commands::kMidtones};
}  // namespace

ImageBrightnessTools::ImageBrightnessTools(IWindowDrawing& drawing, kDrawWndContext& context)
    : m_drawing(drawing), m_context(context)
{}

void ImageBrightnessTools::Ntfy_Slider(int row, TrackbarCode code, int position)
{
  const std::string keyword = image_adjustments::KeywordOf(kRowCommands.at(row));
  const auto step = m_rule.OnSlider(code, position, ImageValue(row), keyword);
  if (!step)
    return;
  // A release sets all three parts of the row through Show. Other notifications move just the
  // slider and text, so the spin position catches up on release.
  if (code == TrackbarCode::kThumbReleased) {
    Show(row, step->slider);
  } else {
    m_rows.at(row).slider = step->slider;
    m_rows.at(row).text = std::to_string(step->slider);
  }
  if (step->applied)
    Apply(row, *step->applied, step->phase);
}

void ImageBrightnessTools::Ntfy_Spin(int row, SpinCode code)
{
  // The spin steps from the slider's value and, like the original tool, is not held to its range.
  int value = m_rows.at(row).slider;
  switch (code) {
  case SpinCode::kLineUp:
    ++value;
    break;
  case SpinCode::kLineDown:
    --value;
    break;
  case SpinCode::kOther:
    break;
  }
  // From a slider at 20, a first click up applies 21 with phase 1 and the next applies 22 with
  // phase 3, as the keyword repeats.
  Apply(row, value, m_rule.NextPhase(image_adjustments::KeywordOf(kRowCommands.at(row))));
  Show(row, value);
}

bool ImageBrightnessTools::Ntfy_Idle()
{
  bool changed = false;
  for (int row = 0; row < kRows; ++row) {
    const int value = ImageValue(row);
    // Only the slider value is compared, so a text or spin position that differs by itself does
    // not count as a change.
    if (m_rows.at(row).slider != value) {
      Show(row, value);
      changed = true;
    }
  }
  return changed;
}

void ImageBrightnessTools::Apply(int row, int value, int phase)
{
  const std::string keyword = image_adjustments::KeywordOf(kRowCommands.at(row));
  event_shapeAttrib event(&m_context, keyword, "", "", "", value, phase, 0);
  // The target is the active layer's first shape: on an image page, the picture.
  std::vector<DWORD> path;
  // Without a first shape nothing is sent, and the next Ntfy_Idle returns the row to the image's
  // value.
  if (m_drawing.Qry_FirstShapePath(path))
    m_drawing.Exec_ShapeAttrib(event, path);
}

int ImageBrightnessTools::ImageValue(int row) const
{
  return image_adjustments::SliderPosition(kRowCommands.at(row), image_adjustments::Qry_ImageAdjustments(&m_drawing));
}

void ImageBrightnessTools::Show(int row, int value)
{
  Row& shown = m_rows.at(row);
  shown.slider = value;
  shown.text = std::to_string(value);
  shown.spin = value;
}
