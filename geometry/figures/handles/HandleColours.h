#pragma once
// The colours of stripe grips: green on screen, magenta while a stripe is edited.

#include "afx/WinTypes.h"

inline constexpr COLORREF kGripGreen = RGB(0, 255, 0);
inline constexpr COLORREF kGripMagenta = RGB(255, 0, 255);
