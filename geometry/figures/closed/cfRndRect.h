#pragma once
// The rotated rectangle with corners rounded by quarter circles of a given radius. It keeps the
// rectangle's handles, hit test, creation and names, and adds the radius to its stored form, its
// measurements, its outline, its bounds and its drawing. The radius is stored as set; only the
// outline and the drawing limit it to half the shorter side.

#include "geometry/figures/closed/cacheBoxRndRect.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/outline/olPolyArc.h"

#include <cstdint>
#include <memory>

class SPointArray;

class cfRndRect : public cfRect {
  DECLARE_SERIAL(cfRndRect)

public:
  cfRndRect() = default;
  cfRndRect(const SPoint& centre, std::int32_t width, std::int32_t height, std::int32_t radius, double rotation);
  cfRndRect(const cfRndRect& other) = default;
  cfRndRect& operator=(const cfRndRect& other) = default;

  std::int32_t Qry_CornerRadius() const { return m_radius; }
  void SetCornerRadius(std::int32_t radius) { m_radius = radius; }
  // The rectangle's "rect", then "rx" and "ry" of the corner radius when it has one.
  bool SvgWrite(XmlCursor& svg, int context, bool enabled) override;

  // Schema byte 1, the rectangle's own form, the radius as int32.
  void Serialize(CArchive& ar) override;

  // "_height_=..;_width_=..;_rotation_=..;_rcorner_=.." with `extra` added to both sides but not to
  // the radius; no area.
  std::string Qry_Measurements(int passThrough, std::int16_t extra) const override;
  // The bounds of the rounded outline, recomputed whenever radius, centre, size or rotation changed.
  SRect Qry_BoundingRect() const override;
  // The rectangle's corner bounds.
  SRect Qry_DrawBounds(const FigureDrawContext* dc, int spare) const override;
  // An unrotated solid outline through the context's rounded rectangle; a rotated or dashed one as
  // the traced outline; square corners for a radius below 1.
  void Draw(FigureDrawContext& dc) const override;
  std::unique_ptr<kFigure> Clone() const override;
  // The polygon along the outline, its corners curved; null while no polygon kind is registered.
  std::unique_ptr<closedFigure> ToPolygon() const override;
  // A transformed copy, or the transformed polygon when the matrix makes the diagonals differ by
  // more than 2 %.
  std::unique_ptr<closedFigure> Qry_TransformedCopy(const SMatrix& matrix) const override;
  // The rectangle's transform; the radius scales with the width of a wide rectangle, else with the
  // height.
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;

  // The eight outline parts (corner arc, straight side, in turn), clockwise from the left side
  // over the top, turned by the rotation.
  olPolyArc Qry_Outline() const;
  // Appends the outline traced at the step (world units); returns the new count.
  std::ptrdiff_t Exec_Trace(SPointArray& points, double step) const;

private:
  // The unrotated rectangle's left, top, right and bottom with integer half sizes.
  SRect AxisRect() const;

  std::int32_t m_radius = 0;
  mutable cacheBoxRndRect m_cache;
};
