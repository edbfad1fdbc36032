// The stripe painter's mouse state machine: the highlight bar that follows the pointer over a
// stripe, the preview of the stretch being dragged, and the paint that the released button records.
#include "core/base/MathUtil.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/lines/kFrStrp.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/IEditingDrawing.h"
#include "streets/components/kSCStrp.h"
#include "streets/layer/kStripePainter.h"
#include "streets/layer/kStrtLayer.h"
#include "streets/stripes/kStrpPtrn.h"
#include "streets/stripes/olStrp.h"

namespace {
constexpr UINT kPaintStripeTitle = 5597;
constexpr COLORREF kBarGreen = 0x00FF00;
constexpr int kXorPen = 7;

// One screen pixel in world units on the event's window; one unit without a window.
double UnitsPerPixel(kDrawWndContext* context)
{
  SDC* dc = Qry_EventDC(context);
  return dc != nullptr ? dc->Qry_WorldUnitsPerPixel() : 1.0;
}

int TouchFactor(kDrawWndContext* context)
{
  return context != nullptr ? context->Qry_TouchFactor() : 1;
}

// Green, solid, no fill, exclusive or over a transparent background: drawn again, it goes. The pen is
// (touch factor) x 3 pixels x 1.5 wide.
DrawStyle BarStyle(kDrawWndContext* context)
{
  DrawStyle style;
  style.lineColour = kBarGreen;
  style.linePattern = 0;
  style.profile = RoundToInt(TouchFactor(context) * 3.0 * UnitsPerPixel(context) * 1.5);
  style.noFill = true;
  style.rasterOperation = kXorPen;
  style.transparentBackground = true;
  return style;
}

// The drawing's scale: the drawing of the machine, else the window's, else the default.
const kDgmScale& DrawingScale(ICmdMachine& machine, kDrawWndContext* context)
{
  static const kDgmScale fallback;
  if (const auto* drawing = dynamic_cast<const kDrawing*>(machine.Qry_Drawing()))
    return drawing->Qry_Scale();
  SDC* dc = Qry_EventDC(context);
  return dc != nullptr ? dc->Qry_Scale() : fallback;
}

// The object at the path in the machine's drawing; null without one.
kShape* ShapeAt(ICmdMachine& machine, const std::vector<DWORD>& path)
{
  if (path.empty())
    return nullptr;
  if (auto* drawing = dynamic_cast<kDrawing*>(machine.Qry_Drawing()))
    return drawing->Qry_FindByPath(path);
  auto* editing = dynamic_cast<IEditingDrawing*>(machine.Qry_Drawing());
  return editing != nullptr ? editing->Qry_FindByPath(path) : nullptr;
}

// The free stripe's stripe figure; null for a stripe without one.
olStrp* FreeStripeFigure(kFrStrp& stripe)
{
  return dynamic_cast<olStrp*>(stripe.Qry_Stripe());
}

// The mixed kinds follow the side of the stripe the pointer is on.
bool IsSidedKind(std::int16_t kind)
{
  return kind == kStrpPtrn::DASHSOLID || kind == kStrpPtrn::SOLIDDASH;
}
}  // namespace

struct kStripePainter::Target {
  std::vector<DWORD> path;
  std::unique_ptr<olStrp> stripe;
  std::int16_t which = kMainStripe;
  SPoint projection;
};

void kStripePainter::Ntfy_mouse(event_mouse& event, ICmdMachine& machine)
{
  // t: (touch factor) x 3 pixels x 2, in world units.
  const double reach = TouchFactor(event.context) * 3.0 * UnitsPerPixel(event.context) * 2.0;
  switch (m_state) {
  case State::kOff:
    return;
  case State::kOn:
  case State::kHighlighted:
    // The right button coming up and Escape switch off, the bar on show going first.
    if (event.kind == event_mouse::kRightUp || event.kind == event_mouse::kEscape) {
      if (m_highlightBar)
        Draw_Bar(event);
      Deactivate();
      return;
    }
    if (m_state == State::kOn)
      Exec_OnStep(event, machine, reach);
    else
      Exec_HighlightedStep(event, machine, reach);
    break;
  case State::kDragging:
    Exec_DraggingStep(event, machine, reach);
    break;
  }
  // What each state keeps of the feedback.
  switch (m_state) {
  case State::kOff:
  case State::kOn:
    Exec_DropFeedback();
    break;
  case State::kHighlighted:
    m_preview.reset();
    break;
  case State::kDragging:
    break;
  }
  if (m_state != State::kOff && event.context != nullptr)
    event.context->OfferCursor(Qry_Cursor(), kStripePainter::kCursorPriority);
}

