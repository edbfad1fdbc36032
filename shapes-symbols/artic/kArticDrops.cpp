// Keyword payloads dropped onto an articulated symbol: a part removed with what hangs from it,
// brought to the front or sent to the back, or coloured; whether the symbol takes a payload dragged
// over it, and the preview it shows meanwhile. The payloads come from drag records other programs
// may offer: an unknown keyword or a malformed colour changes nothing.
#include "core/base/GlobalUtil.h"
#include "core/display/viColor.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/ShapeFlags.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace {
constexpr UINT kArticRemoveTitle = 5478;
constexpr UINT kArticFrontTitle = 5555;
constexpr UINT kArticBackTitle = 5556;
constexpr UINT kArticColourTitle = 5386;
// The DragDropColor value that lets a part take a dropped colour.
constexpr int kArticTakesColour = 2;
// The previews: the circle's least radius and the grey copy's least width, in device pixels.
constexpr double kArticCirclePixels = 15.0;
constexpr double kArticOutlinePixels = 5.0;
constexpr COLORREF kArticCircleColour = 0xFFFF00;
constexpr COLORREF kArticOutlineColour = 0x808080;
// The drop distance without a window, in world units.
constexpr double kArticDropTolerance = 3.0;

enum class ArticDrop {
  kNone,    // not the symbol's
  kRemove,  // REMOVEPART
  kFront,   // BRINGPARTTOFRONT
  kBack,    // SENDPARTTOBACK
  kColour,  // DRAGDROPSETCOLOR with "#RRGGBB" as the first argument
};

// Dropped keywords are compared exactly.
ArticDrop ArticDropOf(const std::string& keyword)
{
  if (keyword == "REMOVEPART")
    return ArticDrop::kRemove;
  if (keyword == "BRINGPARTTOFRONT")
    return ArticDrop::kFront;
  if (keyword == "SENDPARTTOBACK")
    return ArticDrop::kBack;
  if (keyword == "DRAGDROPSETCOLOR")
    return ArticDrop::kColour;
  return ArticDrop::kNone;
}

// "#" and exactly six hexadecimal digits; any other text is no colour.
bool ArticColourOf(const std::string& text, COLORREF& colour)
{
  if (text.size() != 7 || text.front() != '#' ||
      !std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
    return false;
  colour = GlobalUtil::ParseHtmlColor(text);
  return colour != GlobalUtil::kNoColor;
}

bool ArticTakesColour(const kShape& part)
{
  return part.Qry_PropertyInt(kArtic::kPropDragDropColor) == kArticTakesColour;
}

void ArticInvalidateDrop(const kShape& shape, const kEvent& event)
{
  if (event.context != nullptr)
    shape.Exec_InvalidateIn(*event.context, 1);
}

// The world size of one device pixel of the event's window; 1 without one.
double ArticPixelSize(const kEvent& event)
{
  SDC* dc = Qry_EventDC(event.context);
  return dc != nullptr ? dc->Qry_WorldUnitsPerPixel() : 1.0;
}

// A length in world units as a profile.
WORD ArticProfileOf(std::int64_t length)
{
  return static_cast<WORD>(std::clamp<std::int64_t>(length, 0, std::numeric_limits<WORD>::max()));
}
}  // namespace

void kArtic::Ntfy_event(event_OLEDrag& event, ICmdMachine& machine)
{
  if (event.Qry_Phase() != event_OLEDrag::kDrop)
    return;
  const ArticDrop drop = ArticDropOf(event.Qry_Cmd());
  if (drop == ArticDrop::kNone) {
    kShape::Ntfy_event(event, machine);
    return;
  }
  // The part nearest the drop point, looked up among the parts.
  const std::int32_t id = Qry_NearestPart(event.Qry_Point());
  kShape* part = nullptr;
  if (!Qry_HasPart(id) || !m_parts.Qry_FindById(static_cast<DWORD>(id), part))
    return;
  COLORREF colour = 0;
  if (drop == ArticDrop::kColour && (!ArticTakesColour(*part) || !ArticColourOf(event.Qry_Arg1(), colour)))
    return;
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  ArticInvalidateDrop(*this, event);
  UINT title = 0;
  switch (drop) {
  case ArticDrop::kRemove:
    Exec_RemovePart(id);
    title = kArticRemoveTitle;
    break;
  case ArticDrop::kFront:
    part->SetFlag(1, ShapeFlag::kArticPaintTop, true);
    m_parts.Exec_BringToFront(static_cast<DWORD>(id));
    title = kArticFrontTitle;
    break;
  case ArticDrop::kBack:
    part->SetFlag(1, ShapeFlag::kArticPaintTop, false);
    m_parts.Exec_SendToBack(static_cast<DWORD>(id));
    title = kArticBackTitle;
    break;
  case ArticDrop::kColour:
    part->Qry_Style().SetLineColor(viColor(colour));
    title = kArticColourTitle;
    break;
  case ArticDrop::kNone:
    return;
  }
  Exec_Rebuild();
  ArticInvalidateDrop(*this, event);
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", title);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

kShape* kArtic::Qry_DropTarget(event_OLEDrag& event)
{
  if (ArticDropOf(event.Qry_Cmd()) == ArticDrop::kNone)
    return nullptr;
  // Dropped payloads look for their target within twice the window's hit tolerance.
  const double tolerance =
      event.context != nullptr && event.context->HasDC() ? event.context->Qry_HitTolerance() : kArticDropTolerance;
  return Qry_IsNear(event.Qry_Point(), 2.0 * tolerance) ? this : nullptr;
}

kShape* kArtic::Exec_Drop(event_OLEDrag& event)
{
  const ArticDrop drop = ArticDropOf(event.Qry_Cmd());
  kShape* part = drop != ArticDrop::kNone ? Qry_Display(Qry_NearestPart(event.Qry_Point())) : nullptr;
  if (part == nullptr)
    return nullptr;
  const double pixel = ArticPixelSize(event);
  if (drop == ArticDrop::kColour) {
    if (!ArticTakesColour(*part))
      return nullptr;
    // A grey copy without fill, at least 5 pixels and twice its own line wide.
    std::unique_ptr<kShape> outline = part->Clone();
    if (!outline)
      return nullptr;
    kStyle& style = outline->Qry_Style();
    const std::int64_t own = style.Qry_LineProfile();
    style.ClearFill();
    style.SetLineColor(viColor(kArticOutlineColour));
    style.SetProfile(ArticProfileOf(
        std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(kArticOutlinePixels * pixel)), 2 * own)));
    return outline.release();
  }
  // A circle about the part: half its larger side, at least 15 pixels.
  const SRect bounds = part->Qry_Bounds();
  const std::int64_t larger = std::max<std::int64_t>(bounds.Width(), bounds.Height());
  const std::int64_t radius =
      std::max<std::int64_t>(larger / 2, static_cast<std::int64_t>(std::ceil(kArticCirclePixels * pixel)));
  auto circle = std::make_unique<kCfWrap>(std::make_unique<cfCirc>(
      bounds.Qry_Center(),
      static_cast<std::int32_t>(std::min<std::int64_t>(radius, std::numeric_limits<std::int32_t>::max()))));
  circle->Qry_Style().SetProfile(0);
  circle->Qry_Style().SetLineColor(viColor(kArticCircleColour));
  return circle.release();
}
