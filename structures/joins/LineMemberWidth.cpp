/*
 * Holds a line's width to limits fixed in twips, converting these to logical units first so that
 * they compare directly with the profile.
 */
#include "structures/joins/LineMemberWidth.h"

#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/shape/kShape.h"

#include <algorithm>

namespace {
constexpr double kThinnestTwips = 20.0;
constexpr double kWidestTwips = 200.0;
}  // namespace

int ClampLineWidth(int width, const kDgmScale& scale)
{
  const int thinnest = scale.TwipsToLogical(kThinnestTwips);
  // std::clamp needs its lower limit no greater than its upper one, whatever the scale yields.
  const int widest = std::max(thinnest, scale.TwipsToLogical(kWidestTwips));
  return std::clamp(width, thinnest, widest);
}

void LimitLineWidth(kShape& member, const event_shapeAttrib& event)
{
  const kDgmScale plain;
  const kDgmScale& units =
      event.context != nullptr && event.context->HasDC() ? event.context->Qry_DC().Qry_Scale() : plain;
  const int profile = member.Qry_Style().Qry_RawProfile();
  const int limited = ClampLineWidth(profile, units);
  // The profile is written only when it changes, held to 0..65535 so that the WORD cast can't
  // wrap.
  if (limited != profile)
    member.Qry_Style().SetProfile(static_cast<WORD>(std::clamp(limited, 0, 0xFFFF)));
}
