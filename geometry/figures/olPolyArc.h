#pragma once
// An open figure made of arcs and straight parts joined end to start: the traced outline of rounded
// rectangles and the opened form of polygons. It owns its parts.

#include "geometry/figures/olArc.h"
#include "geometry/figures/outlineFigure.h"

#include <memory>
#include <vector>

class SPointArray;

class olPolyArc : public outlineFigure {
  DECLARE_SERIAL(olPolyArc)

public:
  using Parts = std::vector<std::unique_ptr<olArc>>;

  olPolyArc() = default;
  // Takes the parts over, in order.
  explicit olPolyArc(Parts parts) : m_parts(std::move(parts)) {}
  olPolyArc(const olPolyArc& other);
  olPolyArc& operator=(const olPolyArc& other);

  const Parts& Qry_Parts() const { return m_parts; }

  // Version byte 1, the part count (int32), then each part's own form.
  void Serialize(CArchive& ar) override;

  SRect Qry_BoundingRect() const override;
  double Qry_Distance(const SPoint& point) const override;
  bool Qry_HitTest(const SPoint& point, double tolerance) const override;
  std::unique_ptr<kFigure> Clone() const override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  int Exec_Offset(int dx, int dy) override;
  void Exec_RotateAround(double angle, const SPoint& pivot) override;
  void Exec_FlipHorzAbout(int x) override;
  void Exec_FlipVertAbout(int y) override;
  void Draw(FigureDrawContext& dc) const override;

  std::string Qry_FigureKind() const override;
  std::string Qry_GeometryName() const override;
  // The first part's start and the last part's end; (0, 0) without parts.
  SPoint Qry_Start() const override;
  SPoint Qry_End() const override;
  double Qry_Length() const override;
  bool Qry_IsStraight() const override;

  // Traces every part in order into the points at the step (world units); returns the new count.
  std::ptrdiff_t Exec_Trace(SPointArray& points, double step) const;

private:
  Parts m_parts;
};
