#pragma once
// What the street layer tests share: streets along x with a stored surface.

#include "streets/street/tests/StreetTestSupport.h"

#include <memory>
#include <string>

// A street along x at the height, two lanes of 100, with its surface property as given ("" leaves
// it derived).
inline std::unique_ptr<kStrt> StreetAt(std::int32_t y, const std::string& surface)
{
  auto street = std::make_unique<kStrt>(SPoint(-2000, y), SPoint(2000, y), kFeet, 2, 100, 0, 50);
  street->SetProperty(kStrt::kPropSurface, surface);
  return street;
}
