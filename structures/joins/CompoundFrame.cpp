#include "structures/joins/CompoundFrame.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/IJoinLine.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksText.h"
#include "shapes/styles/ksTextLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace {
// The whole degrees of a right angle, and the angle set exactly for it.
struct RightAngle {
  int degrees;
  double radians;
};
constexpr RightAngle kRightAngles[] = {
    {0, 0.0}, {90, std::numbers::pi / 2.0}, {180, std::numbers::pi}, {270, 3.0 * std::numbers::pi / 2.0}};
// Half a degree: the label's angle snaps to a multiple of a right angle within it.
constexpr double kLabelAngleTolerance = 0.0087266465;
}  // namespace

double SnappedRightAngle(double angle)
{
  const int degrees = RadToDegInt(angle);
  for (const RightAngle& right : kRightAngles)
    if (degrees == right.degrees)
      return right.radians;
  return angle;
}

olLn SquaredLine(const olLn& was, SPoint start, SPoint end)
{
  if (was.Qry_Start().y == was.Qry_End().y)
    end.y = start.y;
  else if (was.Qry_Start().x == was.Qry_End().x)
    end.x = start.x;
  return olLn(start, end);
}

void SendLinesToFront(kShapeColl& members, const std::vector<kShape*>& lines, const SPoint& centre)
{
  // The key: the nearer end's squared distance from the centre (the order of the distances).
  std::vector<std::pair<std::int64_t, kShape*>> keyed;
  for (kShape* shape : lines)
    if (const auto* line = dynamic_cast<const IJoinLine*>(shape)) {
      const olLn& centreLine = line->Qry_CentreLine();
      keyed.emplace_back(std::min(SquaredPointDistance(centreLine.Qry_Start(), centre),
                                  SquaredPointDistance(centreLine.Qry_End(), centre)),
                         shape);
    }

  // Passes until one swaps nothing.
  bool swappedAny = false;
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (std::size_t i = 0; i + 1 < keyed.size(); ++i)
      if (keyed[i + 1].first < keyed[i].first) {
        std::swap(keyed[i], keyed[i + 1]);
        swapped = true;
        swappedAny = true;
      }
  }
  if (!swappedAny)
    return;
  // Sending the last to the back first leaves the first at the very front of the list.
  for (auto it = keyed.rbegin(); it != keyed.rend(); ++it)
    members.Exec_SendToBack(it->second->Qry_Id());
}

bool Qry_FrameLabelRect(SDC& dc, const ksText* text, const cfRect& frame, const FrameLabelRules& rules, SRect& rect,
                        double& angle)
{
  if (text == nullptr || text->Qry_String().empty())
    return false;
  const SPoint c = frame.Qry_FigureCenter();
  const std::int64_t w = frame.Qry_Width();
  const std::int64_t h = frame.Qry_Height();
  // 1. The wrapping box on the unturned frame: hh is half the height rounded up, the half width
  // half the width rounded up less the side space.
  const std::int64_t hh = (h + 1) / 2;
  const std::int64_t half = (w + 1) / 2 - rules.side;
  SRect box(SaturateCoordinate(c.x - half), SaturateCoordinate(c.y + hh), SaturateCoordinate(c.x + half),
            SaturateCoordinate(c.y - hh));
  // 2. The wrapped text's extent; a framed text adds 8 and 4 hundredths of five times the measure
  // of "A", and 2, to its width and height (integer arithmetic in 64 bits, held to the int range).
  std::vector<std::string> lines;
  SIZE size = dc.Exec_WrapText(text->Qry_String(), lines, box, text->Qry_BreakMode());
  if (text->Qry_Margin() > 0) {
    const SIZE extent = dc.Qry_TextExtent("A");
    const std::int64_t a = 5 * std::int64_t{rules.heightOfA ? extent.cy : extent.cx};
    size.cx = static_cast<LONG>(std::clamp<std::int64_t>(size.cx + a * 8 / 100 + 2, 0, 2147483647));
    size.cy = static_cast<LONG>(std::clamp<std::int64_t>(size.cy + a * 4 / 100 + 2, 0, 2147483647));
  }
  // 3. Wider text widens both sides by half the excess, rounded up.
  const std::int64_t excess = std::int64_t{size.cx} - box.Width();
  if (excess > 0) {
    const std::int64_t grow = (excess + 1) / 2;
    box.left = SaturateCoordinate(box.left - grow);
    box.right = SaturateCoordinate(box.right + grow);
  }
  // 4. The box as high as the text with its bottom on the frame's top edge; its centre hh +
  // (height + 1) / 2 above the frame centre, turned with the frame about that centre.
  box.bottom = box.top;
  box.top = SaturateCoordinate(std::int64_t{box.bottom} + size.cy);
  SPoint labelCentre(c.x, SaturateCoordinate(c.y + hh + (std::int64_t{size.cy} + 1) / 2));
  labelCentre.RotateAbout(frame.Qry_Rotation(), c);
  const SPoint boxCentre = box.Qry_Center();
  box.Offset(SaturateCoordinate(std::int64_t{labelCentre.x} - boxCentre.x),
             SaturateCoordinate(std::int64_t{labelCentre.y} - boxCentre.y));
  rect = box;
  // 5. The frame's rotation in [0, 2 pi), less pi strictly between a quarter and three quarters of
  // a turn, so that the text stays upright.
  angle = NormalizeAngle(frame.Qry_Rotation(), kLabelAngleTolerance);
  if (angle > std::numbers::pi / 2.0 && angle < 3.0 * std::numbers::pi / 2.0)
    angle -= std::numbers::pi;
  return true;
}

SRect JoinedRects(const SRect& a, const SRect& b)
{
  if (a.IsNull())
    return b;
  if (b.IsNull())
    return a;
  SRect joined = a;
  joined.Union(b);
  return joined;
}

SRect UnionTurnedBox(SRect bounds, const SRect& box, double angle)
{
  const SPoint centre = box.Qry_Center();
  for (SPoint corner : {SPoint(box.left, box.top), SPoint(box.right, box.top), SPoint(box.right, box.bottom),
                        SPoint(box.left, box.bottom)})
  {
    if (angle != 0.0)
      corner.RotateAbout(angle, centre);
    bounds = UnionRectPoint(bounds, corner);
  }
  return bounds;
}

SRect UnionTextLayout(SRect bounds, const ksText* text)
{
  if (text != nullptr && text->Qry_Layout() != nullptr)
    for (const SPoint& corner : text->Qry_Layout()->corners)
      bounds = bounds.IsNull() ? SRect::FromPoints(corner, corner) : UnionRectPoint(bounds, corner);
  return bounds;
}

bool IsInTextLayout(const ksText* text, const SPoint& point)
{
  if (text == nullptr || text->Qry_Layout() == nullptr)
    return false;
  const auto& corners = text->Qry_Layout()->corners;
  return IsPointInPolygon(point, corners.data(), static_cast<std::ptrdiff_t>(corners.size()));
}

bool SerializeTurnAndByte(CArchive& ar, double& angle, BYTE& byte)
{
  if (ar.IsStoring()) {
    ar << angle << byte;
    return false;
  }
  ar >> angle >> byte;
  // A turn that is no finite number turns nothing.
  if (!std::isfinite(angle))
    angle = 0.0;
  return true;
}