bool kStripePainter::Qry_Target(const SPoint& point, double reach, ICmdMachine& machine, Target& target)
{
  // Step 1: the nearest stripe of the machine's street layer within reach.
  const auto* layer = dynamic_cast<const kStrtLayer*>(machine.Qry_PathLayer());
  if (layer == nullptr || !layer->Qry_NearestStripe(point, reach, target.path))
    return false;
  // Step 2: a copy of the street's nearer stripe, or of the free stripe's figure.
  kShape* shape = ShapeAt(machine, target.path);
  if (auto* component = dynamic_cast<kSCStrp*>(shape)) {
    target.which = component->IsMainNearer(point) ? kMainStripe : kSecondaryStripe;
    target.stripe =
        std::make_unique<olStrp>(target.which == kMainStripe ? component->Qry_Main() : component->Qry_Secondary());
  } else if (auto* free = dynamic_cast<kFrStrp*>(shape)) {
    if (const olStrp* figure = FreeStripeFigure(*free))
      target.stripe = std::make_unique<olStrp>(*figure);
  }
  if (!target.stripe)
    return false;
  // Step 3: where the pointer projects onto it.
  target.projection = target.stripe->Qry_Projection(point);
  return true;
}

void kStripePainter::Exec_OnStep(event_mouse& event, ICmdMachine& machine, double reach)
{
  Target target;
  const bool found = Qry_Target(event.point, reach, machine, target);
  switch (event.kind) {
  case event_mouse::kMove:
    if (!found)
      return;
    m_state = State::kHighlighted;
    Exec_PlaceBar(*target.stripe, target.projection, reach);
    Draw_Bar(event);
    return;
  case event_mouse::kLeftDown:
    if (!found) {
      m_state = State::kOff;
      return;
    }
    // The bar marks where the stretch starts; it is not shown while the stretch is dragged.
    Exec_PlaceBar(*target.stripe, target.projection, reach);
    Exec_BeginStretch(target, DrawingScale(machine, event.context));
    return;
  case event_mouse::kRightDown:
    m_state = State::kOff;
    return;
  default:
    return;
  }
}

void kStripePainter::Exec_HighlightedStep(event_mouse& event, ICmdMachine& machine, double reach)
{
  Target target;
  const bool found = Qry_Target(event.point, reach, machine, target);
  switch (event.kind) {
  case event_mouse::kMove:
    Draw_Bar(event);
    if (!m_highlightBar || !found) {
      m_state = State::kOn;
      m_highlightBar.reset();
      return;
    }
    Exec_PlaceBar(*target.stripe, target.projection, reach);
    Draw_Bar(event);
    return;
  case event_mouse::kLeftDown:
    Draw_Bar(event);
    if (!found) {
      m_state = State::kOff;
      return;
    }
    // The bar stays where the last move put it: the stretch starts there.
    Exec_BeginStretch(target, DrawingScale(machine, event.context));
    return;
  case event_mouse::kRightDown:
    m_state = State::kOff;
    return;
  default:
    return;
  }
}

void kStripePainter::Exec_DraggingStep(event_mouse& event, ICmdMachine& machine, double reach)
{
  olStrp* preview = Qry_PreviewStripe();
  if (preview == nullptr || !m_highlightBar)
    return;
  const kDgmScale& scale = DrawingScale(machine, event.context);
  // Step 1: the pointer's projection onto the preview, the stripe being painted.
  const SPoint end = preview->Qry_Projection(event.point);
  // Step 2: the kind shown; a hidden stretch previews solid.
  std::int16_t shown = m_kind == kStrpPtrn::INVISIBLE ? std::int16_t{kStrpPtrn::SINGLESOLID} : m_kind;
  // Step 3: the mixed kinds take the side of the pointer: farther from the point at -t than from the
  // point at +t is the positive side, where DASHSOLID puts its dashes.
  if (IsSidedKind(m_kind)) {
    const SPoint negative = preview->Qry_PerpendicularPoint(end, -reach);
    const SPoint positive = preview->Qry_PerpendicularPoint(end, reach);
    const bool positiveSide =
        SPoint::DistanceSquared(event.point, negative) > SPoint::DistanceSquared(event.point, positive);
    m_kind = positiveSide ? kStrpPtrn::DASHSOLID : kStrpPtrn::SOLIDDASH;
    shown = m_kind;
  }
  switch (event.kind) {
  case event_mouse::kMove:
    // The preview goes, shows the stretch from the bar to the pointer alone, and comes back.
    Draw_Preview(event);
    preview->SetSinglePattern(kStrpPtrn(0.0, kStrpPtrn::INVISIBLE, scale));
    preview->ApplyPatternToRange(m_highlightBar->Qry_MidPoint(), end, static_cast<WORD>(shown), scale);
    Draw_Preview(event);
    return;
  case event_mouse::kLeftUp:
    Draw_Preview(event);
    Exec_Paint(end, machine, scale);
    Exec_DropFeedback();
    m_state = State::kOff;
    return;
  default:
    return;
  }
}

