#pragma once
// An open figure that owns one inner open figure (a line, arc, poly-arc or offset arc) and answers
// exactly as it does: every figure operation is handed on, so the owner can swap the inner figure
// without anyone noticing. Only the class, the archive form (the inner figure alone), the drawing XML
// (its element holding "Geometry" with the inner figure's element), the alignment moves, Qry_Flag, Draw_Traced and
// Qry_Measurements keep the base behaviour, the last built on the forwarded queries. A wrapper whose
// inner figure is missing (only while it is being loaded) answers the defaults of an empty figure.

#include "geometry/figures/outline/outlineFigure.h"

#include <memory>

class olWrap : public outlineFigure {
  DECLARE_SERIAL(olWrap)

public:
  // A straight line from (0, 0) to (100, 100).
  olWrap();
  // Takes the figure over; null leaves the wrapper empty.
  explicit olWrap(std::unique_ptr<outlineFigure> inner) : m_inner(std::move(inner)) {}
  // A clone of the figure.
  explicit olWrap(const outlineFigure& figure);
  // Copies the inner figure through its Clone.
  olWrap(const olWrap& other);
  olWrap& operator=(const olWrap& other);
  ~olWrap() override;

  const outlineFigure* Qry_Inner() const { return m_inner.get(); }
  outlineFigure* Qry_Inner() { return m_inner.get(); }
  // Deletes the current inner figure and takes the given one over; null changes nothing.
  void SetFigure(std::unique_ptr<outlineFigure> figure);

  // The inner figure alone as an object record. Loading replaces the inner figure and throws
  // CArchiveException(badClass) unless the stored object is an outlineFigure, (badIndex) when it
  // refers back to an object read before.
  void Serialize(CArchive& ar) override;
  // The element named by the wrapper's class holding XmlExchangeInner's "Geometry".
  void XmlWrite(XmlCursor& xml, bool storing, int context) override;
  // The "Geometry" element among the cursor's children holding the inner figure's element; reading
  // creates the inner figure by the class name found there (an element naming no open figure
  // leaves the wrapper empty). Owners that keep the figure in their own element call this.
  void XmlExchangeInner(XmlCursor& xml, bool storing, int context);

  // --- kFigure, handed on ---
  TrackResult Exec_TrackCreate(event_mouse& event, DrawTracker& tracker) override;
  bool SvgWrite(XmlCursor& svg, int context, bool enabled) override;
  UINT Qry_NameId() const override;
  UINT Qry_HintTextId() const override;
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale, int a, int b) const override;
  void Exec_WriteCreationMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  bool Qry_Contains(const SPoint& point) const override;
  bool Qry_HitTest(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  void Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const override;
  void Ntfy_BaseChanged(const FigureDrawContext& dc, HandleList& handles) const override;
  SRect Qry_BoundingRect() const override;
  SRect Qry_DrawBounds(const FigureDrawContext* dc, int spare) const override;
  SPoint Qry_Center() const override;
  // A clone of the inner figure, not of the wrapper; null without one.
  std::unique_ptr<kFigure> Clone() const override;
  std::unique_ptr<CObject> CreateShape() const override;
  int Qry_Cursor() const override;
  bool Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const override;
  bool Qry_ExtraHandleAt(const SPoint& point, int& kind, int& index, double& angle) const override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  int Exec_Offset(int dx, int dy) override;
  int Exec_MoveCenterTo(const SPoint& point) override;
  void Exec_Rotate(double angle) override;
  void Exec_RotateAround(double angle, const SPoint& pivot) override;
  void Exec_FlipHorzAbout(int x) override;
  void Exec_FlipVertAbout(int y) override;
  void Draw(FigureDrawContext& dc) const override;
  void Draw_WithGuides(FigureDrawContext& dc) const override;
  void Draw_Outline(FigureDrawContext& dc) const override;
  void Exec_ConstrainHandleDrag(HandleDragRecord& drag, DrawTracker& tracker) override;
  int Exec_MoveHandle(const SPoint& point, int kind, int index, double angle) override;
  void Exec_ReleaseCache(int what) override;
  void SetFromCorners(const SPoint& first, const SPoint& second) override;

  // --- outlineFigure, handed on ---
  std::string Qry_FigureKind() const override;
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
  std::unique_ptr<outlineFigure> Qry_Trimmed(double a, double b) const override;
  bool Qry_HasWidth() const override;
  bool Exec_RebuildOffsets(double& startOffset, double& startPosition, double& endOffset, double& endPosition) override;
  int Exec_IntersectPolyArc(olPolyArc& other, kIntersectColl* found, bool flag) override;
  int Exec_IntersectArc(olArc& other, kIntersectColl* found, bool flag) override;
  int Exec_IntersectLine(olLn& other, kIntersectColl* found, bool flag) override;
  int Exec_Intersect(outlineFigure& other, kIntersectColl* found, bool flag) override;
  std::string Qry_GeometryName() const override;
  const outlineFigure* Qry_Simplified() const override;
  void Draw_Dashed(FigureDrawContext& dc, double a, double b) const override;
  void SetStart(const SPoint& point) override;
  void SetEnd(const SPoint& point) override;
  void SetEndsFrom(const outlineFigure& other) override;
  bool Exec_EditPoint(const SPoint& point) override;
  void Exec_ClampOffset(double threshold) override;
  void SvgWritePart(XmlCursor& svg, int context, double from, double to) const override;

private:
  std::unique_ptr<outlineFigure> m_inner;
};
