#pragma once
// The ribbon's image adjustment sliders of an image page: brightness (40513), contrast (40514) and
// midtones (40515), each tied to the attribute keyword that sets its value on the page's image.

#include "afx/WinTypes.h"
#include "shapes/seams/ImageShapeServices.h"

class IWindowDrawing;

namespace image_adjustments {

// A slider shows its value within this range either side of 0.
constexpr int kSliderLimit = 100;
// A slider moves its value in steps of this size.
constexpr int kSliderStep = 5;

// The attribute keyword of the slider's command ("IE_BR", "IE_CONT", "IE_MT"); null for any other.
const char* KeywordOf(UINT command);
// Brightness, contrast and midtones of the first image of the active layer; all 0 without a drawing,
// an active layer or an image.
ImageEffectValues Qry_ImageAdjustments(IWindowDrawing* drawing);
// The position the command's slider shows for the values: its value as a signed number within the
// slider's range; 0 for a command that has no slider.
int SliderPosition(UINT command, const ImageEffectValues& values);

}  // namespace image_adjustments