void kStripePainter::Exec_PlaceBar(const olStrp& stripe, const SPoint& projection, double reach)
{
  const SPoint start = stripe.Qry_PerpendicularPoint(projection, reach);
  const SPoint end = stripe.Qry_PerpendicularPoint(projection, -reach);
  if (!m_highlightBar) {
    m_highlightBar = std::make_unique<kLnWrap>(start, end, false, SPoint());
    return;
  }
  m_highlightBar->SetStart(start);
  m_highlightBar->SetEnd(end);
}

void kStripePainter::Exec_BeginStretch(Target& target, const kDgmScale& scale)
{
  m_path = std::move(target.path);
  m_which = target.which;
  target.stripe->SetSinglePattern(kStrpPtrn(0.0, kStrpPtrn::INVISIBLE, scale));
  std::unique_ptr<kFrStrp> preview = kFrStrp::FromStripe(std::move(target.stripe));
  if (!preview) {
    m_state = State::kOff;
    return;
  }
  m_preview = std::move(preview);
  m_state = State::kDragging;
}

void kStripePainter::Exec_Paint(const SPoint& end, ICmdMachine& machine, const kDgmScale& scale)
{
  // Step 1: the stripe at the path, a street's stripe component or a free stripe; a vanished one is
  // left alone.
  kShape* shape = ShapeAt(machine, m_path);
  auto* component = dynamic_cast<kSCStrp*>(shape);
  auto* free = dynamic_cast<kFrStrp*>(shape);
  olStrp* freeFigure = free != nullptr ? FreeStripeFigure(*free) : nullptr;
  if (component == nullptr && freeFigure == nullptr)
    return;
  // Step 2: the snapshot, then the kind from the bar's midpoint to the end.
  GlobalBlock snapshot = SaveObjectToGlobalMem(*shape);
  const SPoint start = m_highlightBar->Qry_MidPoint();
  const WORD kind = static_cast<WORD>(m_kind);
  if (component != nullptr)
    component->ApplyPatternToRange(start, end, scale, m_which, kind);
  else
    freeFigure->ApplyPatternToRange(start, end, kind, scale);
  // Step 3: the change and the selection of the painted stripe, undone in reverse order.
  CmdRequest morph;
  morph.kind = "kCmdMorphShape";
  morph.path = m_path;
  morph.title = kPaintStripeTitle;
  morph.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(morph));
  CmdRequest select;
  select.kind = "kCmdSelectShape";
  select.path = m_path;
  machine.Exec_AddCmd(std::move(select));
}

void kStripePainter::Draw_Bar(event_mouse& event) const
{
  if (!m_highlightBar)
    return;
  const DrawStyle style = BarStyle(event.context);
  Draw_EventFeedback(event.context, [&](SDC& feedback) {
    const DrawStateGuard guard(feedback, style);
    m_highlightBar->Qry_Figure().Draw(feedback);
  });
}

void kStripePainter::Draw_Preview(event_mouse& event) const
{
  const olStrp* preview = Qry_PreviewStripe();
  if (preview == nullptr)
    return;
  const DrawStyle style = BarStyle(event.context);
  Draw_EventFeedback(event.context, [&](SDC& feedback) {
    const DrawStateGuard guard(feedback, style);
    preview->Draw(feedback);
  });
}

olStrp* kStripePainter::Qry_PreviewStripe() const
{
  return m_preview ? FreeStripeFigure(*m_preview) : nullptr;
}
