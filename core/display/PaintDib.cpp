/*
 * Unpacks a packed DIB and paints part of it into a rectangle, copying pixel for pixel when the
 * sizes match and stretching otherwise. A null block or one that does not unpack paints nothing.
 */
#include "afx/WinRecords.h"
#include "core/display/DibHelpers.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/Dib.h"

#include <optional>

void PaintDib(CDC& dc, const RECT& destination, const GlobalBlock& dib, const RECT& source, const DibPalette*)
{
  if (dib.IsNull())
    return;
  const std::optional<Dib> image = DibFromPacked({dib.Data(), dib.Size()});
  if (!image)
    return;
  // COLORONCOLOR drops surplus rows and columns when shrinking instead of combining their colours.
  dc.SetStretchBltMode(COLORONCOLOR);
  const int destWidth = destination.right - destination.left;
  const int destHeight = destination.bottom - destination.top;
  const int sourceWidth = source.right - source.left;
  const int sourceHeight = source.bottom - source.top;
  if (destWidth == sourceWidth && destHeight == sourceHeight) {
    // The source's vertical start counts from the image's bottom row here: in an image 100 high, a
    // source from 10 to 40 starts at 100 - 40 = 60.
    dc.SetDIBitsToDevice(destination.left, destination.top, destWidth, destHeight, source.left,
                         image->Height() - source.bottom, 0, image->Height(), *image);
  } else {
    dc.StretchDIBits(destination.left, destination.top, destWidth, destHeight, source.left, source.top, sourceWidth,
                     sourceHeight, *image, SRCCOPY);
  }
}
