/*
 * Keeps one owned figure in m_inner and passes geometry, drawing, editing and intersection calls
 * on to it with their arguments unchanged. The methods hold no state besides that pointer, so a
 * change of inner figure takes effect on the next call. Each forward tests the pointer first: when
 * it is null, some fall back on the base class's answer, while others do nothing or return false,
 * 0 or null. Copies go through CloneOpen, so two wrappers do not share an inner figure. Storing
 * and loading are the wrapper's own work: Serialize handles the archive form, and XmlWrite puts an
 * element around what XmlExchangeInner exchanges.
 */
#include "geometry/figures/outline/olWrap.h"

#include "afx/CArchive.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/figure/FigureXml.h"
#include "geometry/figures/outline/olLn.h"
#include "markup/XmlCursor.h"

// The class name registered here is also the element name XmlWrite stores, so renaming the class
// changes the drawing XML.
IMPLEMENT_SERIAL(olWrap, outlineFigure, SerialSchemaOf("olWrap"))

namespace {
// Clone returns the general kFigure type, so the copy is cast back to outlineFigure before it can
// be held. A null figure gives null, which lets an empty wrapper be copied.
std::unique_ptr<outlineFigure> CloneOpen(const outlineFigure* figure)
{
  return figure != nullptr ? DowncastFigure<outlineFigure>(figure->Clone()) : nullptr;
}
}  // namespace

// Creation from an archive needs a constructor without arguments; the line it makes is dropped
// again when Serialize loads the stored figure.
olWrap::olWrap() : m_inner(std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 100))) {}

// If the figure passed is itself an olWrap seen through its base type, its Clone yields a copy of
// its inner figure, so the wrappers do not nest.
olWrap::olWrap(const outlineFigure& figure) : m_inner(CloneOpen(&figure)) {}

olWrap::olWrap(const olWrap& other) : outlineFigure(other), m_inner(CloneOpen(other.m_inner.get())) {}

olWrap& olWrap::operator=(const olWrap& other)
{
  // The clone is complete before the assignment deletes the old inner figure, so an exception from
  // Clone leaves this wrapper as it was.
  if (this != &other)
    m_inner = CloneOpen(other.m_inner.get());
  return *this;
}

olWrap::~olWrap() = default;

// Replacing the figure deletes the old one, so pointers obtained earlier from Qry_Inner must not
// be used afterwards.
void olWrap::SetFigure(std::unique_ptr<outlineFigure> figure)
{
  if (figure)
    m_inner = std::move(figure);
}

void olWrap::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar.WriteObject(m_inner.get());
    return;
  }
  // The old figure goes before the read, so a read that throws leaves the wrapper empty. This is
  // one reason the forwards have to test m_inner.
  m_inner.reset();
  // The owning read refuses any earlier object, so the figure is never owned twice.
  m_inner = ReadOwned<outlineFigure>(ar);
}

void olWrap::XmlWrite(XmlCursor& xml, bool storing, int context)
{
  if (storing)
    xml.AddElement(GetRuntimeClass()->m_lpszClassName);
  // Leave is called only after a successful Enter, which keeps the cursor's depth balanced. When
  // Enter fails on loading, the inner figure stays as it was.
  if (!xml.Enter())
    return;
  XmlExchangeInner(xml, storing, context);
  xml.Leave();
}

void olWrap::XmlExchangeInner(XmlCursor& xml, bool storing, int context)
{
  // The owning pointer itself is handed over, because reading has to put a newly created figure
  // into it.
  XmlExchangeFigure(xml, storing, "Geometry", m_inner, context);
}

kFigure::TrackResult olWrap::Exec_TrackCreate(event_mouse& event, DrawTracker& tracker)
{
  return m_inner ? m_inner->Exec_TrackCreate(event, tracker) : kFigure::Exec_TrackCreate(event, tracker);
}

bool olWrap::SvgWrite(XmlCursor& svg, int context, bool enabled)
{
  return m_inner && m_inner->SvgWrite(svg, context, enabled);
}

