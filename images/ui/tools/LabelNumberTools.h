#pragma once
// The decisions of the label-number dialog, without its window: the next label number a drawing keeps
// in its property, and the spin bar's steps, which never go below the first label.

#include "images/ui/tools/ImageBrightnessTools.h"

#include <string>

class IWindowDrawing;

namespace label_number_tools {

// The drawing property holding the next label number.
inline constexpr unsigned kNextLabelProperty = 1018;

// The number the property text shows: 1 unless it is a positive number.
int Shown(const std::string& property);
// The number after a spin step from the current one; at least 1.
int Stepped(int current, SpinCode code);

// The text the dialog shows for the drawing's next label number.
std::string Text(IWindowDrawing& drawing);
// Steps the drawing's next label number and writes it back; answers the new number.
int Exec_Step(IWindowDrawing& drawing, SpinCode code);

}  // namespace label_number_tools
