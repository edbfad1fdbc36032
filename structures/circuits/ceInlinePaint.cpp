// How the inline element paints and answers for its place: the symbol in the element's style, the
// selection box around the symbol's reach, the measurements of its segment, its bounds and the hit
// area computed from the symbol's extents beside its line.
#include "geometry/PointMath.h"
#include "geometry/figures/figure/kFigure.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes/dc/SDC.h"
#include "structures/circuits/ceInline.h"
#include "structures/walls/WallMath.h"

#include <cstdint>

namespace {
// The symbol's reach above its line (0 or more) and below it (0 or less).
void SymbolExtents(const kLnSymb& symbol, double& up, double& down)
{
  std::int32_t positive = 0;
  std::int32_t negative = 0;
  symbol.Qry_SideExtents(positive, negative);
  up = positive;
  down = negative;
}
}  // namespace

std::array<SPoint, 4> ceInline::Qry_SymbolBox(double up, double down) const
{
  // The symbol's own line (its start and end), which runs end to start while flipped.
  const olLn line(m_symbol->Qry_FigurePoint(), m_symbol->Qry_End());
  return {line.Qry_PerpendicularPoint(line.Qry_Start(), up), line.Qry_PerpendicularPoint(line.Qry_End(), up),
          line.Qry_PerpendicularPoint(line.Qry_End(), down), line.Qry_PerpendicularPoint(line.Qry_Start(), down)};
}

void ceInline::Draw(SDC& dc)
{
  if (!m_symbol)
    return;
  // The symbol paints its band and text in the element's style; its members keep their own.
  Qry_Style().Exec_CopyTo(m_symbol->Qry_Style());
  m_symbol->Draw(dc);
}

void ceInline::Draw_Handles(SDC& dc)
{
  if (!m_symbol)
    return;
  double up = 0.0;
  double down = 0.0;
  SymbolExtents(*m_symbol, up, down);
  // The pad: two and a half device pixels rounded up to whole units, plus half the width.
  const double pad = static_cast<double>(CeilLength(dc.Qry_WorldUnitsPerPixel() * 2.5)) + Qry_Width() / 2;
  const std::array<SPoint, 4> box = Qry_SymbolBox(up + pad, down - pad);
  dc.Polygon(box.data(), box.size());
}

void ceInline::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  Qry_Segment().Exec_WriteMeasurements(out, scale);
}

SRect ceInline::Qry_Bounds() const
{
  return m_symbol ? m_symbol->Qry_Bounds() : ceElement::Qry_Bounds();
}

bool ceInline::Qry_IsNear(const SPoint& point, double tolerance) const
{
  if (!m_symbol)
    return false;
  // 1. The outline, taken anew when the segment moved: the symbol's reach on either side grown by
  // half the width.
  const olLn segment = Qry_Segment();
  if (!m_outlineValid || segment.Qry_Start() != m_outlineSegment.Qry_Start() ||
      segment.Qry_End() != m_outlineSegment.Qry_End())
  {
    m_outlineSegment = segment;
    double up = 0.0;
    double down = 0.0;
    SymbolExtents(*m_symbol, up, down);
    const double halfWidth = Qry_Width() / 2;
    m_outline = Qry_SymbolBox(up + halfWidth, down - halfWidth);
    m_outlineValid = true;
  }
  // 2. Inside it hits; 3. else the symbol's own test decides.
  if (IsPointInPolygon(point, m_outline.data(), static_cast<std::ptrdiff_t>(m_outline.size())))
    return true;
  return m_symbol->Qry_IsNear(point, tolerance);
}