UINT olWrap::Qry_NameId() const
{
  // The class-qualified call runs the base version directly; an unqualified one would dispatch
  // back to this override and recurse without end. The other fallbacks are written the same way.
  return m_inner ? m_inner->Qry_NameId() : outlineFigure::Qry_NameId();
}

UINT olWrap::Qry_HintTextId() const
{
  return m_inner ? m_inner->Qry_HintTextId() : outlineFigure::Qry_HintTextId();
}

void olWrap::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  if (m_inner)
    m_inner->Exec_WriteMeasurements(out, scale);
}

void olWrap::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale, int a, int b) const
{
  if (m_inner)
    m_inner->Exec_WriteMeasurements(out, scale, a, b);
}

void olWrap::Exec_WriteCreationMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  if (m_inner)
    m_inner->Exec_WriteCreationMeasurements(out, scale);
}

bool olWrap::Qry_Contains(const SPoint& point) const
{
  return m_inner && m_inner->Qry_Contains(point);
}

bool olWrap::Qry_HitTest(const SPoint& point, double tolerance) const
{
  return m_inner && m_inner->Qry_HitTest(point, tolerance);
}

double olWrap::Qry_Distance(const SPoint& point) const
{
  return m_inner ? m_inner->Qry_Distance(point) : outlineFigure::Qry_Distance(point);
}

void olWrap::Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const
{
  if (m_inner)
    m_inner->Exec_BuildHandles(dc, handles);
}

void olWrap::Ntfy_BaseChanged(const FigureDrawContext& dc, HandleList& handles) const
{
  if (m_inner)
    m_inner->Ntfy_BaseChanged(dc, handles);
}

SRect olWrap::Qry_BoundingRect() const
{
  return m_inner ? m_inner->Qry_BoundingRect() : outlineFigure::Qry_BoundingRect();
}

SRect olWrap::Qry_DrawBounds(const FigureDrawContext* dc, int spare) const
{
  return m_inner ? m_inner->Qry_DrawBounds(dc, spare) : outlineFigure::Qry_DrawBounds(dc, spare);
}

SPoint olWrap::Qry_Center() const
{
  return m_inner ? m_inner->Qry_Center() : outlineFigure::Qry_Center();
}

std::unique_ptr<kFigure> olWrap::Clone() const
{
  // The result has the inner figure's type. Code that needs another wrapper must use the copy
  // constructor instead.
  return m_inner ? m_inner->Clone() : nullptr;
}

std::unique_ptr<CObject> olWrap::CreateShape() const
{
  return m_inner ? m_inner->CreateShape() : nullptr;
}

int olWrap::Qry_Cursor() const
{
  return m_inner ? m_inner->Qry_Cursor() : outlineFigure::Qry_Cursor();
}

bool olWrap::Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const
{
  // Without an inner figure the result is false and kind, index and angle keep the caller's
  // values, so read them only after true.
  return m_inner && m_inner->Qry_HandleAt(point, kind, index, angle);
}

bool olWrap::Qry_ExtraHandleAt(const SPoint& point, int& kind, int& index, double& angle) const
{
  return m_inner && m_inner->Qry_ExtraHandleAt(point, kind, index, angle);
}

void olWrap::Exec_Transform(const SMatrix& matrix)
{
  if (m_inner)
    m_inner->Exec_Transform(matrix);
}

void olWrap::Exec_Scale(double factor)
{
  if (m_inner)
    m_inner->Exec_Scale(factor);
}

int olWrap::Exec_Offset(int dx, int dy)
{
  return m_inner ? m_inner->Exec_Offset(dx, dy) : outlineFigure::Exec_Offset(dx, dy);
}

int olWrap::Exec_MoveCenterTo(const SPoint& point)
{
  return m_inner ? m_inner->Exec_MoveCenterTo(point) : outlineFigure::Exec_MoveCenterTo(point);
}

void olWrap::Exec_Rotate(double angle)
{
  if (m_inner)
    m_inner->Exec_Rotate(angle);
}

