#include "forms/entryrules/EditControlStyle.h"

#include "forms/entry/feText.h"

namespace edit_control_style {

bool Qry_NeedsNewControl(DWORD existing, DWORD requested)
{
  const auto has = [](DWORD style, DWORD bit) { return (style & bit) != 0; };
  // The alignment: centred or right-aligned asked of a control that is not, or left asked of one
  // that is centred or right-aligned.
  const bool requestedLeft = !has(requested, feText::kCentred) && !has(requested, feText::kRightAligned);
  const bool existingLeft = !has(existing, feText::kCentred) && !has(existing, feText::kRightAligned);
  if ((has(requested, feText::kCentred) && !has(existing, feText::kCentred)) ||
      (has(requested, feText::kRightAligned) && !has(existing, feText::kRightAligned)) ||
      (requestedLeft && !existingLeft))
    return true;
  // Several lines and the case bits must match exactly.
  for (const DWORD bit : {feText::kMultiline, feText::kUpperCase, feText::kLowerCase}) {
    if (has(requested, bit) != has(existing, bit))
      return true;
  }
  return false;
}

}  // namespace edit_control_style
