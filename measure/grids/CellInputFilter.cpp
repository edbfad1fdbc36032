/*
 * Decides, from a column's mode alone and without any state, which typed characters a grid cell
 * takes and which keypad operators turn into a blank.
 */
#include "measure/grids/CellInputFilter.h"

namespace {
constexpr char32_t kBackspace = 8;

bool IsDigit(char32_t character)
{
  return character >= U'0' && character <= U'9';
}
}  // namespace

bool CellAcceptsChar(BYTE mode, char32_t character, long selectionStart)
{
  if (character == kBackspace)
    return true;
  switch (mode) {
  case kCellAnyText:
    return true;
  case kCellMetricDistance:
  case kCellFeetDistance:
    return IsDigit(character) || character == U'.' || (mode == kCellFeetDistance && character == U' ');
  case kCellMetricStation:
  case kCellFeetStation:
    // A minus typed at position 3 is refused, whatever the cell already holds.
    if (character == U'-')
      return selectionStart == 0;
    return IsDigit(character) || character == U'.' || character == U'+' ||
           (mode == kCellFeetStation && character == U' ');
  // A mode outside the enum restricts nothing, like mode 0.
  default:
    return true;
  }
}

bool KeypadTypesBlank(BYTE mode, KeypadKey key)
{
  switch (mode) {
  case kCellFeetDistance:
    return true;
  case kCellFeetStation:
    return key == KeypadKey::kMultiply || key == KeypadKey::kDivide;
  // The keys keep their own characters here, unknown modes included.
  default:
    return false;
  }
}
