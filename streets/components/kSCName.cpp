#include "streets/components/kSCName.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/globals/CurrentGlobals.h"
#include "core/seams/model/IDrawing.h"
#include "core/tables/SerialClassTable.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/styles/ksText.h"
#include "streets/components/IStreet.h"
#include "streets/components/RegionDialog.h"

#include <algorithm>
#include <cmath>
#include <limits>

IMPLEMENT_SERIAL(kSCName, kStComp, SerialSchemaOf("kSCName"))

namespace {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr WORD kSolidFill = 1;
constexpr BYTE kCentred = 1;
constexpr BYTE kAlignStart = 0;
constexpr BYTE kAlignEnd = 2;

double SquaredDistance(const SPoint& a, const SPoint& b)
{
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

// The typeface shapes are written in, from the current globals.
std::string ShapesTypeface()
{
  LOGFONT font{};
  InitDefaultLogFont(font);
  return font.lfFaceName;
}
}  // namespace

kSCName::kSCName() = default;

kSCName::kSCName(const std::string& text, IDrawing* drawing, const std::vector<DWORD>& path)
{
  kStyle& style = Qry_Style();
  style.SetLineColor(viColor::kTransparent, 0);
  style.SetFill(kWhite, kSolidFill, 0);
  LOGFONT font{};
  font.lfHeight = kFontHeight;
  font.lfCharSet = kFontCharset;
  // The whole face name, not its first five bytes: a longer typeface stays a font that exists.
  SetLogFontFace(font, ShapesTypeface());
  if (drawing != nullptr) {
    ksText merged;
    LOGFONT styled{};
    if (drawing->Qry_TextStyle(path, merged) && merged.Qry_Font(styled))
      font = styled;
  }
  ksText* component = style.Exec_EnsureText(font, kCentred, kCentred);
  if (component != nullptr) {
    component->SetText(text);
    component->SetHorzAlign(kCentred);
    component->SetVertAlign(kCentred);
    component->SetTextBkColor(viColor(viColor::kTransparent));
  }
  IStreet* street = Qry_StreetAt(drawing, path);
  if (street == nullptr || street->Qry_Axis() == nullptr)
    return;
  m_offset = street->Qry_LaneWidth() / 2;
  Exec_Place(*street->Qry_Axis(), Qry_LayoutNameClearance(*street));
}

void kSCName::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  SerializeContents(ar);
}

void kSCName::SerializeContents(CArchive& ar)
{
  m_labelBox.Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_relativePosition << m_offset;
    return;
  }
  ar >> m_relativePosition >> m_offset;
  m_cachedCx = 0;
  m_cachedCy = 0;
}

void kSCName::MoveBox(const outlineFigure& axis)
{
  const double length = axis.Qry_Length();
  m_labelBox.Exec_MoveCenterTo(axis.Qry_PointAndAngleAtDistance(length * m_relativePosition, m_offset, nullptr));
}

void kSCName::Exec_Place(const outlineFigure& axis, double clearance)
{
  const double length = axis.Qry_Length();
  // Without a length the position is a division by 0: the label keeps what it had.
  if (!(length > 0.0) || !std::isfinite(length))
    return;
  // 1-2. Clamp the position: a box of height h may overhang either end by 2h.
  const double height = m_labelBox.Qry_Height();
  const double overhang = height >= 1.0 ? 2.0 * height / length : 0.0;
  if (!std::isfinite(m_relativePosition))
    m_relativePosition = kDefaultPosition;
  m_relativePosition = std::clamp(m_relativePosition, -overhang, 1.0 + overhang);
  if (!std::isfinite(m_offset))
    m_offset = 0.0;
  // 3. The box onto the axis point, displaced by the offset.
  MoveBox(axis);
  // 4. The nearest corner's distance from its projection onto the axis.
  double nearest = std::numeric_limits<double>::infinity();
  for (const SPoint& corner : m_labelBox.Qry_Corners())
    nearest = std::min(nearest, std::sqrt(SquaredDistance(corner, axis.Qry_Projection(corner))));
  // 5. Pull in by the excess; a label nearer than the clearance stays.
  if (!(nearest > clearance))
    return;
  const double excess = nearest - clearance;
  m_offset = m_offset < 0.0 ? m_offset + excess : m_offset - excess;
  MoveBox(axis);
}

