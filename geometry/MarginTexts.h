#pragma once
// The four margin fields of the print-to-scale dialog.

#include "afx/WinRecords.h"

#include <string_view>

// Parses top, bottom, left and right (in that order) as lengths with page unit words and stores
// each in thousandths of the target unit: centimetres when [WorldSettings] UnitType is metric,
// inches otherwise; `unit` receives that target (3 or 2). A text without a unit word takes the
// unit of the text before it; the first one must name its unit. False at the first text that
// does not parse, with the rectangle unchanged.
bool ParseMarginTexts(std::string_view top, std::string_view bottom, std::string_view left, std::string_view right,
                      RECT& rect, int& unit);
