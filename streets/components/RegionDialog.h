#pragma once
// The property dialog of the street's components (lanes, shoulders, dividers, stripes, the label).

#include "afx/WinTypes.h"

inline constexpr UINT kRegionPropertyDialog = 1163;
