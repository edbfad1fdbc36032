// The labelled tag's data: construction, copies, its archive form with the label, the label laid
// along the span, its bounds, hit quad and hit tests, and the attribute panel's entries.
#include "structures/formlayout/flInline.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/PointMath.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "structures/formlayout/FormRowTypes.h"
#include "structures/joins/LineEnds.h"

// Keeps a tag's label and hit area in step with the span that flElement holds. The span is the
// source: the setters let the base class change it and then lay the label along it again through
// Exec_UpdateLabel. The hit quad is worked out on demand from the label's line and extents and
// kept until the span's ends differ or a record is loaded. Without a label, the quad and the
// bounds fall back to the span itself.
IMPLEMENT_SERIAL(flInline, flElement, SerialSchemaOf("flInline"))

namespace {
// The attribute panel's property entries: the first ones, those of a row type 10, the last ones.
constexpr WORD kFirstAttribs[] = {kTagFormItemGuid, kTagName, kTagFormRowType, kTagFormRowAffinity, 508};
constexpr WORD kRowType10Attribs[] = {1902, 1903, 1912};
constexpr WORD kLastAttribs[] = {1914, 1103, 1101, 1913, 1911};
// Its flag entries: (flag set, mask).
constexpr std::pair<int, DWORD> kFlagAttribs[] = {{14, 0x4}, {1, 0x4000000}, {1, 0x2000},
                                                  {14, 0x1}, {14, 0x8},      {1, flInline::kIgnoreInXml}};
// Compared with the row type as stored now, which for older records is the code Serialize
// converted on loading.
constexpr int kRowTypeWithOccurs = 10;

}  // namespace

flInline::flInline() = default;

// The label is taken over as it comes and is not laid along the segment here; Exec_UpdateLabel or
// one of the setters does that.
flInline::flInline(std::int32_t lineId, const olLn& segment, double position, double length,
                   std::unique_ptr<kLnSymb> label)
    : flElement(lineId, segment, position, length), m_label(std::move(label))
{}

// The cached hit quad is not copied, so the copy works out its own at the first hit test.
flInline::flInline(const flInline& other) : flElement(other)
{
  // The copy belongs to no line until its new layout says which.
  SetLineId(0);
  if (other.m_label != nullptr)
    m_label = std::make_unique<kLnSymb>(*other.m_label);
}

flInline::~flInline() = default;

void flInline::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  flElement::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteObject(m_label.get());
    return;
  }
  m_label = ReadOwned<kLnSymb>(ar);
  // The cached quad was built from the former label, so it must go even if the loaded span has the
  // same ends.
  m_quadValid = false;
  // An empty affinity marks an older record. Its row type is read before either property is
  // overwritten, and both are set from the one conversion.
  if (Qry_Property(kTagFormRowAffinity).empty()) {
    const RowTypeAndAffinity now = LegacyRowType(Qry_PropertyInt(kTagFormRowType));
    SetPropertyInt(kTagFormRowType, now.rowType);
    SetPropertyInt(kTagFormRowAffinity, now.affinity);
  }
}

std::unique_ptr<kShape> flInline::Clone() const
{
  // Goes through the copy constructor, so the clone has its own label and line id 0.
  return std::make_unique<flInline>(*this);
}

void flInline::Exec_UpdateLabel()
{
  if (m_label == nullptr)
    return;
  m_label->SetFigure(std::make_unique<olLn>(Qry_Segment()));
}

void flInline::SetPosition(double position)
{
  // The base class goes first, since the label is laid along Qry_Segment and would otherwise take
  // the span from before the change.
  flElement::SetPosition(position);
  Exec_UpdateLabel();
}

void flInline::SetLength(double length)
{
  flElement::SetLength(length);
  Exec_UpdateLabel();
}

void flInline::SetLine(const olLn& segment)
{
  flElement::SetLine(segment);
  Exec_UpdateLabel();
}