void olWrap::Exec_RotateAround(double angle, const SPoint& pivot)
{
  if (m_inner)
    m_inner->Exec_RotateAround(angle, pivot);
}

void olWrap::Exec_FlipHorzAbout(int x)
{
  if (m_inner)
    m_inner->Exec_FlipHorzAbout(x);
}

void olWrap::Exec_FlipVertAbout(int y)
{
  if (m_inner)
    m_inner->Exec_FlipVertAbout(y);
}

void olWrap::Draw(FigureDrawContext& dc) const
{
  if (m_inner)
    m_inner->Draw(dc);
}

void olWrap::Draw_WithGuides(FigureDrawContext& dc) const
{
  if (m_inner)
    m_inner->Draw_WithGuides(dc);
}

void olWrap::Draw_Outline(FigureDrawContext& dc) const
{
  if (m_inner)
    m_inner->Draw_Outline(dc);
}

void olWrap::Exec_ConstrainHandleDrag(HandleDragRecord& drag, DrawTracker& tracker)
{
  if (m_inner)
    m_inner->Exec_ConstrainHandleDrag(drag, tracker);
}

int olWrap::Exec_MoveHandle(const SPoint& point, int kind, int index, double angle)
{
  // Kind and index use the inner figure's own numbering, as reported by the two handle queries.
  // With an olPolyOffsetArc inside, kind 9 with index 2 moves the end arc's transition point.
  // Numbers found before SetFigure may mean something else to the new figure.
  return m_inner ? m_inner->Exec_MoveHandle(point, kind, index, angle)
                 : outlineFigure::Exec_MoveHandle(point, kind, index, angle);
}

void olWrap::Exec_ReleaseCache(int what)
{
  // The inner figure stays in place but may shed parts of itself: an olPolyOffsetArc drops offset
  // arcs that have no shift, so pointers to those arcs do not outlive this call.
  if (m_inner)
    m_inner->Exec_ReleaseCache(what);
}

void olWrap::SetFromCorners(const SPoint& first, const SPoint& second)
{
  if (m_inner)
    m_inner->SetFromCorners(first, second);
}

std::string olWrap::Qry_FigureKind() const
{
  return m_inner ? m_inner->Qry_FigureKind() : outlineFigure::Qry_FigureKind();
}

SPoint olWrap::Qry_Start() const
{
  return m_inner ? m_inner->Qry_Start() : outlineFigure::Qry_Start();
}

SPoint olWrap::Qry_End() const
{
  return m_inner ? m_inner->Qry_End() : outlineFigure::Qry_End();
}

SPoint olWrap::Qry_MidPoint() const
{
  return m_inner ? m_inner->Qry_MidPoint() : outlineFigure::Qry_MidPoint();
}

double olWrap::Qry_Length() const
{
  return m_inner ? m_inner->Qry_Length() : outlineFigure::Qry_Length();
}

bool olWrap::Qry_IsStraight() const
{
  return m_inner ? m_inner->Qry_IsStraight() : outlineFigure::Qry_IsStraight();
}

SPoint olWrap::Qry_PointAtDistance(double distance) const
{
  return m_inner ? m_inner->Qry_PointAtDistance(distance) : outlineFigure::Qry_PointAtDistance(distance);
}

SPoint olWrap::Qry_PerpendicularPoint(const SPoint& point, double distance) const
{
  return m_inner ? m_inner->Qry_PerpendicularPoint(point, distance)
                 : outlineFigure::Qry_PerpendicularPoint(point, distance);
}

SPoint olWrap::Qry_PointAndAngleAtDistance(double distance, double offset, double* angle) const
{
  return m_inner ? m_inner->Qry_PointAndAngleAtDistance(distance, offset, angle)
                 : outlineFigure::Qry_PointAndAngleAtDistance(distance, offset, angle);
}

SPoint olWrap::Qry_Projection(const SPoint& point) const
{
  return m_inner ? m_inner->Qry_Projection(point) : outlineFigure::Qry_Projection(point);
}

