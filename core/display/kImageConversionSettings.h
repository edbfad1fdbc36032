#pragma once
// How images are converted when they are attached or exported: the output format, colour depth,
// pixel limit, resolution and quality of one section of the application INI file.

#include "afx/CObject.h"

#include <string>

struct ImageSaveFormat;

class kImageConversionSettings : public CObject {
public:
  // The section that attaching reads; it never names an output format.
  static constexpr char kOnAttachSection[] = "ImageConversion_OnAttach";

  // Reads "ColorBits", "ResolutionPixels", "ResolutionDpi" (default 200), "Quality" (default 75) and,
  // except for the attach section (named in any case), "Format", whose row of the image format table
  // at the colour depth sets the format and, in lower case, the extension; a name in no row leaves
  // both unset.
  void Load(const std::string& section, const std::string& defaultFormat, int defaultPixelLimit, int defaultColorBits);
  // The format of the type code and the lower-case name of its first table row; a code in no row
  // gives JPEG ("jpg").
  void SetFormat(int type);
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

private:
  // Takes the row's type code and lower-case name; a null row changes nothing.
  void TakeRow(const ImageSaveFormat* row);
};
