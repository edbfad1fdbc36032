#pragma once
// What the image export options dialog accepts on OK, without a window: the three sizes parse with a
// unit word, the export area inside the margins is at least one inch each way, and the pixels per
// inch lie between 25 and 1200.

#include "afx/WinTypes.h"

#include <string>

namespace image_export_check {

// The field a refusal sends the user back to.
enum class Field {
  kNone,
  kWidth,
  kHeight,
  kMargins,
  kPixelsPerInch,
};

// Why OK was refused: the field to correct and the message's string number; kNone and 0 when the
// texts are accepted.
struct Verdict {
  Field focus = Field::kNone;
  UINT message = 0;
};

inline constexpr UINT kStrSizeForm = 5493;
inline constexpr UINT kStrAreaTooSmall = 6753;
inline constexpr UINT kStrPixelsPerInchRange = 6777;

// Checks the texts in the order width, height, margins, area, pixels per inch. A size that does not
// parse gives 5493 (a width with the focus on the width); an area under one inch gives 6753 with the
// focus on the width; pixels per inch outside 25..1200 (a text that is no number counts as 0) give
// 6777. Pixel sizes count at the screen's resolution.
Verdict Check(const std::string& width, const std::string& height, const std::string& margins,
              const std::string& pixelsPerInch);

// A length with its unit code (ParseSizeWithUnit) in inches.
double ToInches(double value, int unit);

}  // namespace image_export_check
