#pragma once
// The ellipse inscribed in a rotated rectangle, whose width and height are its axes along its own
// directions. The traced outline is cached for drawing: it is shifted or mirrored in place by
// offsets and flips, marked stale by transforms, reset to the rectangle's corners when the shape
// is reset, and traced again only when drawn at a finer step than the last trace.

#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/figure/kTracer.h"

#include <utility>

class cfEllip : public closedFigure {
  DECLARE_SERIAL(cfEllip)

public:
  cfEllip();
  cfEllip(const SPoint& centre, std::int32_t width, std::int32_t height);
  explicit cfEllip(const kRect& rect);
  // The figure's Qry_FigureCenter, Qry_Width, Qry_Height and Qry_Rotation.
  explicit cfEllip(const closedFigure& figure);
  cfEllip(const cfEllip& other) = default;
  cfEllip& operator=(const cfEllip& other) = default;

  // An "ellipse" of the half axes, turned by a "transform" when rotated.
  bool SvgWrite(XmlCursor& svg, int context, bool enabled) override;
  const cfRect& Qry_Box() const { return m_rect; }
  // The traced outline as last cached (the rectangle's corners before the first drawing).
  const kTracer& Qry_Cache() const { return m_cache; }
  const SPointArray& Qry_OutlinePoints() const { return m_cache.Qry_Points(); }
  // Traces the cached outline again for the context when it zoomed in past it or the ellipse
  // changed (the tracer's rule); 1 when it did.
  int Exec_Retrace(const DrawContext& dc) const;
  // Both foci: the centre moved each way along the longer axis, turned with the ellipse.
  std::pair<SPoint, SPoint> Qry_Foci() const;
  // The point at parameter t of the ellipse's own axes, turned with the ellipse.
  SPoint Qry_PointAtParameter(double t) const;
  // n outline points (none for n < 1), each step of the parameter advanced by a rotation.
  void TracePoints(SPointArray& points, int n) const;
  // TracePoints with about one point per `step` world units of the outline, at least 8.
  void TraceByStep(SPointArray& points, double step) const;

  // Schema byte 1 (ignored when read), the rectangle's form and the cache's step as a double; a
  // loaded ellipse's cache holds the four corners and is stale.
  void Serialize(CArchive& ar) override;

  UINT Qry_NameId() const override;
  UINT Qry_HintTextId() const override;
  int Qry_Cursor() const override;
  std::string Qry_TypeName() const override;
  // "Radius: " and the radius for equal axes, otherwise the rectangle's width x height.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  bool Qry_Contains(const SPoint& point) const override;
  bool Qry_HitTest(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  SRect Qry_BoundingRect() const override;
  SRect Qry_DrawBounds(const FigureDrawContext* dc, int spare) const override;
  std::unique_ptr<kFigure> Clone() const override;
  void Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const override;
  bool Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const override;
  int Exec_MoveHandle(const SPoint& point, int kind, int index, double angle) override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  int Exec_Offset(int dx, int dy) override;
  void Exec_RotateAround(double angle, const SPoint& pivot) override;
  void Exec_FlipHorzAbout(int a) override;
  void Exec_FlipVertAbout(int a) override;
  void SetFromCorners(const SPoint& first, const SPoint& second) override;
  // Traces the outline for the context's zoom when needed, then draws through the context.
  void Draw(FigureDrawContext& dc) const override;

  SPoint Qry_FigureCenter() const override;
  std::int32_t Qry_Width() const override;
  std::int32_t Qry_Height() const override;
  double Qry_Rotation() const override;
  void SetRotation(double rotation) override;
  std::unique_ptr<closedFigure> ToRect() const override;
  std::unique_ptr<closedFigure> ToSquare() const override;
  std::unique_ptr<closedFigure> ToCircle() const override;
  std::unique_ptr<closedFigure> ToEllipse() const override;
  std::unique_ptr<closedFigure> ToCircumscribedEllipse() const override;
  // An ellipse over the rectangle's transformed copy; a polygon through the traced outline when
  // the matrix shears it (null without a polygon kind).
  std::unique_ptr<closedFigure> Qry_TransformedCopy(const SMatrix& matrix) const override;

private:
  bool HasEqualAxes() const { return m_rect.Qry_Width() == m_rect.Qry_Height(); }
  void ResetCache() { m_cache.ResetToCorners(m_rect.Qry_Corners()); }

  cfRect m_rect;
  mutable kTracer m_cache;
};
