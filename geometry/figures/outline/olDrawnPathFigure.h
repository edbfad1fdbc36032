#pragma once
// The base of the open figures that are drawn, measured, hit and intersected as a poly-arc they
// derive from what they store (the offset figures): every such question goes to that path.

#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/figures/outline/outlineFigure.h"

#include <memory>
#include <string>
#include <vector>

class olDrawnPathFigure : public outlineFigure {
public:
  bool SvgWrite(XmlCursor& svg, int context, bool enabled) override;
  void SvgWritePart(XmlCursor& svg, int context, double from, double to) const override;
  bool Qry_HitTest(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  void Draw(FigureDrawContext& dc) const override;

  SPoint Qry_Start() const override;
  SPoint Qry_End() const override;
  SPoint Qry_MidPoint() const override;
  double Qry_Length() const override;
  bool Qry_IsStraight() const override;
  SPoint Qry_PointAtDistance(double distance) const override;
  SPoint Qry_PerpendicularPoint(const SPoint& point, double distance) const override;
  SPoint Qry_PointAndAngleAtDistance(double distance, double offset, double* angle) const override;
  SPoint Qry_Projection(const SPoint& point) const override;
  double Qry_DistanceFromStart(const SPoint& point) const override;
  void Qry_DashPoints(SPointArray& points, double step, double from, double to) const override;
  std::unique_ptr<outlineFigure> Qry_Offset(double distance) const override;
  void Qry_Segments(std::vector<std::unique_ptr<olArc>>& segments, bool reversed) const override;
  int Exec_IntersectPolyArc(olPolyArc& other, kIntersectColl* found, bool flag) override;
  int Exec_IntersectArc(olArc& other, kIntersectColl* found, bool flag) override;
  int Exec_IntersectLine(olLn& other, kIntersectColl* found, bool flag) override;
  int Exec_Intersect(outlineFigure& other, kIntersectColl* found, bool flag) override;

protected:
  olDrawnPathFigure() = default;
  olDrawnPathFigure(const olDrawnPathFigure&) = default;
  olDrawnPathFigure& operator=(const olDrawnPathFigure&) = default;

  // The path that is drawn; its owner rebuilds it.
  olPolyArc m_drawnPath;
};
