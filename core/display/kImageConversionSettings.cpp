#include "core/display/kImageConversionSettings.h"

#include "core/settings/ProfileAccess.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int kDefaultDpi = 200;
constexpr int kDefaultQuality = 75;

int SizeClassOf(int pixelLimit)
{
  switch (pixelLimit) {
  case 800:
    return 1;
  case 1200:
    return 2;
  case 1600:
    return 3;
  default:
    return pixelLimit > 0 ? 4 : 0;
  }
}

}  // namespace

void kImageConversionSettings::Load(const std::string& section, const std::string& defaultFormat, int defaultPixelLimit,
                                    int defaultColorBits)
{
  colorBits = IniReadInt(section, "ColorBits", defaultColorBits);
  pixelLimit = IniReadInt(section, "ResolutionPixels", defaultPixelLimit);
  sizeClass = SizeClassOf(pixelLimit);
  dotsPerInch = IniReadInt(section, "ResolutionDpi", kDefaultDpi);
  quality = IniReadInt(section, "Quality", kDefaultQuality);
  if (section == kOnAttachSection)
    return;
  extension = IniReadString(section, "Format", defaultFormat);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}
