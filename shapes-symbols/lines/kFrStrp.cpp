// The free stripe's data: construction around a profile or a stripe figure, copying, the archive
// record and the snapshots, the geometry passed to the figure, painting, bounds and hit tests, and
// the texts it answers.
#include "shapes-symbols/lines/kFrStrp.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "core/base/SerializeByte.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olOffsetArc.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"

#include <algorithm>

// Keeps a stripe as one figure reached through two pointers: m_figure owns it, and m_stripe is the
// pattern interface of the same object. Adopt sets both together, so they are either both set or
// both null, and the methods test one of them before use. Geometry, drawing and the record are
// passed on to the figure, while the style's pen width is added here to bounds and hit tests.
IMPLEMENT_SERIAL(kFrStrp, kShape, SerialSchemaOf("kFrStrp"))

namespace {
// A stripe figure around the profile from the street subsystem's maker; null without one.
std::unique_ptr<outlineFigure> MakeStripeAround(std::unique_ptr<outlineFigure> profile)
{
  // The stripe figure is made around a profile, so a missing one is replaced by a line without
  // length.
  if (!profile)
    profile = std::make_unique<olLn>(SPoint(0, 0), SPoint(0, 0));
  return MakeStripeFigure(std::move(profile));
}
}  // namespace

kFrStrp::kFrStrp() : kFrStrp(std::unique_ptr<outlineFigure>()) {}

kFrStrp::kFrStrp(std::unique_ptr<outlineFigure> profile)
{
  // Without a maker this hands Adopt a null figure, which leaves both pointers null.
  Adopt(MakeStripeAround(std::move(profile)));
}

std::unique_ptr<kFrStrp> kFrStrp::FromStripe(std::unique_ptr<outlineFigure> stripe)
{
  // The tag constructor skips making a default figure that would be replaced at once. It is
  // private, so make_unique cannot call it.
  std::unique_ptr<kFrStrp> shape(new kFrStrp(NoFigure{}));
  shape->Adopt(std::move(stripe));
  return shape->m_stripe != nullptr ? std::move(shape) : nullptr;
}

// The base is default-constructed first, and Exec_CopyFrom then brings its part over. Adopting the
// clone makes m_stripe point into this shape's own figure; copying the pointer would leave it tied
// to the other shape.
kFrStrp::kFrStrp(const kFrStrp& other)
{
  if (other.m_figure)
    Adopt(DowncastFigure<outlineFigure>(other.m_figure->Clone()));
  Exec_CopyFrom(other);
}

kFrStrp::~kFrStrp() = default;

void kFrStrp::Adopt(std::unique_ptr<outlineFigure> figure)
{
  // The raw pointer stays valid after the move below, since only ownership passes. If the cast
  // fails, the figure is destroyed with the parameter and the members keep their values.
  auto* stripe = dynamic_cast<IStripeFigure*>(figure.get());
  if (stripe == nullptr)
    return;
  m_figure = std::move(figure);
  m_stripe = stripe;
}

bool kFrStrp::Qry_CanMake()
{
  return static_cast<bool>(GetStripeFigures().make);
}

void kFrStrp::Serialize(CArchive& ar)
{
  // Loading and storing share this path, so the order of the three calls is the record's layout.
  SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  SerializeContents(ar);
}

void kFrStrp::SerializeContents(CArchive& ar)
{
  // Without a stripe figure nothing of the record can be read or written.
  if (!m_figure)
    throw CArchiveException(CArchiveException::genericException);
  // A load fills the figure that the constructor made, so one must exist before reading.
  m_figure->Serialize(ar);
}

void kFrStrp::SetProfile(std::unique_ptr<outlineFigure> profile)
{
  // A profile recipe returns null to keep the profile, and that null arrives here.
  if (m_stripe != nullptr && profile)
    m_stripe->SetBase(std::move(profile));
}

std::int32_t kFrStrp::Qry_HalfPenPlusOne() const
{
  // Integer division: pen widths 4 and 5 both give 3, and width 0 still gives 1.
  return Qry_Style().Qry_LineProfile() / 2 + 1;
}

std::unique_ptr<kShape> kFrStrp::Clone() const
{
  return std::make_unique<kFrStrp>(*this);
}

void kFrStrp::Exec_Transform(const SMatrix& matrix)
{
  if (m_figure)
    m_figure->Exec_Transform(matrix);
}

