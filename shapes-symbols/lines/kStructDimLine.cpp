// The structure dimension line's data: construction, copying, the archive record, figure
// replacement, the offset, the invalidation rectangle, the attribute ids and the drag tracker's
// comparisons.
#include "shapes-symbols/lines/kStructDimLine.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"

// Keeps a dimension line's label state consistent with its geometry. The label's rectangle, shift
// and angle are results worked out elsewhere by the layout calls, so replacing the figure or
// loading resets them through ClearLabel, and the cached picture is dropped as well. Copying
// carries the laid-out label over but not the picture, while moving shifts the label and drops the
// picture. After a reset the label must be laid out again before it has a rectangle.
IMPLEMENT_SERIAL(kStructDimLine, kLnWrap, SerialSchemaOf("kStructDimLine"))

kStructDimLine::kStructDimLine() = default;

kStructDimLine::kStructDimLine(const outlineFigure& figure) : kLnWrap(figure) {}

kStructDimLine::kStructDimLine(const SPoint& start, const SPoint& end) : kLnWrap(start, end, false, SPoint(0, 0)) {}

kStructDimLine::kStructDimLine(const kStructDimLine& other)
    : kLnWrap(other),
      m_dimensionKey(other.m_dimensionKey),
      m_labelText(other.m_labelText),
      m_labelShift(other.m_labelShift),
      m_labelRect(other.m_labelRect),
      m_labelAngle(other.m_labelAngle)
{}

kStructDimLine& kStructDimLine::operator=(const kStructDimLine& other)
{
  // Without this test, self-assignment would clear the drawn and outside marks and drop the
  // picture.
  if (this == &other)
    return *this;
  kLnWrap::operator=(other);
  m_labelDrawn = 0;
  m_outsideFlag = 0;
  m_dimensionKey = other.m_dimensionKey;
  m_labelText = other.m_labelText;
  m_labelShift = other.m_labelShift;
  m_labelRect = other.m_labelRect;
  m_labelAngle = other.m_labelAngle;
  DropLabelBitmap();
  return *this;
}

kStructDimLine::~kStructDimLine() = default;

// Key and text survive; PlaceLabel formats a length only when the text is empty.
void kStructDimLine::ClearLabel()
{
  m_labelDrawn = 0;
  m_outsideFlag = 0;
  m_labelRect = SRect();
  m_labelShift = SPoint();
  m_labelAngle = 0.0;
}

void kStructDimLine::DropLabelBitmap()
{
  m_picture.reset();
  m_blitRect = RECT{0, 0, 0, 0};
  m_blitViewportOrg = POINT{0, 0};
}

void kStructDimLine::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kLnWrap::Serialize(ar);
  // Saving stops here, so it leaves the label and picture on display untouched.
  if (ar.IsStoring())
    return;
  // The structure lays its lines out again after a load.
  ClearLabel();
  DropLabelBitmap();
}

void kStructDimLine::SetFigureFrom(const outlineFigure& figure)
{
  ClearLabel();
  // The qualified call goes straight to the base, as the label is already cleared, even when no
  // clone results.
  if (std::unique_ptr<outlineFigure> copy = DowncastFigure<outlineFigure>(figure.Clone()))
    kLnWrap::SetFigure(std::move(copy));
  DropLabelBitmap();
}

void kStructDimLine::SetFigure(std::unique_ptr<outlineFigure> figure)
{
  ClearLabel();
  kLnWrap::SetFigure(std::move(figure));
  DropLabelBitmap();
}

bool kStructDimLine::Qry_EndsEqual(const kStructDimLine& other) const
{
  return Qry_Start() == other.Qry_Start() && Qry_End() == other.Qry_End();
}

// Exact comparison; key, angle and marks don't count, and another kind of line is never the same.
bool kStructDimLine::Qry_SameAs(const IDragDimLine& other) const
{
  const auto* line = dynamic_cast<const kStructDimLine*>(&other);
  return line != nullptr && Qry_EndsEqual(*line) && m_labelShift == line->m_labelShift &&
         m_labelText == line->m_labelText && m_labelRect == line->m_labelRect;
}

void kStructDimLine::CopyValues(const IDragDimLine& other)
{
  if (const auto* line = dynamic_cast<const kStructDimLine*>(&other); line != nullptr && line != this)
    *this = *line;
}

std::unique_ptr<IStructDimLine> kStructDimLine::CloneLine() const
{
  return std::make_unique<kStructDimLine>(*this);
}

std::unique_ptr<kShape> kStructDimLine::Clone() const
{
  return std::make_unique<kStructDimLine>(*this);
}

void kStructDimLine::Exec_Offset(const SPoint& delta)
{
  kLnWrap::Exec_Offset(delta);
  // The shift is relative to the line, so it stays as it is; only a laid-out rectangle and its
  // corners move.
  if (!m_labelRect.IsEmpty()) {
    m_labelRect.Offset(delta);
    m_labelCorners.Offset(delta.x, delta.y);
  }
  m_labelDrawn = 0;
  DropLabelBitmap();
}

// Replaces the base's text and arrowhead measuring, so neither context nor flag matters.
SRect kStructDimLine::Qry_InvalidBounds(SDC&, int) const
{
  SRect bounds = RectFromPoints(Qry_Start(), Qry_End());
  if (!m_labelRect.IsEmpty())
    bounds = UnionWorldRect(bounds, m_labelRect);
  return bounds;
}

void kStructDimLine::Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                                   std::vector<ShapeFlagRow>& flags) const
{
  // Calls kShape directly, bypassing kLnWrap.
  kShape::Qry_AttribIds(layerName, properties, flags);
  properties.insert(properties.end(), {kWallId, kWallIdInt1, kWallIdInt2});
}

std::string kStructDimLine::Qry_LengthText(const SDC& dc) const
{
  // Rounds to a whole logical unit before the scale formats it.
  return dc.Qry_Scale().FormatLength(RoundToInt(Qry_Length()));
}
