#pragma once
// The backstage's fonts: the system's default GUI font with the face and cell height replaced.

#include "gdi/objects/CFont.h"

#include <string_view>

// The font of `face` at the positive (cell) height in pixels, with the weight given, or the default
// GUI font's own weight when `weight` is 0; invalid when it cannot be made.
CFont MakeBackstageFont(std::string_view face, int height, int weight = 0);
