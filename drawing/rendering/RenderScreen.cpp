/*
 * Combines the display's resolution and depth with the struct's fixed pixel size.
 */
#include "drawing/rendering/RenderScreen.h"

#include "core/base/MathUtil.h"
#include "core/display/DisplayMetricsSource.h"

#include <optional>

RenderScreen QueryRenderScreen()
{
  RenderScreen screen;
  if (const std::optional<DisplayMetrics> display = QueryDisplayMetrics()) {
    screen.dpiX = display->dpiX > 0 ? display->dpiX : screen.dpiX;
    screen.dpiY = display->dpiY > 0 ? display->dpiY : screen.dpiY;
    screen.depth = display->colorPlanes * display->bitsPerPixel;
  }
  // Millimetres of the surface at its resolution.
  screen.widthMillimetres = RoundToInt(screen.widthPixels * 25.4 / screen.dpiX);
  // For example, 1080 pixels at 96 per inch are 285.75 mm, rounded to 286.
  screen.heightMillimetres = RoundToInt(screen.heightPixels * 25.4 / screen.dpiY);
  return screen;
}

double RenderTextFactor(double zoom, int resolution, int screenDpi)
{
  // A zoom of 0 counts as 1, which avoids dividing by zero.
  const double inverse = zoom != 0.0 ? 1.0 / zoom : 1.0;
  // Zoom 0.5 at 150 against 96 gives 2 x 150 / 96 = 3.125.
  return resolution != screenDpi ? inverse * resolution / screenDpi : inverse;
}
