#pragma once
// A closed figure that owns one inner closed figure and answers for it: the figure operations are
// handed on unchanged, so Clone gives a copy of the inner figure (not a wrapper) and Qry_Unwrapped
// the innermost figure. Everything else keeps the closed-figure defaults, which work through the
// forwarded queries. A wrapper without an inner figure forwards nothing and answers the defaults:
// empty bounds, no hit, no clone, unchanged by every transformation.

#include "geometry/figures/closed/closedFigure.h"

#include <memory>

class cfWrap : public closedFigure {
  DECLARE_SERIAL(cfWrap)

public:
  cfWrap() = default;
  explicit cfWrap(std::unique_ptr<closedFigure> inner) : m_inner(std::move(inner)) {}
  // Copies the inner figure through its Clone.
  cfWrap(const cfWrap& other);
  cfWrap& operator=(const cfWrap& other);
  ~cfWrap() override;

  const closedFigure* Qry_Inner() const { return m_inner.get(); }
  closedFigure* Qry_Inner() { return m_inner.get(); }
  void SetInner(std::unique_ptr<closedFigure> inner) { m_inner = std::move(inner); }
  // Hands the inner figure to the caller; the wrapper is empty afterwards.
  std::unique_ptr<closedFigure> TakeInner() { return std::move(m_inner); }

  // The inner figure alone, through object serialisation (class, schema, object). Loading replaces
  // any previous inner figure and throws CArchiveException(badClass) unless the stored object is a
  // closedFigure, CArchiveException(badIndex) when it refers back to any object read before (this
  // wrapper, one around it, or a figure another owner holds).
  void Serialize(CArchive& ar) override;

  // The element named by the wrapper's class holding "InnerShape" with the inner figure's element.
  void XmlWrite(XmlCursor& xml, bool storing, int context) override;
  // The inner figure's element, only when there is one and writing is enabled.
  bool SvgWrite(XmlCursor& svg, int context, bool enabled) override;
  TrackResult Exec_TrackCreate(event_mouse& event, DrawTracker& tracker) override;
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
  void SetFromCorners(const SPoint& first, const SPoint& second) override;

  double Qry_Rotation() const override;
  std::int32_t Qry_Width() const override;
  SPoint Qry_FigureCenter() const override;
  SPoint Qry_PointAtAngle(double margin) const override;
  int Qry_IsSquare() const override;
  std::string Qry_TypeName() const override;
  const closedFigure* Qry_Unwrapped() const override;
  void Exec_RefitAfterDrag(CObject* shape, CObject* layer, int handleKind) override;

private:
  std::unique_ptr<closedFigure> m_inner;
};
