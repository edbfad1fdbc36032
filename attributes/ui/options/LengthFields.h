#pragma once
// The length fields of the option pages, without windows: the texts a field shows after a commit or
// an arrow click, and the limits of each field by its control number. Two families: page lengths in
// inches or centimetres (margins, export and form sizes) on a scale of 14400 logical units per inch,
// and world lengths in feet or metres (street defaults) on a scale of ratio 20 with 762 logical units
// per foot. The unit a bare number means, and the unit a value is shown in, follow the metric flag
// of the sheet, read at each call.

#include "afx/WinTypes.h"

#include <optional>
#include <string>
#include <string_view>

class kDgmScale;

enum class LengthFamily { kPage, kWorld };

// The range of a field in the imperial and the metric unit of its family, and the string number of
// its caption (0: the field has no caption string).
struct LengthLimits {
  double imperialLow;
  double imperialHigh;
  double metricLow;
  double metricHigh;
  UINT caption;
};

// The row of the control in its family's table; none for a field without limits.
std::optional<LengthLimits> FindLengthLimits(LengthFamily family, UINT control);

// The fixed scale the lengths of a family are parsed on.
const kDgmScale& LengthFieldScale(LengthFamily family);

// What a commit did to a field.
struct LengthCommit {
  bool accepted = false;
  // The field's text afterwards: the value shown in the unit system when accepted, else as typed.
  std::string text;
  // The range message when one was asked for and the value lies outside the field's row.
  std::string message;
};

// Commits a typed length: a text that does not parse fails and counts as 0 for the limit check; a
// value outside the row fails, with string 5801 when `wantMessage`; a negative value counts as 0.
LengthCommit CommitLengthText(LengthFamily family, UINT control, std::string_view text, bool metric, bool wantMessage);

// The text after an arrow click: a tenth of the typed unit (page lengths) or one whole unit (world
// lengths) up or down, clamped to the row without a message; a text that does not parse counts as 0.
std::string StepLengthText(LengthFamily family, UINT control, std::string_view text, bool metric, bool up);

// The logical value clamped to the control's row (compared in centimetres or inches by `metric`);
// when clamping happened and `message` is given, it receives string 5801 with the caption and the
// limits formatted in the unit system.
int CheckLengthLimits(UINT control, int logical, const kDgmScale& scale, bool metric, std::string* message);
// The same for foot and metre fields.
int CheckFeetLimits(UINT control, int logical, const kDgmScale& scale, bool metric, std::string* message);

// A logical value of the family's scale shown in the family's unit of the unit system.
std::string FormatFieldLength(LengthFamily family, int logical, bool metric);
