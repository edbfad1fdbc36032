#pragma once
// How images are converted when they are attached or exported: the output format, colour depth,
// pixel limit, resolution and quality of one section of the application INI file.

#include "afx/CObject.h"

#include <string>

class kImageConversionSettings : public CObject {
public:
  // The section that attaching reads; it never names an output format.
  static constexpr char kOnAttachSection[] = "ImageConversion_OnAttach";

  // Reads "ColorBits", "ResolutionPixels", "ResolutionDpi" (default 200), "Quality" (default 75) and,
  // except for the attach section, "Format" (lower-cased into the extension) from the section.
  void Load(const std::string& section, const std::string& defaultFormat, int defaultPixelLimit, int defaultColorBits);
  // Conversion changes an image only when a positive pixel limit is set.
  bool IsActive() const { return pixelLimit > 0; }

  // 0 to 4 from the pixel limit: 0 none (or negative), 1 800, 2 1200, 3 1600, 4 any other.
  int sizeClass = 0;
  // Longest side in pixels after conversion; 0 keeps the size.
  int pixelLimit = 0;
  int dotsPerInch = 0;
  int quality = 0;
  int colorBits = 0;
  // Image type code of the output format, 0 while none is set.
  int format = 0;
  // The output format's name in lower case ("jpg", "png" ...); empty when none is named.
  std::string extension;
};
