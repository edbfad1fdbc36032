#pragma once
// The decisions of the label-number dialog, without its window: the next label number a drawing keeps
// in its property, and the spin bar's steps, which never go below the first label.

#include "images/ui/tools/ImageBrightnessTools.h"

#include <string>

namespace label_number_tools {

// The drawing property holding the next label number.
inline constexpr unsigned kNextLabelProperty = 1018;

// The number the property text shows: 1 unless it is a positive number.
int Shown(const std::string& property);
// The number after a spin step from the current one; at least 1.
int Stepped(int current, SpinCode code);

}  // namespace label_number_tools
