/*
 * Gives figures neutral defaults: empty bounds, no hits, no handles, null copies and changes that
 * do nothing. Moving and aligning are worked out here in full, though: each reads the virtual
 * bounding rectangle, computes a step and hands it to the virtual Exec_Offset. A figure that
 * overrides just those two therefore gets centring and all four alignments. Drawing, measuring and
 * rotating variants likewise forward to one simpler virtual method.
 */
#include "geometry/figures/figure/kFigure.h"

#include "core/tables/SerialClassTable.h"
#include "geometry/figures/handles/CHandlePoint.h"

IMPLEMENT_SERIAL(kFigure, CObject, SerialSchemaOf("kFigure"))

namespace {
// The step from `from` to `to`, widened before subtracting and held to the coordinate range, so
// that a figure at one end of the world moved to the other cannot overflow.
int SaturatedStep(std::int32_t to, std::int32_t from)
{
  // From -2000000000 to 2000000000 the step is 4000000000, which fits in 64 bits but not in 32, so
  // it is held to the range only after the subtraction.
  return SaturateCoordinate(std::int64_t{to} - from);
}
}  // namespace

kFigure::~kFigure() = default;

void kFigure::Serialize(CArchive&) {}

kFigure::TrackResult kFigure::Exec_TrackCreate(event_mouse&, DrawTracker&)
{
  return kTrackCancel;
}

void kFigure::XmlWrite(XmlCursor&, bool, int) {}

bool kFigure::SvgWrite(XmlCursor&, int, bool)
{
  return false;
}

UINT kFigure::Qry_NameId() const
{
  return 0;
}

UINT kFigure::Qry_HintTextId() const
{
  return 0;
}

void kFigure::Exec_WriteMeasurements(std::ostream&, const kDgmScale&) const {}

void kFigure::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale, int, int) const
{
  // A virtual call, so a figure that overrides the two-argument form is reached from here too.
  Exec_WriteMeasurements(out, scale);
}

void kFigure::Exec_WriteCreationMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  Exec_WriteMeasurements(out, scale);
}

bool kFigure::Qry_Flag() const
{
  return false;
}

bool kFigure::Qry_Contains(const SPoint&) const
{
  return false;
}

bool kFigure::Qry_HitTest(const SPoint&, double) const
{
  return false;
}

double kFigure::Qry_Distance(const SPoint&) const
{
  return 0.0;
}

void kFigure::Exec_BuildHandles(const FigureDrawContext&, HandleList&) const {}

void kFigure::Ntfy_BaseChanged(const FigureDrawContext&, HandleList&) const {}

SRect kFigure::Qry_BoundingRect() const
{
  return SRect(0, 0, 0, 0);
}

SRect kFigure::Qry_DrawBounds(const FigureDrawContext*, int) const
{
  // A figure that draws outside its bounds, for instance with handles or thick edges, has to
  // override this.
  return Qry_BoundingRect();
}

SPoint kFigure::Qry_Center() const
{
  return Qry_BoundingRect().Qry_Center();
}

std::unique_ptr<kFigure> kFigure::Clone() const
{
  return nullptr;
}

std::unique_ptr<CObject> kFigure::CreateShape() const
{
  return nullptr;
}

int kFigure::Qry_Cursor() const
{
  return 0;
}

bool kFigure::Qry_HandleAt(const SPoint&, int&, int&, double&) const
{
  return false;
}

bool kFigure::Qry_ExtraHandleAt(const SPoint&, int&, int&, double&) const
{
  return false;
}

void kFigure::Exec_Transform(const SMatrix&) {}

void kFigure::Exec_Scale(double) {}

int kFigure::Exec_Offset(int, int)
{
  return 0;
}

int kFigure::Exec_MoveCenterTo(const SPoint& point)
{
  // Takes the centre of the box, not the virtual Qry_Center, so a figure with its own centre still
  // moves by its box. With the box centre at (10, 20) and the point at (15, 18) the step is (5,
  // -2).
  const SPoint centre = Qry_BoundingRect().Qry_Center();
  return Exec_Offset(SaturatedStep(point.x, centre.x), SaturatedStep(point.y, centre.y));
}

int kFigure::Exec_AlignTop(int y)
{
  // Only y moves: a top of 30 aligned to 50 gives a step of 20.
  return Exec_Offset(0, SaturatedStep(y, Qry_BoundingRect().top));
}

int kFigure::Exec_AlignBottom(int y)
{
  return Exec_Offset(0, SaturatedStep(y, Qry_BoundingRect().bottom));
}

int kFigure::Exec_AlignLeft(int x)
{
  return Exec_Offset(SaturatedStep(x, Qry_BoundingRect().left), 0);
}

int kFigure::Exec_AlignRight(int x)
{
  return Exec_Offset(SaturatedStep(x, Qry_BoundingRect().right), 0);
}

void kFigure::Exec_Rotate(double angle)
{
  Exec_RotateAround(angle, Qry_Center());
}

void kFigure::Exec_RotateAround(double, const SPoint&) {}

void kFigure::Exec_FlipHorzAbout(int) {}

void kFigure::Exec_FlipVertAbout(int) {}

void kFigure::Draw(FigureDrawContext&) const {}

void kFigure::Draw_WithGuides(FigureDrawContext& dc) const
{
  Draw(dc);
}

void kFigure::Draw_Outline(FigureDrawContext& dc) const
{
  Draw(dc);
}

void kFigure::Draw_Traced(FigureDrawContext& dc) const
{
  // Goes through Draw_Outline, so overriding that one changes the traced drawing as well.
  Draw_Outline(dc);
}

void kFigure::Exec_ConstrainHandleDrag(HandleDragRecord&, DrawTracker&) {}

int kFigure::Exec_MoveHandle(const SPoint&, int, int, double)
{
  return 1;
}

void kFigure::Exec_ReleaseCache(int) {}

void kFigure::SetFromCorners(const SPoint&, const SPoint&) {}
