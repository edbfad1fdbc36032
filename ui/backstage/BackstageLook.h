#pragma once
// What the backstage's windows share of its look and of their layouts' conventions.

#include "afx/WinTypes.h"

// The background of everything in the backstage.
inline constexpr COLORREF kBackstageWhite = 0xFFFFFF;
// The grey of hints and descriptions.
inline constexpr COLORREF kBackstageGreyText = 0x7F7F7F;
// The grey of separator lines.
inline constexpr COLORREF kBackstageLineGrey = 0xE1E1E1;
// The number a layout gives a static without a number of its own.
inline constexpr int kNoControlNumber = 0xFFFF;
