/*
 * Passes figure operations to one owned inner figure, so that callers holding the wrapper get the
 * inner figure's answers and changes. Each forwarding method tests the inner pointer first,
 * because a wrapper may be empty. Without an inner figure, a query falls back to a base-class
 * answer or a neutral value, and most changes do nothing. Storing, by archive or XML, handles the
 * inner figure as an object of its own, and loading puts the result into the same pointer.
 */
#include "geometry/figures/closed/cfWrap.h"

#include "afx/CArchive.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/figure/FigureXml.h"
#include "markup/XmlCursor.h"

IMPLEMENT_SERIAL(cfWrap, closedFigure, SerialSchemaOf("cfWrap"))

cfWrap::cfWrap(const cfWrap& other)
    : closedFigure(other), m_inner(other.m_inner ? DowncastFigure<closedFigure>(other.m_inner->Clone()) : nullptr)
{}

// The new clone is complete before the old inner figure is released. The self-assignment test
// keeps the present inner object, so pointers from Qry_Inner stay valid in that case.
cfWrap& cfWrap::operator=(const cfWrap& other)
{
  if (this != &other)
    m_inner = other.m_inner ? DowncastFigure<closedFigure>(other.m_inner->Clone()) : nullptr;
  return *this;
}

cfWrap::~cfWrap() = default;

// No schema byte of the wrapper goes ahead of the inner object, unlike in cfSq, so the stored form
// is that object alone.
void cfWrap::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar.WriteObject(m_inner.get());
    return;
  }
  // The owning read refuses any earlier object, so no wrapper of the chain can come back as its own inner figure.
  m_inner = ReadOwned<closedFigure>(ar);
}

// The inner figure runs the whole drag itself and sets its own corners. An empty wrapper goes
// straight to kFigure and bypasses closedFigure's outline tracking, which would have no figure to
// shape.
kFigure::TrackResult cfWrap::Exec_TrackCreate(event_mouse& event, DrawTracker& tracker)
{
  return m_inner ? m_inner->Exec_TrackCreate(event, tracker) : kFigure::Exec_TrackCreate(event, tracker);
}

UINT cfWrap::Qry_NameId() const
{
  return m_inner ? m_inner->Qry_NameId() : closedFigure::Qry_NameId();
}

UINT cfWrap::Qry_HintTextId() const
{
  return m_inner ? m_inner->Qry_HintTextId() : closedFigure::Qry_HintTextId();
}

// An empty wrapper leaves the stream untouched instead of writing a base-class text.
void cfWrap::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  if (m_inner)
    m_inner->Exec_WriteMeasurements(out, scale);
}

void cfWrap::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale, int a, int b) const
{
  if (m_inner)
    m_inner->Exec_WriteMeasurements(out, scale, a, b);
}

void cfWrap::Exec_WriteCreationMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  if (m_inner)
    m_inner->Exec_WriteCreationMeasurements(out, scale);
}

// The short-circuit makes an empty wrapper contain no point; the hit test and the handle queries
// use the same pattern.
bool cfWrap::Qry_Contains(const SPoint& point) const
{
  return m_inner && m_inner->Qry_Contains(point);
}

bool cfWrap::Qry_HitTest(const SPoint& point, double tolerance) const
{
  return m_inner && m_inner->Qry_HitTest(point, tolerance);
}

double cfWrap::Qry_Distance(const SPoint& point) const
{
  return m_inner ? m_inner->Qry_Distance(point) : closedFigure::Qry_Distance(point);
}

void cfWrap::Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const
{
  if (m_inner)
    m_inner->Exec_BuildHandles(dc, handles);
}

void cfWrap::Ntfy_BaseChanged(const FigureDrawContext& dc, HandleList& handles) const
{
  if (m_inner)
    m_inner->Ntfy_BaseChanged(dc, handles);
}

// The conversions inherited from closedFigure call this virtually, so ToRect on a wrapper measures
// the inner figure's bounds.
SRect cfWrap::Qry_BoundingRect() const
{
  return m_inner ? m_inner->Qry_BoundingRect() : closedFigure::Qry_BoundingRect();
}

SRect cfWrap::Qry_DrawBounds(const FigureDrawContext* dc, int spare) const
{
  return m_inner ? m_inner->Qry_DrawBounds(dc, spare) : closedFigure::Qry_DrawBounds(dc, spare);
}

SPoint cfWrap::Qry_Center() const
{
  return m_inner ? m_inner->Qry_Center() : closedFigure::Qry_Center();
}

// Since the copy is the inner figure's, closedFigure::Qry_TransformedCopy on a wrapper also yields
// a transformed inner figure without the wrapper. Callers must expect null from an empty wrapper.
std::unique_ptr<kFigure> cfWrap::Clone() const
{
  return m_inner ? m_inner->Clone() : nullptr;
}

// The inner figure builds the shape, so its own override decides which kind comes out.
std::unique_ptr<CObject> cfWrap::CreateShape() const
{
  return m_inner ? m_inner->CreateShape() : nullptr;
}

int cfWrap::Qry_Cursor() const
{
  return m_inner ? m_inner->Qry_Cursor() : closedFigure::Qry_Cursor();
}

