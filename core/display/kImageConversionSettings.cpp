/*
 * Fills one set of conversion settings from an INI section and settles the output format through
 * the image format table. Load and SetFormat both end in TakeRow, which writes type code and
 * extension together so that the two stay in step.
 */
#include "core/display/kImageConversionSettings.h"

#include "afx/TextUtil.h"
#include "core/settings/ProfileAccess.h"
#include "imaging/CISImageEx.h"
#include "imaging/ImageSaveFormat.h"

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
    // A limit of 1024 gives 4; 0 or a negative one gives 0.
    return pixelLimit > 0 ? 4 : 0;
  }
}

}  // namespace

void kImageConversionSettings::Load(const std::string& section, const std::string& defaultFormat, int defaultPixelLimit,
                                    int defaultColorBits)
{
  colorBits = IniReadInt(section, "ColorBits", defaultColorBits);
  pixelLimit = IniReadInt(section, "ResolutionPixels", defaultPixelLimit);
  dotsPerInch = IniReadInt(section, "ResolutionDpi", kDefaultDpi);
  quality = IniReadInt(section, "Quality", kDefaultQuality);
  sizeClass = SizeClassOf(pixelLimit);
  // Cleared first because the attach section returns early and TakeRow ignores an unknown name; a
  // reused object would otherwise keep its earlier format.
  format = 0;
  extension.clear();
  if (TextUtil::EqualsNoCase(section, kOnAttachSection))
    return;
  TakeRow(FindImageFormat(IniReadString(section, "Format", defaultFormat), colorBits));
}

void kImageConversionSettings::SetFormat(int type)
{
  if (const ImageSaveFormat* row = FindImageFormatOfType(type))
    TakeRow(row);
  else
    TakeRow(FindImageFormatOfType(ImageType::kJpeg));
}

void kImageConversionSettings::TakeRow(const ImageSaveFormat* row)
{
  if (row == nullptr)
    return;
  format = row->saveType;
  extension = TextUtil::ToLower(row->extension);
}
