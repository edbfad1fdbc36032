/*
 * Reduces the fonts to pixel heights, lets the entry rules choose a size and returns the matching
 * font. The result points into the caller's ButtonFonts and must not outlive it.
 */
#include "forms/ui/controls/ButtonFonts.h"

#include "forms/entryrules/IconButtonRules.h"

namespace {
// A missing or invalid font has no height.
std::optional<int> HeightOf(const std::optional<wxFont>& font)
{
  if (!font || !font->IsOk())
    return std::nullopt;
  return font->GetPixelSize().y;
}
}  // namespace

const wxFont* ChooseButtonFont(const RECT& device, const ButtonFonts& fonts)
{
  switch (icon_buttons::ChooseButtonFont(device, HeightOf(fonts.large), HeightOf(fonts.medium), HeightOf(fonts.small)))
  {
  case icon_buttons::ButtonFont::kLarge:
    return &*fonts.large;
  case icon_buttons::ButtonFont::kMedium:
    return &*fonts.medium;
  case icon_buttons::ButtonFont::kSmall:
    return &*fonts.small;
  case icon_buttons::ButtonFont::kNone:
    break;
  }
  return nullptr;
}
