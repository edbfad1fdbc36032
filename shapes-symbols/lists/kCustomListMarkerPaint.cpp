// How a custom list marker paints: its box placed beside the labelled shape's stored bounds, the
// leader from their centre, then the tag outline around the box.
#include "core/display/viColor.h"
#include "shapes-symbols/lists/kCustomListMarker.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"

#include <array>
#include <cstdint>

void kCustomListMarker::Draw(SDC& dc)
{
  // 1. Never refreshed: all four stored values are 0. (A shape at x = 0 has a zero edge too.)
  if (m_storedBounds.IsNull())
    return;
  // 2. The box laid out for this context, its bounding rectangle, and the tag's notch c, a tenth of
  //    the box's height.
  Exec_Layout(dc);
  const SRect laidOut = Qry_Box().Qry_BoundingRect();
  const std::int64_t notch = (std::int64_t{laidOut.top} - laidOut.bottom) / 10;
  // 3. The box centre: 2c right of the bounds' right edge plus half the box width, and half the box
  //    height above the bounds' top, so the box's bottom is level with the shape's top.
  const std::int64_t centreX =
      std::int64_t{m_storedBounds.right} + (std::int64_t{laidOut.right} - laidOut.left) / 2 + 2 * notch;
  const std::int64_t centreY = std::int64_t{m_storedBounds.top} + (std::int64_t{laidOut.top} - laidOut.bottom) / 2;
  SetLeaderEnd(SPoint(SaturateCoordinate(centreX), SaturateCoordinate(centreY)));
  // 4. The leader starts at the centre of the stored bounds (halves truncated toward zero).
  const std::int64_t startX =
      std::int64_t{m_storedBounds.left} + (std::int64_t{m_storedBounds.right} - m_storedBounds.left) / 2;
  const std::int64_t startY =
      std::int64_t{m_storedBounds.top} - (std::int64_t{m_storedBounds.top} - m_storedBounds.bottom) / 2;
  SetLeaderStart(SPoint(SaturateCoordinate(startX), SaturateCoordinate(startY)));
  // 5. Never greyed out with an inactive layer; the callout paints its leader, box and text.
  dc.SetGrayMode(0);
  viColor before;
  const bool hadNoLine = Qry_Style().Qry_LineColor(before) && before.Qry_RGB() == viColor::kTransparent;
  kCallout::Draw(dc);
  // 6. A marker created without a line colour draws in black from now on.
  if (hadNoLine)
    Qry_Style().SetLineColor(0, 0);
  // 7. The tag outline around the box as painted: a frame reaching c beyond each side, and the two
  //    inner verticals at the box's own sides.
  const SRect box = Qry_Box().Qry_BoundingRect();
  const std::int32_t outerLeft = SaturateCoordinate(std::int64_t{box.left} - notch);
  const std::int32_t outerRight = SaturateCoordinate(std::int64_t{box.right} + notch);
  const std::array<SPoint, 5> outline{SPoint(outerLeft, box.bottom), SPoint(outerLeft, box.top),
                                      SPoint(outerRight, box.top), SPoint(outerRight, box.bottom),
                                      SPoint(outerLeft, box.bottom)};
  kDCStateGuard guard(dc, Qry_Style());
  dc.Polyline(outline.data(), outline.size());
  dc.MoveTo(SPoint(box.left, box.bottom));
  dc.LineTo(SPoint(box.left, box.top));
  dc.MoveTo(SPoint(box.right, box.bottom));
  dc.LineTo(SPoint(box.right, box.top));
  guard.Restore();
}
