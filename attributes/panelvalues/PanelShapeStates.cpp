/*
 * Answers questions about one shape by testing its class at run time and then reading the state
 * that class offers. A shape of a class that a question doesn't cover gets a plain negative
 * answer, so callers can pass any shape without checking its kind first.
 */
#include "attributes/panelvalues/PanelShapeStates.h"

#include "geometry/figures/closed/cfRect.h"
#include "shapes-symbols/lines/kFrStrp.h"
#include "shapes-symbols/symbol/kLinkSymb.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/kinds/kRSect.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksDragTracker.h"
#include "streets/components/kSCStrp.h"
#include "streets/street/kStrt.h"
#include "structures/circuits/ceElement.h"
#include "structures/countertops/kCtrTop.h"
#include "structures/openings/seDoor.h"

namespace {

// The drag kind a drag begun on the shape's body starts with; the description then stays as it was.
constexpr std::int32_t kBodyDrag = 1;

template <typename Class>
bool Is(const kShape& shape)
{
  // Derived classes match too, not just the exact class.
  return dynamic_cast<const Class*>(&shape) != nullptr;
}

}  // namespace

bool IsSplitStripe(const kShape& shape)
{
  if (const auto* component = dynamic_cast<const kSCStrp*>(&shape))
    return component->Qry_Main().Qry_PatternCount() == 2;
  // A free stripe may have no stripe object, so the pointer is tested before its pattern count is
  // read.
  if (const auto* stripe = dynamic_cast<const kFrStrp*>(&shape))
    return stripe->Qry_Stripe() != nullptr && stripe->Qry_Stripe()->Qry_PatternCount() == 2;
  return false;
}

bool IsDoorShown(const kShape& shape)
{
  const auto* door = dynamic_cast<const seDoor*>(&shape);
  return door != nullptr && door->Qry_DoorStyle() != seDoor::kDoorway;
}

std::optional<double> FlipAngle(const kShape& shape)
{
  if (const auto* symbol = dynamic_cast<const kRSymb*>(&shape))
    return symbol->Qry_OrientedRect().Qry_Rotation();
  if (const auto* element = dynamic_cast<const ceElement*>(&shape))
    return element->Qry_Rect().Qry_Rotation();
  // An empty result keeps a shape without an angle apart from one whose rotation is 0.
  return std::nullopt;
}

bool HasDescriptionLine(const kShape& shape)
{
  if (Is<kCtrTop>(shape) || Is<seDoor>(shape))
    return true;
  const bool dragDescribed =
      Is<kStrt>(shape) || Is<kFrStrp>(shape) || Is<kRSect>(shape) || Is<kSCStrp>(shape) || Is<kLinkSymb>(shape);
  if (!dragDescribed)
    return false;
  const ksDragTracker* tracker = shape.Qry_Style().Qry_DragTracker();
  // The tracker is null when the style holds none, and the shape then has no description line.
  return tracker != nullptr && tracker->Qry_DragKind() != kBodyDrag;
}
