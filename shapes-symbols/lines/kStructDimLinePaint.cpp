// The structure dimension line's painting: the cached picture of line, arrows and text, inverted
// so that an exclusive-or put shows black text and a blue line on white paper and a second put
// takes it away; the same picture painted directly where the device has no pixels to combine; the
// drag tracker's feedback copy; and the vector painting of exports.
#include "core/base/MathUtil.h"
#include "gdi/dc/CDC.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/lines/kStructDimLine.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"

#include <array>
#include <cmath>

namespace {
constexpr COLORREF kDimLineBlue = 0xFF0000;
constexpr COLORREF kDimLinePaper = 0xFFFFFF;
// The picture's margin around label and ends, in device pixels.
constexpr double kDimLineMarginPixels = 5.0;
// The device line is shortened by this much at each end; shorter lines show nothing.
constexpr double kDimLineShortenPixels = 2.0;
constexpr double kDimLineShortestPixels = 12.0;
// The arrowheads: base this far along the line from the tip, half as wide on each side.
constexpr double kDimLineArrowPixels = 6.0;
constexpr double kDimLineArrowHalfPixels = 3.0;
// A picture larger than this many pixels is painted directly rather than cached.
constexpr std::int64_t kDimLineLargestPicture = std::int64_t{2048} * 2048;
// Export: the line is shortened by this many device pixels at each end; arrows of this size
// without text metrics.
constexpr double kDimLineExportShortenPixels = 4.0;
constexpr double kDimLineExportArrowPixels = 6.0;

// Where the picture's parts lie in device pixels, relative to the picture's top left corner.
struct DimLinePictureLayout {
  RECT area{0, 0, 0, 0};  // absolute device rectangle of the picture
  std::array<double, 2> from{};
  std::array<double, 2> to{};
  RECT text{0, 0, 0, 0};
};

RECT DimLineNormalisedRect(RECT r)
{
  if (r.left > r.right)
    std::swap(r.left, r.right);
  if (r.top > r.bottom)
    std::swap(r.top, r.bottom);
  return r;
}

// The point `distance` along from->to from `from`, moved `across` to the side.
POINT DimLineAlong(const std::array<double, 2>& from, const std::array<double, 2>& unit, double distance, double across,
                   int dx, int dy)
{
  // The perpendicular of (ux, uy) is (-uy, ux).
  const double x = from[0] + unit[0] * distance - unit[1] * across;
  const double y = from[1] + unit[1] * distance + unit[0] * across;
  return POINT{RoundToInt(x + dx), RoundToInt(y + dy)};
}

// The line, the two arrowheads and the centred text of the layout on the device, shifted by
// (dx, dy), in blue and black, with no background.
void DimLinePaintParts(CDC& target, const std::string& text, const DimLinePictureLayout& layout, int dx, int dy)
{
  // The text centred in its rectangle with the device's default font, no background.
  RECT textRect{SaturateCoordinate(std::int64_t{layout.text.left} + dx),
                SaturateCoordinate(std::int64_t{layout.text.top} + dy),
                SaturateCoordinate(std::int64_t{layout.text.right} + dx),
                SaturateCoordinate(std::int64_t{layout.text.bottom} + dy)};
  const CFont font = target.SelectObject(CDC::StockFont(SYSTEM_FONT));
  const int mode = target.SetBkMode(TRANSPARENT);
  const COLORREF colour = target.SetTextColor(0x000000);
  target.DrawText(text, textRect, DT_CENTER);
  target.SetTextColor(colour);
  target.SetBkMode(mode);
  target.SelectObject(font);
  // The line with a thinnest solid blue pen.
  const CPen pen = target.SelectObject(CPen(PS_SOLID, 0, kDimLineBlue));
  const CBrush brush = target.SelectObject(CBrush(kDimLineBlue));
  const POINT from{RoundToInt(layout.from[0] + dx), RoundToInt(layout.from[1] + dy)};
  const POINT to{RoundToInt(layout.to[0] + dx), RoundToInt(layout.to[1] + dy)};
  target.MoveTo(from.x, from.y);
  target.LineTo(to.x, to.y);
  // Arrowheads: tip, the two base corners 6 along and 3 to each side, tip again.
  const double length = std::hypot(layout.to[0] - layout.from[0], layout.to[1] - layout.from[1]);
  const std::array<double, 2> unit{(layout.to[0] - layout.from[0]) / length, (layout.to[1] - layout.from[1]) / length};
  const std::array<double, 2> back{-unit[0], -unit[1]};
  const std::array<POINT, 8> heads{
      from,
      DimLineAlong(layout.from, unit, kDimLineArrowPixels, kDimLineArrowHalfPixels, dx, dy),
      DimLineAlong(layout.from, unit, kDimLineArrowPixels, -kDimLineArrowHalfPixels, dx, dy),
      from,
      to,
      DimLineAlong(layout.to, back, kDimLineArrowPixels, kDimLineArrowHalfPixels, dx, dy),
      DimLineAlong(layout.to, back, kDimLineArrowPixels, -kDimLineArrowHalfPixels, dx, dy),
      to,
  };
  const std::array<int, 2> counts{4, 4};
  target.PolyPolygon(heads, counts);
  target.SelectObject(brush);
  target.SelectObject(pen);
}

// The logical size of `pixels` device pixels on the context.
double DimLineLogicalOf(const SDC& dc, double pixels)
{
  return pixels * dc.Qry_WorldUnitsPerPixel();
}

// The layout of the line's picture on the context; false when the line is 12 pixels or shorter
// or the context has no device to map with.
bool DimLineLayOut(const SDC& dc, const SRect& area, const SPoint& start, const SPoint& end, const SRect& label,
                   DimLinePictureLayout& layout)
{
  CDC* attrib = dc.Qry_AttribDC();
  if (attrib == nullptr)
    return false;
  // 1. The area and the ends in device pixels, the ends relative to the area's top left.
  layout.area = DimLineNormalisedRect(RECT{area.left, area.top, area.right, area.bottom});
  attrib->LPtoDP(layout.area);
  layout.area = DimLineNormalisedRect(layout.area);
  std::array<POINT, 2> ends{POINT{start.x, start.y}, POINT{end.x, end.y}};
  attrib->LPtoDP(ends.data(), 2);
  // In doubles: far ends of the world lie more than the int range apart.
  const double left = layout.area.left, top = layout.area.top;
  const double x0 = ends[0].x - left, y0 = ends[0].y - top;
  const double x1 = ends[1].x - left, y1 = ends[1].y - top;
  // 2. Shortened by 2 pixels at each end; 12 pixels or less show nothing.
  const double length = std::hypot(x1 - x0, y1 - y0);
  if (length - 2 * kDimLineShortenPixels <= kDimLineShortestPixels)
    return false;
  const double ux = (x1 - x0) / length, uy = (y1 - y0) / length;
  layout.from = {x0 + ux * kDimLineShortenPixels, y0 + uy * kDimLineShortenPixels};
  layout.to = {x1 - ux * kDimLineShortenPixels, y1 - uy * kDimLineShortenPixels};
  // 3. The text rectangle relative to the area.
  RECT text{label.left, label.top, label.right, label.bottom};
  attrib->LPtoDP(text);
  text = DimLineNormalisedRect(text);
  layout.text = RECT{SaturateCoordinate(std::int64_t{text.left} - layout.area.left),
                     SaturateCoordinate(std::int64_t{text.top} - layout.area.top),
                     SaturateCoordinate(std::int64_t{text.right} - layout.area.left),
                     SaturateCoordinate(std::int64_t{text.bottom} - layout.area.top)};
  return true;
}
}  // namespace

