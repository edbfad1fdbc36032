// The corner tools: keywords dropped on a countertop that round, cut or square its nearest corner,
// the drop target test and the drop feedback.
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ICmdMachine.h"
#include "structures/countertops/kCtrTop.h"

#include <cmath>
#include <string_view>

namespace {
constexpr UINT kAlterCornerTitle = 5017;
constexpr std::string_view kCornerPrefix = "CORNER";
constexpr std::string_view kCornerRound = "CORNERROUND";
constexpr std::string_view kCornerAngle = "CORNERANGLE";
constexpr std::string_view kCornerSquare = "CORNERSQUARE";
// The setback when the setting is empty or does not parse, in logical units (8 in).
constexpr int kDefaultCornerSetback = 960;
// The feedback circle's radius in device pixels, and its colour.
constexpr double kCornerFeedbackPixels = 15.0;
constexpr COLORREF kCornerFeedbackColour = RGB(0, 255, 255);

// The three keywords the countertop offers itself for.
bool IsCountertopCornerTool(const std::string& keyword)
{
  return keyword == kCornerRound || keyword == kCornerAngle || keyword == kCornerSquare;
}

double DropTolerance(const event_OLEDrag& event)
{
  return event.context != nullptr && event.context->HasDC() ? event.context->Qry_HitTolerance() : 0.0;
}
}  // namespace

bool kCtrTop::Exec_ApplyCornerTool(const std::string& keyword, const SPoint& point, std::uint32_t setback)
{
  NearestCorner nearest;
  if (!keyword.starts_with(kCornerPrefix) || !Qry_NearestCorner(point, nearest))
    return false;
  if (keyword == kCornerSquare)
    ClearCorner(nearest.key);
  else
    SetCorner(nearest.key, setback, keyword == kCornerRound ? CornerKind::kRound : CornerKind::kAngled);
  Exec_Rebuild();
  return true;
}

void kCtrTop::Ntfy_event(event_OLEDrag& event, ICmdMachine& machine)
{
  if (event.Qry_Phase() != event_OLEDrag::kDrop || !event.Qry_Cmd().starts_with(kCornerPrefix) || m_sections.empty())
    return;
  // The setting is a length at the drawing's scale, kept to 16 bits as the corner map stores it.
  const SDC* dc = Qry_EventDC(event.context);
  const kDgmScale scale = dc != nullptr ? dc->Qry_Scale() : kDgmScale();
  const int setback = scale.GetLengthSetting("Structure", "CounterCornerSetback", "8 in", kDefaultCornerSetback);
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  if (event.context != nullptr)
    Exec_InvalidateIn(*event.context, 0);
  if (!Exec_ApplyCornerTool(event.Qry_Cmd(), event.Qry_Point(), static_cast<std::uint32_t>(setback) & kSetbackMask))
    return;
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", kAlterCornerTitle);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

kShape* kCtrTop::Qry_DropTarget(event_OLEDrag& event)
{
  if (!IsCountertopCornerTool(event.Qry_Cmd()))
    return nullptr;
  const double tolerance = DropTolerance(event);
  if (Qry_IsNear(event.Qry_Point(), tolerance))
    return this;
  NearestCorner nearest;
  if (!m_corners.empty() && Qry_NearestCorner(event.Qry_Point(), nearest) && nearest.distance < tolerance)
    return this;
  return nullptr;
}

kShape* kCtrTop::Exec_Drop(event_OLEDrag& event)
{
  NearestCorner nearest;
  if (!IsCountertopCornerTool(event.Qry_Cmd()) || !Qry_NearestCorner(event.Qry_Point(), nearest))
    return nullptr;
  // Fifteen device pixels in logical units, rounded up.
  SDC* dc = Qry_EventDC(event.context);
  const double unitsPerPixel = dc != nullptr ? dc->Qry_WorldUnitsPerPixel() : 1.0;
  const auto radius = static_cast<std::int32_t>(std::ceil(kCornerFeedbackPixels * unitsPerPixel));
  auto* feedback = new kCfWrap(std::make_unique<cfCirc>(nearest.point, radius));
  feedback->Qry_Style().SetLineColor(kCornerFeedbackColour, 0);
  return feedback;
}