bool kSCName::DerivePlace(const outlineFigure& axis, const SPoint& point)
{
  const double length = axis.Qry_Length();
  if (!(length > 0.0) || !std::isfinite(length))
    return false;
  // 1. The foot on the axis gives the position.
  const SPoint foot = axis.Qry_Projection(point);
  m_relativePosition = axis.Qry_DistanceFromStart(foot) / length;
  // 2-3. The distance to the foot gives the offset, negative only when the point is strictly nearer
  // the point on the negative side.
  m_offset = std::sqrt(SquaredDistance(point, foot));
  const SPoint plus = axis.Qry_PerpendicularPoint(foot, m_offset);
  const SPoint minus = axis.Qry_PerpendicularPoint(foot, -m_offset);
  if (SquaredDistance(point, minus) < SquaredDistance(point, plus))
    m_offset = -m_offset;
  return true;
}

void kSCName::Exec_PlaceAt(const outlineFigure& axis, const SPoint& point)
{
  if (DerivePlace(axis, point))
    MoveBox(axis);
}

std::string kSCName::Qry_Text() const
{
  const ksText* text = Qry_Style().Qry_Text();
  return text != nullptr ? text->Qry_String() : std::string();
}

void kSCName::SetText(const std::string& text)
{
  if (ksText* component = Qry_Style().Qry_Text())
    component->SetText(text);
}

SRect kSCName::Qry_TextBox(SDC& dc) const
{
  const ksText* text = Qry_Style().Qry_Text();
  if (text == nullptr)
    return SRect{};
  // 2. The extent of the text, of "X" for an empty one.
  const SIZE extent = dc.Qry_TextExtent(text->Qry_String().empty() ? "X" : text->Qry_String());
  return Qry_TextBoxFor(extent, text->Qry_Margin(), dc.Qry_HorzAlign(), dc.Qry_VertAlign());
}

SRect kSCName::Qry_TextBoxFor(SIZE extent, std::int16_t margin, BYTE horzAlign, BYTE vertAlign) const
{
  std::int64_t cx = extent.cx;
  std::int64_t cy = extent.cy;
  // 3. Room around the text, truncating, cx from the old cy.
  if (margin >= kMarginFrom) {
    cx += 2 * (cy * 20 / 100) + 2;
    cy += 2 * (cy * 10 / 100) + 2;
  }
  // 4. A box of that size about the centre of the label's bounds.
  const SRect bounds = m_labelBox.Qry_BoundingRect();
  const SPoint centre(static_cast<std::int32_t>((std::int64_t{bounds.left} + bounds.right) / 2),
                      static_cast<std::int32_t>((std::int64_t{bounds.top} + bounds.bottom) / 2));
  SRect box = cfRect(centre, static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy), 0.0).Qry_BoundingRect();
  // 5. Against an edge of the bounds by the alignments.
  std::int64_t dx = 0;
  std::int64_t dy = 0;
  if (horzAlign == kAlignStart)
    dx = std::int64_t{bounds.left} - box.left;
  else if (horzAlign == kAlignEnd)
    dx = std::int64_t{bounds.right} - box.right;
  if (vertAlign == kAlignStart)
    dy = std::int64_t{bounds.top} - box.top;
  else if (vertAlign == kAlignEnd)
    dy = std::int64_t{bounds.bottom} - box.bottom;
  box.left = static_cast<std::int32_t>(box.left + dx);
  box.right = static_cast<std::int32_t>(box.right + dx);
  box.top = static_cast<std::int32_t>(box.top + dy);
  box.bottom = static_cast<std::int32_t>(box.bottom + dy);
  return box;
}

void kSCName::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  m_offset *= factor;
  m_labelBox.Exec_Scale(factor);
}

