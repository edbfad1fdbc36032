#pragma once
// Document and shape property numbers, values and flags that the zeruriz and edit-table code reads.

#include "core/tables/DocProperties.h"
#include "core/tables/ShapeProperties.h"

#include <cstdint>

// DocType of a zeruriz itself.
inline constexpr int kDocTypeZeruriz = 1;

// Scene type of a form page.
inline constexpr int kSceneTypeForm = 1;

struct ShapeFlagBits {
  int flagSet;
  std::uint32_t bits;
};
inline constexpr ShapeFlagBits kFlagFormShowInMngr{2, 0x2};
