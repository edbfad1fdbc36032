/*
 * Turns inches into device pixels through the device's resolution, either to trim margins to the
 * printable area or to let a temporary drawing context fit a drawing.
 */
#include "geometry/PrintFit.h"

#include "core/base/MathUtil.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/kDgmScale.h"

#include <algorithm>
#include <cmath>

RECT CalcPrintableRect(const PrintDevice& device, double left, double top, double right, double bottom)
{
  const int dpiX = device.GetDeviceCaps(LOGPIXELSX);
  const int dpiY = device.GetDeviceCaps(LOGPIXELSY);
  const int offsetX = device.GetDeviceCaps(PHYSICALOFFSETX);
  const int offsetY = device.GetDeviceCaps(PHYSICALOFFSETY);
  const int width = device.GetDeviceCaps(PHYSICALWIDTH);
  const int height = device.GetDeviceCaps(PHYSICALHEIGHT);
  const int printableWidth = device.GetDeviceCaps(HORZRES);
  const int printableHeight = device.GetDeviceCaps(VERTRES);
  RECT r;
  // Coordinates start at the printable corner, hence the subtraction: 1 inch at 600 dpi with
  // offset 100 gives 500.
  r.left = std::max(0, TruncateToInt(left * dpiX) - offsetX);
  r.top = std::max(0, TruncateToInt(top * dpiY) - offsetY);
  // The wider of margin and border wins: with width 5100, offset 100, printable width 4900 and
  // margin 0, it is 5100 - 100 - 100 = 4900.
  r.right = width - std::max(RoundToInt(right * dpiX), width - offsetX - printableWidth) - offsetX;
  r.bottom = height - std::max(RoundToInt(bottom * dpiY), height - offsetY - printableHeight) - offsetY;
  return r;
}

double FitDrawingToPrintArea(const PrintableDrawing& drawing, PrintDevice& device, double width, double height,
                             double margin)
{
  const int dpiX = device.GetDeviceCaps(LOGPIXELSX);
  const int dpiY = device.GetDeviceCaps(LOGPIXELSY);
  const RECT area{0, 0, TruncateToInt(width * dpiX), TruncateToInt(height * dpiY)};
  const int marginPixels = TruncateToInt(margin * dpiX);
  // Declared before the context, so the context is destroyed first and the device state restored
  // last, on the early return too.
  SavedDeviceState saved(device);
  const std::unique_ptr<DrawContext> dc = device.CreateDrawContext(drawing.Qry_Scale());
  const SRect extent = drawing.Qry_Bounds();
  if (!dc || (extent.Width() <= 0 && extent.Height() <= 0))
    return 1.0;
  dc->Exec_FitRect(area, extent, marginPixels);
  const double zoom = dc->Qry_Zoom();
  return zoom != 0.0 ? 1.0 / zoom : 1.0;
}
