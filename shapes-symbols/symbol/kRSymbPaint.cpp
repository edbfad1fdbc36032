// How the symbol paints and is hit: the world copy, the label beside a side of the rectangle or in
// the centre text box, the selection and drag feedback, the rotation handle, the invalidation bounds
// and the gradient fill rectangle.
#include "afx/TextUtil.h"
#include "core/base/MathUtil.h"
#include "core/settings/ProfileAccess.h"
#include "geometry/SQuad.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/handles/CCircleHandlePoint.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksText.h"
#include "shapes/styles/ksTextLayout.h"

#include <array>
#include <cmath>
#include <limits>

namespace {
using symbol_props::kTextMultiple;
using symbol_props::kTextPosition;

// Half a degree, as the label box and the painted centre box take it.
constexpr double kLabelTolerance = 0.0087266465;
constexpr double kCentreTolerance = 0.008726646259971648;
// The side angles of the label positions: above, right, below, left.
constexpr std::array<double, 4> kSideAngles = {0.0, 4.71238898038469, kPi, 1.5707963267948966};
// Flags of a centre text box member (set 1): keep the text level, allow it upside down; (set 5): the
// text is the member's own.
constexpr DWORD kLevelText = 16;
constexpr DWORD kUpsideDownText = 32;
constexpr DWORD kOwnText = 4;

// An angle that would read upside down is turned half a turn.
double Upright(double angle)
{
  return angle > kPi / 2 && angle < 3 * kPi / 2 ? angle - kPi : angle;
}

// The box of the rectangle: its centre with (width + 1) / 2 and (height + 1) / 2 either way.
SRect CentredBox(const SPoint& centre, std::int64_t width, std::int64_t height)
{
  const std::int64_t hw = (width + 1) / 2;
  const std::int64_t hh = (height + 1) / 2;
  return SRect(SaturateCoordinate(centre.x - hw), SaturateCoordinate(centre.y + hh), SaturateCoordinate(centre.x + hw),
               SaturateCoordinate(centre.y - hh));
}

// The rectangle's corners turned by the angle about its centre.
std::array<SPoint, 4> TurnedBoxCorners(const SRect& rect, double angle)
{
  std::array<SPoint, 4> corners{SPoint(rect.left, rect.top), SPoint(rect.right, rect.top),
                                SPoint(rect.right, rect.bottom), SPoint(rect.left, rect.bottom)};
  for (SPoint& corner : corners)
    corner.RotateAbout(angle, rect.Qry_Center());
  return corners;
}
}  // namespace

bool kRSymb::Qry_SideLabelBox(SDC& dc, const ksText& text, int position, SRect& box, double& angle) const
{
  const std::int64_t width = m_bounds.Qry_Width();
  const std::int64_t height = m_bounds.Qry_Height();
  const std::int64_t hw = (width + 1) / 2;
  const std::int64_t hh = (height + 1) / 2;
  const SPoint centre = m_bounds.Qry_FigureCenter();
  // 1. The text wrapped to the rectangle's width; a boxed text grows by its frame.
  std::vector<std::string> lines;
  const SIZE extent =
      dc.Exec_WrapText(text.Qry_String(), lines, CentredBox(centre, width, height), text.Qry_BreakMode());
  std::int64_t tw = extent.cx;
  std::int64_t th = extent.cy;
  if (text.Qry_Margin() > 0) {
    const std::int64_t heightOfA = dc.Qry_TextExtent("A").cy;
    tw += 5 * heightOfA * 8 / 100 + 2;
    th += 5 * heightOfA * 4 / 100 + 2;
  }
  // 2. As wide as the rectangle, widened evenly when the text is wider.
  std::int64_t boxWidth = 2 * hw;
  if (tw > boxWidth)
    boxWidth += 2 * ((tw - boxWidth + 1) / 2);
  // 3. The anchor beside the side, turned with the rectangle; the box centred on it.
  const std::int64_t v = (th + 1) / 2;
  std::int64_t ax = centre.x;
  std::int64_t ay = centre.y;
  switch (position) {
  case 0:
    ay += v + hh;
    break;
  case 1:
    ax += v + hw;
    break;
  case 2:
    ay -= v + hh;
    break;
  default:
    ax -= v + hw;
    break;
  }
  SPoint anchor(SaturateCoordinate(ax), SaturateCoordinate(ay));
  anchor.RotateAbout(m_bounds.Qry_Rotation(), centre);
  const std::int64_t left = anchor.x - boxWidth / 2;
  const std::int64_t bottom = anchor.y - th / 2;
  box = SRect(SaturateCoordinate(left), SaturateCoordinate(bottom + th), SaturateCoordinate(left + boxWidth),
              SaturateCoordinate(bottom));
  // 4. The side's angle with the rectangle's, never upside down.
  angle = m_bounds.Qry_Rotation() + kSideAngles[static_cast<std::size_t>(position)];
  if (angle != 0.0)
    angle = Upright(NormalizeAngle(angle, kLabelTolerance));
  return true;
}

