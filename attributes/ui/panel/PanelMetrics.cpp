#include "attributes/ui/panel/PanelMetrics.h"

#include "core/base/MathUtil.h"

RECT MapDialogRectWithBaseUnits(const RECT& dialogUnits, int baseX, int baseY)
{
  // Four dialog units across and eight down make one base unit.
  return RECT{MulDiv(dialogUnits.left, baseX, 4), MulDiv(dialogUnits.top, baseY, 8),
              MulDiv(dialogUnits.right, baseX, 4), MulDiv(dialogUnits.bottom, baseY, 8)};
}
