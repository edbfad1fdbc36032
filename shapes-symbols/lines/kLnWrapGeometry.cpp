// How the line shape moves and answers for its place: transformations, bounds and hit tests. Every
// change of the geometry ends in Exec_Recalc, except a plain offset, which moves what was built.
#include "geometry/SQuad.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/styles/ksText.h"
#include "shapes/styles/ksTextLayout.h"

#include <algorithm>

namespace {
// The text's box of its last layout; false when it has none.
bool CachedTextBox(const kStyle& style, SQuad& box)
{
  const ksText* text = style.Qry_Text();
  if (text == nullptr || text->Qry_Layout() == nullptr)
    return false;
  // Four corners rather than an upright rectangle, so a text that runs along a slanted line is hit
  // only inside its turned box.
  const auto& c = text->Qry_Layout()->corners;
  box = SQuad(c[0], c[1], c[2], c[3]);
  return true;
}
}  // namespace

void kLnWrap::Exec_Transform(const SMatrix& matrix)
{
  m_figure.Exec_Transform(matrix);
  m_terminator.Exec_Transform(matrix);
  Exec_Recalc();
}

void kLnWrap::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  m_figure.Exec_Scale(factor);
  m_terminator.Exec_Scale(factor);
  Exec_Recalc();
}

void kLnWrap::Exec_Offset(const SPoint& delta)
{
  m_figure.Exec_Offset(delta.x, delta.y);
  // Exec_Recalc is not called here, so the cached layout must move with the figure; otherwise
  // Qry_IsNear would still find the text at its old place.
  if (ksText* text = Qry_Style().Qry_Text(); text != nullptr && text->Qry_Layout() != nullptr)
    text->Exec_OffsetLayout(delta);
  m_terminator.Exec_Offset(delta);
}

void kLnWrap::Exec_RotateAround(double radians, const SPoint& centre)
{
  // The terminators are not turned themselves; Exec_Recalc builds them again at the ends of the
  // turned figure.
  m_figure.Exec_RotateAround(radians, centre);
  Exec_Recalc();
}

void kLnWrap::Exec_FlipHorzAbout(std::int32_t x)
{
  m_figure.Exec_FlipHorzAbout(x);
  Exec_Recalc();
}

void kLnWrap::Exec_FlipVertAbout(std::int32_t y)
{
  m_figure.Exec_FlipVertAbout(y);
  Exec_Recalc();
}

SRect kLnWrap::Qry_Bounds() const
{
  SRect bounds = m_figure.Qry_BoundingRect();
  // Half the width is an integer division, so the extra 1 covers the lost remainder and keeps a
  // margin at width 0: width 5 gives 3, width 0 gives 1.
  const std::int32_t margin = Qry_HalfWidth() + 1;
  bounds.Inflate(margin, margin);
  m_terminator.Qry_Bounds(bounds);
  return bounds;
}

bool kLnWrap::Qry_IsNear(const SPoint& point, double tolerance) const
{
  if (SQuad box; CachedTextBox(Qry_Style(), box) && box.Contains(point))
    return true;
  if (!m_terminator.Qry_IsNone() && m_terminator.Qry_HitTest(point, tolerance))
    return true;
  // A wide line is hit across its whole stroke even with a small tolerance: width 10 and tolerance
  // 3 test with 6, tolerance 8 stays 8.
  const double atLeast = Qry_HalfWidth() + 1;
  return m_figure.Qry_HitTest(point, std::max(tolerance, atLeast));
}

double kLnWrap::Qry_Distance(const SPoint& point) const
{
  // Measured from the stroke's edge, so it is negative inside the stroke: width 10 and a point 4
  // away give -2, which the last line raises to 0. The text does not count here, unlike in
  // Qry_IsNear.
  double distance = m_figure.Qry_Distance(point) - (Qry_HalfWidth() + 1);
  if ((Qry_TerminatorAtStart() || Qry_TerminatorAtEnd()) && !m_terminator.Qry_IsNone() && m_terminator.Qry_HasFigures())
    distance = std::min(distance, m_terminator.Qry_Distance(point));
  return std::max(distance, 0.0);
}