void kStructDimLine::Exec_BuildLabelBitmap(SDC& dc)
{
  // 1. The area: the label with both ends, grown by c = ceil(5 pixels) on every side.
  DropLabelBitmap();
  SRect area = UnionRectPoint(UnionRectPoint(m_labelRect, Qry_Start()), Qry_End());
  const auto margin = static_cast<std::int32_t>(std::ceil(DimLineLogicalOf(dc, kDimLineMarginPixels)));
  area.Inflate(margin, margin);
  // 2. and 3. The parts laid out in device pixels; nothing for a short line.
  DimLinePictureLayout layout;
  if (!DimLineLayOut(dc, area, Qry_Start(), Qry_End(), m_labelRect, layout))
    return;
  const std::int64_t wide = std::int64_t{layout.area.right} - layout.area.left;
  const std::int64_t high = std::int64_t{layout.area.bottom} - layout.area.top;
  if (wide > kDimLineLargestPicture || high > kDimLineLargestPicture || wide * high > kDimLineLargestPicture)
    return;
  const auto width = static_cast<int>(wide);
  const auto height = static_cast<int>(high);
  // 4. On white, text, line and arrows; then the whole picture inverted.
  CBitmap bitmap(width, height, 32);
  if (!bitmap.IsValid())
    return;
  CDC memory = CDC::ForBitmap(bitmap, dc.Qry_PixelsPerInchY());
  memory.FillSolidRect(-1, -1, width + 2, height + 2, kDimLinePaper);
  DimLinePaintParts(memory, m_labelText, layout, 0, 0);
  memory.InvertRect(RECT{0, 0, width, height});
  m_picture = Picture{bitmap, area};
}