// Both distances are signed along the same perpendicular, so callers widen the area by adding to
// above and subtracting from below. The corners run around the area in order, which keeps the
// polygon from crossing itself.
std::array<SPoint, 4> flInline::Qry_LabelQuad(double above, double below) const
{
  // Along the label's line (the span without a label), from its start to its end.
  const olLn line = m_label != nullptr ? olLn(m_label->Qry_FigurePoint(), m_label->Qry_End()) : Qry_Segment();
  const SPoint start = line.Qry_Start();
  const SPoint end = line.Qry_End();
  return {line.Qry_PerpendicularPoint(start, above), line.Qry_PerpendicularPoint(end, above),
          line.Qry_PerpendicularPoint(end, below), line.Qry_PerpendicularPoint(start, below)};
}

std::array<SPoint, 4> flInline::Qry_HitQuad() const
{
  const olLn span = Qry_Segment();
  if (m_quadValid && SameEnds(span, m_quadSpan))
    return m_quad;
  std::int32_t above = 0;
  std::int32_t below = 0;
  // A label that cannot give its extents counts like no label, leaving a band of half the
  // thickness on either side.
  if (m_label != nullptr && !m_label->Qry_SideExtents(above, below))
    above = below = 0;
  // Widened by half the tag's thickness to either side.
  const std::int32_t half = Qry_Thickness() / 2;
  // With extents 30 and -10 and a thickness of 41, half is 20 in whole numbers, giving 50 and -30.
  m_quad = Qry_LabelQuad(static_cast<double>(above) + half, static_cast<double>(below) - half);
  m_quadSpan = span;
  m_quadValid = true;
  return m_quad;
}

SRect flInline::Qry_Bounds() const
{
  return m_label != nullptr ? m_label->Qry_Bounds() : Qry_BoxRect().Qry_BoundingRect();
}

bool flInline::Qry_IsNear(const SPoint& point, double tolerance) const
{
  const std::array<SPoint, 4> quad = Qry_HitQuad();
  // The tolerance plays no part inside the quad; it only matters for the label's own test below.
  if (IsPointInPolygon(point, quad.data(), static_cast<std::ptrdiff_t>(quad.size())))
    return true;
  return m_label != nullptr && m_label->Qry_IsNear(point, tolerance);
}

double flInline::Qry_Distance(const SPoint& point) const
{
  // Measured from the span's box, not from the hit quad or the label, so it can differ from what
  // Qry_IsNear accepts.
  const cfRect box = Qry_BoxRect();
  return box.Qry_Contains(point) ? 0.0 : box.Qry_Distance(point);
}

void flInline::Exec_Scale(double factor)
{
  flElement::Exec_Scale(factor);
  Qry_Style().Exec_Scale(factor);
}

void flInline::Exec_Offset(const SPoint& delta)
{
  flElement::Exec_Offset(delta);
  if (m_label != nullptr)
    m_label->Exec_Offset(delta);
}

void flInline::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  Qry_Segment().Exec_WriteMeasurements(out, scale);
}

UINT flInline::Qry_ContextMenuId() const
{
  return kContextMenu;
}

bool flInline::Qry_HasText() const
{
  return true;
}

bool flInline::Qry_HasSymbolText() const
{
  return true;
}

void flInline::Qry_HandlePoints(SDC&, std::vector<std::unique_ptr<CHandlePoint>>&) {}

bool flInline::Exec_BeginHandleDrag(const SPoint&, kDrawWndContext&)
{
  return false;
}

UINT flInline::Qry_PropertyDialogId() const
{
  return kPropertyDialog;
}

// Appends to both lists without clearing them and ignores the layer name. A row of type 10 adds 5
// + 3 + 5 = 13 property ids, other rows 10; the six flag rows are added either way.
void flInline::Qry_AttribIds(const std::string&, std::vector<WORD>& properties, std::vector<ShapeFlagRow>& flags) const
{
  properties.insert(properties.end(), std::begin(kFirstAttribs), std::end(kFirstAttribs));
  if (Qry_PropertyInt(kTagFormRowType) == kRowTypeWithOccurs)
    properties.insert(properties.end(), std::begin(kRowType10Attribs), std::end(kRowType10Attribs));
  properties.insert(properties.end(), std::begin(kLastAttribs), std::end(kLastAttribs));
  for (const auto& [flagSet, mask] : kFlagAttribs)
    flags.push_back(FindShapeFlagRow(flagSet, mask));
}
