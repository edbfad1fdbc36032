#pragma once
// The drawing property that holds the scene type, declared once for every header that names it.

#include <cstdint>

inline constexpr std::uint16_t kPropSceneType = 82;