bool kRSymb::Qry_LabelBox(SDC& dc, SRect& box, double& angle) const
{
  const ksText* text = Qry_Style().Qry_Text();
  if (text == nullptr || text->Qry_String().empty())
    return false;
  int position = m_textPosition;
  if (position > 3) {
    bool fromMember = false;
    if (Qry_CentreTextBox(box, angle, fromMember))
      return true;
    position = 2;
  }
  return Qry_SideLabelBox(dc, *text, position, box, angle);
}

bool kRSymb::Qry_CentreTextBox(SRect& box, double& angle, bool& fromMember) const
{
  const kShape* flagged = this;
  cfRect rect = m_bounds;
  fromMember = true;
  for (const auto& member : m_worldCopy.Qry_Members()) {
    kCfWrap* wrap = member->Qry_AsCfWrap();
    if (member->Qry_PropertyInt(kTextPosition) != 5 || wrap == nullptr || wrap->Qry_Figure() == nullptr)
      continue;
    const std::unique_ptr<closedFigure> converted = wrap->Qry_Figure()->ToRect();
    if (!converted)
      continue;
    rect = cfRect(*converted);
    flagged = member.get();
    fromMember = member->Qry_Flag(5, kOwnText) != 0;
    break;
  }
  if (rect.Qry_Width() <= 0 && rect.Qry_Height() <= 0)
    return false;
  box = CentredBox(rect.Qry_FigureCenter(), rect.Qry_Width(), rect.Qry_Height());
  angle = rect.Qry_Rotation();
  if (flagged->Qry_Flag(1, kLevelText) != 0 ||
      (Qry_IsVehicle() && IniReadInt("Symbols", "NoRotateTextInVehicle", 0) != 0))
    angle = 0.0;
  if (flagged->Qry_Flag(1, kUpsideDownText) == 0)
    angle = Upright(angle);
  return true;
}

void kRSymb::Draw(SDC& dc)
{
  kStyle& style = Qry_Style();
  kRect fillRect;
  if (ksFill* fill = style.Qry_Fill(); fill != nullptr && Qry_FillRect(fillRect))
    fill->SetFillRect(fillRect);
  kDCStateGuard guard(dc, style);
  m_worldCopy.Exec_DrawAll(dc);
  m_paintedExtent = m_worldCopy.Qry_DeviceBounds(dc, 0);
  // A spread label is shown by the members.
  ksText* text = style.Qry_Text();
  if (Qry_Property(kTextMultiple).empty() && text != nullptr && !text->Qry_String().empty()) {
    SRect box;
    double angle = 0.0;
    bool fromMember = false;
    if (m_textPosition > 3 && Qry_CentreTextBox(box, angle, fromMember))
      text->Exec_Draw(dc, NormalizeAngle(angle, kCentreTolerance), box);
    else if (Qry_LabelBox(dc, box, angle))
      text->Exec_Draw(dc, angle, box);
  }
  guard.Restore();
}

void kRSymb::Draw_Handles(SDC& dc)
{
  m_bounds.Draw(dc);
  if (const ksText* text = Qry_Style().Qry_Text(); text != nullptr && text->Qry_Layout() != nullptr) {
    const auto& c = text->Qry_Layout()->corners;
    SQuad(c[0], c[1], c[2], c[3]).DrawOutline(dc);
  }
}

void kRSymb::Draw_Tracking(SDC& dc)
{
  // Exclusive-or drawing, so that drawing the same feedback again takes it away.
  const DrawStateGuard feedback(dc, FeedbackStyle());
  m_bounds.Draw(dc);
  if (const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
      tracker != nullptr && tracker->Qry_DragKind() == kRotationDrag)
  {
    dc.MoveTo(tracker->Qry_BoundsCentre());
    dc.LineTo(tracker->Qry_CurrentPoint());
  }
}

SRect kRSymb::Qry_Bounds() const
{
  return m_bounds.Qry_BoundingRect();
}

