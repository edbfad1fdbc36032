// The navigation item laid out to the navigator's width: the frame stretched with equal margins, a
// caption's rectangle ending short of the width, a marker at the frame's top right and centred
// members.
#include "core/base/MathUtil.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "shapes-symbols/symbol/kNavItem.h"
#include "shapes/kinds/kCfWrap.h"

#include <algorithm>
#include <cstdlib>

namespace {
// The smallest left margin of the frame, which the right margin equals.
constexpr std::int32_t kMinFrameMargin = 1;
// A centred member starts at least this far right; one that would start at 3 or less goes here.
constexpr std::int32_t kCentredMinLeft = 4;
constexpr std::int32_t kCentredFloor = 3;

// The rectangle figure of a closed-figure member (rounded rectangles only when asked); null for any
// other member.
cfRect* RectangleOf(kShape& member, bool roundedOnly)
{
  kCfWrap* wrap = member.Qry_AsCfWrap();
  closedFigure* figure = wrap != nullptr ? wrap->Qry_Figure() : nullptr;
  return roundedOnly ? dynamic_cast<cfRndRect*>(figure) : dynamic_cast<cfRect*>(figure);
}

// The rectangle made unrotated from its left edge to `right`, keeping its top and bottom; the
// bounding rectangle it had.
SRect StretchTo(kShape& member, cfRect& figure, std::int32_t right)
{
  const SRect b = figure.Qry_BoundingRect();
  figure.SetFromRect(SRect(b.left, b.top, right, b.bottom));
  member.Exec_ResetHandles();
  return b;
}
}  // namespace

void kNavItem::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  if (key != kWidthKeyword) {
    kRSymb::Ntfy_broadcast(key, data, resources);
    return;
  }
  Exec_LayOutWidth(SaturateCoordinate(std::strtoll(data.c_str(), nullptr, 10)));
}

void kNavItem::Exec_LayOutWidth(std::int32_t width)
{
  // The frame's top and right edge, carried from member to member in list order.
  std::int32_t top = 0;
  std::int32_t right = width;
  for (const auto& member : Qry_Members().Qry_Members()) {
    const int roles = member->Qry_PropertyInt(kPropRoles);
    if ((roles & kRoleFrame) != 0)
      if (cfRect* frame = RectangleOf(*member, true)) {
        // The right margin equals the left one, at least one unit.
        const std::int32_t b = frame->Qry_BoundingRect().left;
        const std::int32_t edge = SaturateCoordinate(std::int64_t{width} - std::max(b, kMinFrameMargin));
        top = StretchTo(*member, *frame, edge).top;
        right = edge;
      }
    if ((roles & kRoleCaption) != 0)
      if (cfRect* rect = RectangleOf(*member, false))
        StretchTo(*member, *rect, SaturateCoordinate(std::int64_t{width} - kCaptionRightGap));
    if ((roles & kRoleTopRight) != 0) {
      member->Exec_AlignRight(SaturateCoordinate(std::int64_t{right} + 1));
      member->Exec_AlignTop(SaturateCoordinate(std::int64_t{top} + 1));
    }
    if ((roles & kRoleCentred) != 0) {
      // Centred in the width; a member too wide for that starts at the smallest left.
      const SRect b = member->Qry_Bounds();
      const std::int64_t left = (std::int64_t{width} + b.left - b.right) / 2;
      member->Exec_AlignLeft(left > kCentredFloor ? SaturateCoordinate(left) : kCentredMinLeft);
    }
  }
  Exec_Recalc();
}
