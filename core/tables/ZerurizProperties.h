#pragma once
// Document and shape property numbers, values and flags that the zeruriz and edit-table code reads.

#include "core/tables/SceneTypeProperty.h"

#include <cstdint>

inline constexpr std::uint16_t kDocPropFsMasterFile = 1;
inline constexpr std::uint16_t kDocPropFsVersion = 3;
inline constexpr std::uint16_t kDocPropFsCustSettings = 9;
inline constexpr std::uint16_t kDocPropDocType = 22;

// DocType of a zeruriz itself.
inline constexpr int kDocTypeZeruriz = 1;

inline constexpr std::uint16_t kPropName = 17;
inline constexpr std::uint16_t kPropFormGroupName = 77;
inline constexpr std::uint16_t kPropZerurizName = 1003;

// Scene type of a form page.
inline constexpr int kSceneTypeForm = 1;

struct ShapeFlagBits {
  int flagSet;
  std::uint32_t bits;
};
inline constexpr ShapeFlagBits kFlagFormShowInMngr{2, 0x2};