SRect kRSymb::Qry_InvalidBounds(SDC& dc, int flag) const
{
  SRect r = m_bounds.Qry_DrawBounds(&dc, 0);
  const kStyle& style = Qry_Style();
  if (flag != 0) {
    r.Union(m_worldCopy.Qry_DeviceBounds(dc, flag));
    if (!Qry_Property(kTextMultiple).empty() || style.Qry_Text() == nullptr)
      return r;
    kDCStateGuard guard(dc, style);
    SRect box;
    double angle = 0.0;
    if (Qry_LabelBox(dc, box, angle)) {
      if (angle == 0.0)
        r.Union(box);
      else
        for (const SPoint& corner : TurnedBoxCorners(box, angle))
          r = UnionRectPoint(r, corner);
    }
    guard.Restore();
    return r;
  }
  if (const ksText* text = style.Qry_Text(); text != nullptr && text->Qry_Layout() != nullptr)
    for (const SPoint& corner : text->Qry_Layout()->corners)
      r = UnionRectPoint(r, corner);
  if (r.IsEmpty())
    return m_paintedExtent;
  if (!m_paintedExtent.IsNull())
    r.Union(m_paintedExtent);
  return r;
}

bool kRSymb::Qry_FillRect(kRect& rect) const
{
  WORD type = 0;
  if (!Qry_Style().Qry_FillType(type))
    return false;
  const kRect bounds(m_bounds.Qry_FigureCenter(), m_bounds.Qry_Width(), m_bounds.Qry_Height(), m_bounds.Qry_Rotation());
  if (type == 21 || type == 22) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!bounds.Qry_CircumscribedEllipseSize(width, height))
      return false;
    rect = kRect(bounds.Qry_Center(), width, height, bounds.Qry_Rotation());
    return true;
  }
  if (type < 5 || type > 7)
    return false;
  rect = bounds;
  const double a = Qry_Style().Qry_FillAngle();
  if (a != 0.0) {
    // The rectangle that, turned by the fill angle, still covers the symbol's.
    const SRect cover = kRect(bounds.Qry_Center(), bounds.Qry_Width(), bounds.Qry_Height(), -a).Qry_BoundingRect();
    rect = kRect(cover.Qry_Center(), cover.Width(), cover.Height(), bounds.Qry_Rotation() + a);
  }
  return true;
}

SPoint kRSymb::Qry_RotateHandlePoint(SDC& dc) const
{
  const SPoint centre = m_bounds.Qry_FigureCenter();
  const double shift =
      std::ceil(static_cast<double>(m_bounds.Qry_Width()) / 2.0) + kRotateHandleMargin * dc.Qry_WorldUnitsPerPixel();
  SPoint point(SaturateCoordinate(static_cast<std::int64_t>(centre.x + shift)), centre.y);
  point.RotateAbout(m_bounds.Qry_Rotation(), centre);
  return point;
}

void kRSymb::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  m_bounds.Exec_BuildHandles(dc, handles);
  if (!Qry_RotateEnabled())
    return;
  m_rotateHandle = std::make_unique<SPoint>(Qry_RotateHandlePoint(dc));
  handles.push_back(std::make_unique<CCircleHandlePoint>(*m_rotateHandle, *m_rotateHandle, this, kRotateCursor,
                                                         kRotateHandleKind, 0, dc));
}

bool kRSymb::Qry_IsNear(const SPoint& point, double tolerance) const
{
  if (const ksText* text = Qry_Style().Qry_Text(); text != nullptr && text->Qry_Layout() != nullptr) {
    const auto& c = text->Qry_Layout()->corners;
    if (SQuad(c[0], c[1], c[2], c[3]).Contains(point))
      return true;
  }
  if (!m_bounds.Qry_Contains(point) && !m_paintedExtent.Contains(point))
    return false;
  return m_worldCopy.Qry_AnyHit(point, tolerance);
}

double kRSymb::Qry_Distance(const SPoint& point) const
{
  return m_worldCopy.Qry_NearestDistance(point);
}

std::string kRSymb::Qry_FigureKind() const
{
  const std::string kind = Qry_Property(symbol_props::kClass);
  if (TextUtil::EqualsNoCase(kind, "Unit"))
    return "unit";
  if (TextUtil::EqualsNoCase(kind, "ERS"))
    return Qry_IsRingMember() ? "ers_ringable" : "rsymb";
  if (Qry_Property(kTextMultiple) == "LR")
    return "tlr";
  return "rsymb";
}