void kSCName::Draw(SDC& dc)
{
  ksText* text = Qry_Style().Qry_Text();
  if (text == nullptr || text->Qry_String().empty())
    return;
  kDCStateGuard guard(dc, Qry_Style());
  // A changed extent sizes the box anew, upright.
  const SIZE extent = dc.Qry_TextExtent(text->Qry_String());
  if (extent.cx != m_cachedCx || extent.cy != m_cachedCy) {
    const SRect box = Qry_TextBox(dc);
    m_labelBox = cfRect(box);
    m_cachedCx = extent.cx;
    m_cachedCy = extent.cy;
  }
  const double rotation = m_labelBox.Qry_Rotation();
  if (rotation != 0.0) {
    // The upright box of the label's size about its centre, turned when drawn.
    const SPoint centre = m_labelBox.Qry_FigureCenter();
    const std::int64_t halfWidth = (std::int64_t{m_labelBox.Qry_Width()} + 1) / 2;
    const std::int64_t halfHeight = (std::int64_t{m_labelBox.Qry_Height()} + 1) / 2;
    SRect upright;
    upright.left = static_cast<std::int32_t>(centre.x - halfWidth);
    upright.right = static_cast<std::int32_t>(centre.x + halfWidth);
    upright.top = static_cast<std::int32_t>(centre.y + halfHeight);
    upright.bottom = static_cast<std::int32_t>(centre.y - halfHeight);
    text->Exec_Draw(dc, rotation, upright);
  } else {
    text->Exec_Draw(dc, 0.0, m_labelBox.Qry_BoundingRect());
  }
  guard.Restore();
}

void kSCName::Draw_Handles(SDC& dc)
{
  m_labelBox.Draw_WithGuides(dc);
}

void kSCName::Draw_Tracking(SDC& dc)
{
  m_labelBox.Draw_Outline(dc);
}

bool kSCName::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  const bool ended = kShape::Exec_EndDrag(event, machine);
  std::vector<DWORD> parentPath = machine.Qry_IdPath();
  if (parentPath.empty())
    return ended;
  parentPath.pop_back();
  IStreet* street = Qry_StreetAt(machine.Qry_Drawing(), parentPath);
  if (street == nullptr || street->Qry_Axis() == nullptr)
    return ended;
  const outlineFigure& axis = *street->Qry_Axis();
  if (DerivePlace(axis, m_labelBox.Qry_FigureCenter()))
    Exec_Place(axis, Qry_DragNameClearance(*street));
  return ended;
}

SRect kSCName::Qry_Bounds() const
{
  return m_labelBox.Qry_BoundingRect();
}

SRect kSCName::Qry_InvalidBounds(SDC& dc, int flag) const
{
  if (flag == 0)
    return m_labelBox.Qry_DrawBounds(&dc, 0);
  kDCStateGuard guard(dc, Qry_Style());
  const SRect box = Qry_TextBox(dc);
  guard.Restore();
  return box;
}

bool kSCName::Qry_IsNear(const SPoint& point, double tolerance) const
{
  if (m_labelBox.Qry_Contains(point))
    return true;
  // The rule of the base: at least half the profile and one.
  WORD profile = 0;
  Qry_Style().Qry_Profile(profile);
  tolerance = std::max(tolerance, profile / 2 + 1.0);
  const double reach = std::ceil(tolerance);
  const SRect bounds = m_labelBox.Qry_BoundingRect();
  if (point.x < bounds.left - reach || point.x > bounds.right + reach || point.y < bounds.bottom - reach ||
      point.y > bounds.top + reach)
    return false;
  return m_labelBox.Qry_HitTest(point, tolerance);
}

double kSCName::Qry_Distance(const SPoint& point) const
{
  return m_labelBox.Qry_Distance(point);
}

std::unique_ptr<kShape> kSCName::Clone() const
{
  auto copy = std::make_unique<kSCName>();
  copy->Exec_CopyFrom(*this);
  copy->m_labelBox = m_labelBox;
  copy->m_relativePosition = m_relativePosition;
  copy->m_offset = m_offset;
  return copy;
}

UINT kSCName::Qry_PropertyDialogId() const
{
  return kRegionPropertyDialog;
}
