// What the street layer adds to a drop: a street dropped as a new shape joins the intersections,
// takes the stripe defaults and, where unpaved streets lie on the layer, paved streets without a
// fill get a white one so that they cover them.
#include "afx/TextUtil.h"
#include "core/display/viColor.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/CmdRequest.h"
#include "streets/layer/kStrtLayer.h"
#include "streets/street/kStrt.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr const char* kAddShapePayload = "ADDSHAPE";
constexpr UINT kSetProfileTitle = 5535;  // "Set Profile."
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr WORD kSolidFill = 1;

bool HasFill(const kStrt& street)
{
  viColor fill;
  return street.Qry_Style().Qry_FillColor(fill);
}

// The stored surface read as the recalculation reads it: anything but gravel and dirt is paved.
bool IsStoredPaved(const kStrt& street)
{
  const int surface = std::atoi(street.Qry_Property(kStrt::kPropSurface).c_str());
  return surface != kStrt::kGravel && surface != kStrt::kDirt;
}
}  // namespace

void kStrtLayer::Ntfy_event(event_OLEDrag& event, ICmdMachine& machine)
{
  // The plain layer's handling hands the shape to its add command, so it is noted first.
  auto* dropped = dynamic_cast<kStrt*>(event.Qry_Shape());
  const bool newStreet =
      TextUtil::EqualsNoCase(event.Qry_Cmd(), kAddShapePayload) && event.Qry_Phase() == event_OLEDrag::kDrop;
  kLayer::Ntfy_event(event, machine);
  if (!newStreet || dropped == nullptr || event.Qry_Shape() != nullptr)
    return;
  // Step 1: the intersections, after the addition.
  machine.Exec_AddCmd(machine.MakeRequest("kCmdRecalcStreets", 0));
  // Step 2: the stripes take the dash and gap defaults.
  kBroadcastResources none;
  dropped->Ntfy_broadcast("CONFORM_STRIPES", {}, none);
  // Steps 3 and 4.
  Exec_FillPavedOverUnpaved(*dropped, machine);
}

void kStrtLayer::Exec_FillPavedOverUnpaved(kStrt& dropped, ICmdMachine& machine)
{
  // Step 3: the layer's streets and the dropped one after them, split by the stored surface.
  std::vector<kStrt*> streets = Qry_Streets();
  if (std::find(streets.begin(), streets.end(), &dropped) == streets.end())
    streets.push_back(&dropped);
  const bool unpavedPresent =
      std::any_of(streets.begin(), streets.end(), [](const kStrt* street) { return !IsStoredPaved(*street); });
  if (!unpavedPresent)
    return;
  // Step 4: every unfilled paved street turns white; those already there record the change first.
  std::vector<DWORD>& path = machine.Qry_IdPath();
  for (kStrt* street : streets) {
    if (!IsStoredPaved(*street) || HasFill(*street))
      continue;
    if (street != &dropped) {
      GlobalBlock snapshot = SaveObjectToGlobalMem(*street);
      path.push_back(street->Qry_Id());
      if (snapshot) {
        CmdRequest morph = machine.MakeRequest("kCmdMorphShape", kSetProfileTitle);
        morph.snapshot = std::move(snapshot);
        machine.Exec_AddCmd(std::move(morph));
      }
      path.pop_back();
    }
    street->Qry_Style().SetFill(kWhite, kSolidFill, 0);
  }
}