void kFrStrp::Exec_Scale(double factor)
{
  // The pen is the stripe's width on paper, so it has to scale along with the figure.
  Qry_Style().Exec_Scale(factor);
  if (m_figure)
    m_figure->Exec_Scale(factor);
}

void kFrStrp::Exec_Offset(const SPoint& delta)
{
  if (m_figure)
    m_figure->Exec_Offset(delta.x, delta.y);
}

void kFrStrp::Exec_RotateAround(double radians, const SPoint& centre)
{
  if (m_figure)
    m_figure->Exec_RotateAround(radians, centre);
}

void kFrStrp::Exec_FlipHorzAbout(std::int32_t x)
{
  if (m_figure)
    m_figure->Exec_FlipHorzAbout(x);
}

void kFrStrp::Exec_FlipVertAbout(std::int32_t y)
{
  if (m_figure)
    m_figure->Exec_FlipVertAbout(y);
}

void kFrStrp::Draw(SDC& dc)
{
  if (!m_figure)
    return;
  // The guard must stay in scope until the figure is drawn, since it applies the shape's style.
  kDCStateGuard guard(dc, Qry_Style());
  m_figure->Draw(dc);
}

void kFrStrp::Draw_Handles(SDC& dc)
{
  if (m_figure)
    m_figure->Draw_WithGuides(dc);
}

std::string kFrStrp::Qry_Measurements(const std::string&) const
{
  if (m_stripe == nullptr)
    return "";
  const std::string stripe = m_stripe->Qry_DashGapText();
  const outlineFigure* profile = Qry_Profile();
  // Exec_SetDimension looks up keys such as _rotation_ and _dash_ in this joined text.
  if (dynamic_cast<const olArc*>(profile) != nullptr)
    return profile->Qry_Measurements(kDgmScale(), 0) + ";" + stripe;
  return stripe;
}

std::string kFrStrp::Qry_FigureKind() const
{
  const outlineFigure* profile = m_stripe != nullptr ? Qry_Profile() : nullptr;
  // Tested before the plain arc, so that a figure passing both casts still answers as an offset
  // arc.
  if (dynamic_cast<const olOffsetArc*>(profile) != nullptr)
    return "arc_oa";
  if (dynamic_cast<const olArc*>(profile) != nullptr)
    return profile->Qry_FigureKind();
  return "";
}

void kFrStrp::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  if (m_figure)
    m_figure->Exec_WriteMeasurements(out, scale);
}

UINT kFrStrp::Qry_HintText(std::string& text) const
{
  text = LoadResString(kHint);
  return kHint;
}

SRect kFrStrp::Qry_Bounds() const
{
  if (!m_figure)
    return SRect();
  SRect bounds = m_figure->Qry_BoundingRect();
  // The figure's rectangle leaves out the shape's pen, so a pen of 4 widens it by 3 on each side.
  const std::int32_t margin = Qry_HalfPenPlusOne();
  bounds.Inflate(margin, margin);
  return bounds;
}

SRect kFrStrp::Qry_InvalidBounds(SDC& dc, int) const
{
  if (!m_figure)
    return SRect();
  SRect bounds = m_figure->Qry_DrawBounds(&dc, 0);
  const std::int32_t margin = Qry_HalfPenPlusOne();
  bounds.Inflate(margin, margin);
  return bounds;
}

bool kFrStrp::Qry_IsNear(const SPoint& point, double tolerance) const
{
  // The larger value wins, they are not added: with a pen of 10 and a tolerance of 3, points up to
  // 6 away count as near.
  return m_figure && m_figure->Qry_HitTest(point, std::max<double>(tolerance, Qry_HalfPenPlusOne()));
}

double kFrStrp::Qry_Distance(const SPoint& point) const
{
  if (!m_figure)
    return 0.0;
  // Measured from the painted edge: with a pen of 10, a point 10 from the figure is 4 away, and
  // one within 6 is at 0. Qry_DropTarget compares this result with its tolerance.
  return std::max(0.0, m_figure->Qry_Distance(point) - Qry_HalfPenPlusOne());
}

int kFrStrp::Qry_MoveCursor() const
{
  return m_figure ? m_figure->Qry_Cursor() : kShape::Qry_MoveCursor();
}
