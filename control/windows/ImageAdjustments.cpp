/*
 * Links each slider command to its keyword and its value: Qry_ImageAdjustments reads the values of
 * one image, and SliderPosition turns the one a command picks into a position.
 */
#include "control/windows/ImageAdjustments.h"

#include "control/windows/IWindowDrawing.h"
#include "core/commands/EditorFrameCommands.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace image_adjustments {

const char* KeywordOf(UINT command)
{
  switch (command) {
  case Commands::kBrightness:
    return "IE_BR";
  case Commands::kContrast:
    return "IE_CONT";
  case Commands::kMidtones:
    return "IE_MT";
  default:
    return nullptr;
  }
}

ImageEffectValues Qry_ImageAdjustments(IWindowDrawing* drawing)
{
  ImageEffectValues values;
  if (drawing == nullptr)
    return values;
  const std::vector<kShape*> images = drawing->Qry_Images(true);
  // A failed read answers with a fresh object, so nothing half-filled in values reaches the
  // sliders.
  if (images.empty() || !ReadImageEffects(*images.front(), values))
    return ImageEffectValues{};
  return values;
}

int SliderPosition(UINT command, const ImageEffectValues& values)
{
  // Unsigned here, so the cast must come before the clamp: 65516 becomes -20, while clamping it
  // uncast would give 100.
  WORD stored = 0;
  switch (command) {
  case Commands::kBrightness:
    stored = values.brightness;
    break;
  case Commands::kContrast:
    stored = values.contrast;
    break;
  case Commands::kMidtones:
    stored = values.midtone;
    break;
  default:
    return 0;
  }
  // The image keeps its values as signed 16-bit numbers.
  return std::clamp<int>(static_cast<std::int16_t>(stored), -kSliderLimit, kSliderLimit);
}

}  // namespace image_adjustments