bool cfWrap::Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const
{
  return m_inner && m_inner->Qry_HandleAt(point, kind, index, angle);
}

bool cfWrap::Qry_ExtraHandleAt(const SPoint& point, int& kind, int& index, double& angle) const
{
  return m_inner && m_inner->Qry_ExtraHandleAt(point, kind, index, angle);
}

void cfWrap::Exec_Transform(const SMatrix& matrix)
{
  if (m_inner)
    m_inner->Exec_Transform(matrix);
}

void cfWrap::Exec_Scale(double factor)
{
  if (m_inner)
    m_inner->Exec_Scale(factor);
}

// The moves and handle drags return the inner figure's result code unchanged, or the base class's
// when the wrapper is empty.
int cfWrap::Exec_Offset(int dx, int dy)
{
  return m_inner ? m_inner->Exec_Offset(dx, dy) : closedFigure::Exec_Offset(dx, dy);
}

int cfWrap::Exec_MoveCenterTo(const SPoint& point)
{
  return m_inner ? m_inner->Exec_MoveCenterTo(point) : closedFigure::Exec_MoveCenterTo(point);
}

void cfWrap::Exec_Rotate(double angle)
{
  if (m_inner)
    m_inner->Exec_Rotate(angle);
}

void cfWrap::Exec_RotateAround(double angle, const SPoint& pivot)
{
  if (m_inner)
    m_inner->Exec_RotateAround(angle, pivot);
}

void cfWrap::Exec_FlipHorzAbout(int x)
{
  if (m_inner)
    m_inner->Exec_FlipHorzAbout(x);
}

void cfWrap::Exec_FlipVertAbout(int y)
{
  if (m_inner)
    m_inner->Exec_FlipVertAbout(y);
}

void cfWrap::Draw(FigureDrawContext& dc) const
{
  if (m_inner)
    m_inner->Draw(dc);
}

void cfWrap::Draw_WithGuides(FigureDrawContext& dc) const
{
  if (m_inner)
    m_inner->Draw_WithGuides(dc);
}

void cfWrap::Draw_Outline(FigureDrawContext& dc) const
{
  if (m_inner)
    m_inner->Draw_Outline(dc);
}

void cfWrap::Exec_ConstrainHandleDrag(HandleDragRecord& drag, DrawTracker& tracker)
{
  if (m_inner)
    m_inner->Exec_ConstrainHandleDrag(drag, tracker);
}

int cfWrap::Exec_MoveHandle(const SPoint& point, int kind, int index, double angle)
{
  return m_inner ? m_inner->Exec_MoveHandle(point, kind, index, angle)
                 : closedFigure::Exec_MoveHandle(point, kind, index, angle);
}

void cfWrap::SetFromCorners(const SPoint& first, const SPoint& second)
{
  if (m_inner)
    m_inner->SetFromCorners(first, second);
}

// The fallback has to be a plain 0.0. closedFigure::Qry_Rotation asks ToRect, which asks
// Qry_Rotation again, so falling back to it from an empty wrapper would recurse without end.
double cfWrap::Qry_Rotation() const
{
  return m_inner ? m_inner->Qry_Rotation() : 0.0;
}

std::int32_t cfWrap::Qry_Width() const
{
  return m_inner ? m_inner->Qry_Width() : 0;
}

SPoint cfWrap::Qry_FigureCenter() const
{
  return m_inner ? m_inner->Qry_FigureCenter() : SPoint();
}

// For an empty wrapper the base computation sees width 0 and a default centre, so only the margin,
// rounded up, moves the point.
SPoint cfWrap::Qry_PointAtAngle(double margin) const
{
  return m_inner ? m_inner->Qry_PointAtAngle(margin) : closedFigure::Qry_PointAtAngle(margin);
}

int cfWrap::Qry_IsSquare() const
{
  return m_inner ? m_inner->Qry_IsSquare() : closedFigure::Qry_IsSquare();
}

std::string cfWrap::Qry_TypeName() const
{
  return m_inner ? m_inner->Qry_TypeName() : closedFigure::Qry_TypeName();
}

// Nested wrappers are followed by recursion to the innermost figure. The result is not null even
// for an empty wrapper, which returns itself.
const closedFigure* cfWrap::Qry_Unwrapped() const
{
  return m_inner ? m_inner->Qry_Unwrapped() : this;
}

void cfWrap::Exec_RefitAfterDrag(CObject* shape, CObject* layer, int handleKind)
{
  if (m_inner)
    m_inner->Exec_RefitAfterDrag(shape, layer, handleKind);
}

// When storing, the wrapper's element must be added before it can be entered; when loading, the
// cursor is expected to stand at it already. If it cannot be entered, the method returns with the
// inner figure as it was. Leave pairs with the successful Enter, so the cursor is back at its
// level for the caller.
void cfWrap::XmlWrite(XmlCursor& xml, bool storing, int context)
{
  if (storing)
    xml.AddElement(GetRuntimeClass()->m_lpszClassName);
  if (!xml.Enter())
    return;
  XmlExchangeFigure(xml, storing, "InnerShape", m_inner, context);
  xml.Leave();
}