double olWrap::Qry_DistanceFromStart(const SPoint& point) const
{
  return m_inner ? m_inner->Qry_DistanceFromStart(point) : outlineFigure::Qry_DistanceFromStart(point);
}

void olWrap::Qry_DashPoints(SPointArray& points, double step, double from, double to) const
{
  if (m_inner)
    m_inner->Qry_DashPoints(points, step, from, to);
}

std::unique_ptr<outlineFigure> olWrap::Qry_Offset(double distance) const
{
  // The caller owns the result, which comes straight from the inner figure without a wrapper
  // around it. Null is possible, so test it before use.
  return m_inner ? m_inner->Qry_Offset(distance) : nullptr;
}

void olWrap::Qry_Segments(std::vector<std::unique_ptr<olArc>>& segments, bool reversed) const
{
  if (m_inner)
    m_inner->Qry_Segments(segments, reversed);
}

std::unique_ptr<outlineFigure> olWrap::Qry_Trimmed(double a, double b) const
{
  return m_inner ? m_inner->Qry_Trimmed(a, b) : nullptr;
}

bool olWrap::Qry_HasWidth() const
{
  return m_inner ? m_inner->Qry_HasWidth() : outlineFigure::Qry_HasWidth();
}

bool olWrap::Exec_RebuildOffsets(double& startOffset, double& startPosition, double& endOffset, double& endPosition)
{
  // With no inner figure the four outputs are not written; a caller must check the result before
  // using them.
  return m_inner && m_inner->Exec_RebuildOffsets(startOffset, startPosition, endOffset, endPosition);
}

int olWrap::Exec_IntersectPolyArc(olPolyArc& other, kIntersectColl* found, bool flag)
{
  // Zero without an inner figure, and found is left untouched. The three intersection methods
  // below do the same.
  return m_inner ? m_inner->Exec_IntersectPolyArc(other, found, flag) : 0;
}

int olWrap::Exec_IntersectArc(olArc& other, kIntersectColl* found, bool flag)
{
  return m_inner ? m_inner->Exec_IntersectArc(other, found, flag) : 0;
}

int olWrap::Exec_IntersectLine(olLn& other, kIntersectColl* found, bool flag)
{
  return m_inner ? m_inner->Exec_IntersectLine(other, found, flag) : 0;
}

int olWrap::Exec_Intersect(outlineFigure& other, kIntersectColl* found, bool flag)
{
  return m_inner ? m_inner->Exec_Intersect(other, found, flag) : 0;
}

std::string olWrap::Qry_GeometryName() const
{
  return m_inner ? m_inner->Qry_GeometryName() : outlineFigure::Qry_GeometryName();
}

const outlineFigure* olWrap::Qry_Simplified() const
{
  // The pointer is not owned by the caller and may lead into the inner figure, so it must not be
  // kept across SetFigure, an assignment or a load.
  return m_inner ? m_inner->Qry_Simplified() : this;
}

void olWrap::Draw_Dashed(FigureDrawContext& dc, double a, double b) const
{
  if (m_inner)
    m_inner->Draw_Dashed(dc, a, b);
}

void olWrap::SetStart(const SPoint& point)
{
  if (m_inner)
    m_inner->SetStart(point);
}

void olWrap::SetEnd(const SPoint& point)
{
  if (m_inner)
    m_inner->SetEnd(point);
}

void olWrap::SetEndsFrom(const outlineFigure& other)
{
  if (m_inner)
    m_inner->SetEndsFrom(other);
}

bool olWrap::Exec_EditPoint(const SPoint& point)
{
  return m_inner && m_inner->Exec_EditPoint(point);
}

void olWrap::Exec_ClampOffset(double threshold)
{
  if (m_inner)
    m_inner->Exec_ClampOffset(threshold);
}

void olWrap::SvgWritePart(XmlCursor& svg, int context, double from, double to) const
{
  if (m_inner)
    m_inner->SvgWritePart(svg, context, from, to);
}