void kStructDimLine::DrawLabel(SDC& dc)
{
  // 1. Nothing for an empty label.
  if (m_labelText.empty() || m_labelRect.IsEmpty())
    return;
  CDC* output = dc.Qry_OutputDC();
  CDC* attrib = dc.Qry_AttribDC();
  if (output == nullptr || attrib == nullptr)
    return;
  // A device without pixels to combine gets the picture painted directly.
  if (output->Kind() != DeviceKind::Bitmap) {
    SRect area = UnionRectPoint(UnionRectPoint(m_labelRect, Qry_Start()), Qry_End());
    DimLinePictureLayout layout;
    if (!DimLineLayOut(dc, area, Qry_Start(), Qry_End(), m_labelRect, layout))
      return;
    dc.Exec_ResetToText();
    DimLinePaintParts(*output, m_labelText, layout, layout.area.left, layout.area.top);
    dc.Exec_RestoreMapping();
    m_labelDrawn = 1;
    return;
  }
  // 2. The picture, built once.
  if (!m_picture)
    Exec_BuildLabelBitmap(dc);
  if (!m_picture)
    return;
  // 3. A new viewport origin places the picture anew.
  const POINT origin = attrib->GetViewportOrg();
  if (origin.x != m_blitViewportOrg.x || origin.y != m_blitViewportOrg.y) {
    m_blitRect = RECT{0, 0, 0, 0};
    m_blitViewportOrg = origin;
  }
  // 4. Put by exclusive-or at the remembered device rectangle (found on the first put).
  CDC memory = CDC::ForBitmap(m_picture->bitmap, dc.Qry_PixelsPerInchY());
  SDC source(&memory, dc.Qry_Scale(), false);
  dc.Exec_BlitFrom(source, m_picture->area, &m_blitRect);
  m_labelDrawn = 1;
}

void kStructDimLine::Draw(SDC& dc)
{
  DrawLabel(dc);
}

void kStructDimLine::Draw_Label(SDC& dc, CDC& feedback)
{
  if (m_labelText.empty() || m_labelRect.IsEmpty())
    return;
  if (!m_picture)
    Exec_BuildLabelBitmap(dc);
  if (!m_picture)
    return;
  // The overlay counts device pixels: the picture goes where the context maps its area.
  const SRect& area = m_picture->area;
  const RECT device = DimLineNormalisedRect(dc.WorldToDevice(area));
  CDC memory = CDC::ForBitmap(m_picture->bitmap, dc.Qry_PixelsPerInchY());
  feedback.BitBlt(device.left, device.top, m_picture->bitmap.Width(), m_picture->bitmap.Height(), &memory, 0, 0,
                  SRCINVERT);
}

void kStructDimLine::Draw_Export(SDC& dc)
{
  // 1. Only a label with text and room.
  if (m_labelText.empty() || m_labelRect.IsEmpty())
    return;
  // 2. The arrow size: 6 pixels, or a quarter of the text height when the context has metrics.
  double arrow = RoundToInt(DimLineLogicalOf(dc, kDimLineExportArrowPixels));
  TEXTMETRIC metrics{};
  if (dc.Qry_AttribDC() != nullptr && dc.Qry_AttribDC()->GetTextMetrics(metrics))
    arrow = std::abs(metrics.tmHeight / 4);
  // 3. The line shortened by 4 pixels at each end.
  olLn line(Qry_Start(), Qry_End());
  line.Extend(-DimLineLogicalOf(dc, kDimLineExportShortenPixels));
  const SPoint from = line.Qry_Start();
  const SPoint to = line.Qry_End();
  dc.MoveTo(from.x, from.y);
  dc.LineTo(to.x, to.y);
  // 4. The text laid out in its rectangle.
  if (ksText* text = Qry_Style().Qry_Text()) {
    text->SetText(m_labelText);
    text->Exec_Draw(dc, m_labelAngle, m_labelRect);
  }
  // 5. Arrowheads: tip at each end, base `arrow` along the line, half as wide on each side.
  const double length = SPoint::Distance(from, to);
  if (length <= 0.0)
    return;
  const double ux = (static_cast<double>(to.x) - from.x) / length;
  const double uy = (static_cast<double>(to.y) - from.y) / length;
  for (const auto& [tip, sign] : {std::pair{from, 1.0}, std::pair{to, -1.0}}) {
    // The base centre lies `arrow` from the tip toward the other end; the corners a / 2 across.
    const double bx = tip.x + sign * ux * arrow;
    const double by = tip.y + sign * uy * arrow;
    const double half = arrow / 2.0;
    const std::array<SPoint, 4> head{tip, SPoint(RoundToInt(bx - uy * half), RoundToInt(by + ux * half)),
                                     SPoint(RoundToInt(bx + uy * half), RoundToInt(by - ux * half)), tip};
    dc.Polygon(head.data(), head.size());
  }
}
