/*
 * Turns a drop keyword into the values of a new wall element and makes that element through a
 * replaceable function. FindElementDrop looks the keyword up in a constant table, and
 * MakeWallElement passes the row, with the wall's id, line, position and width, to the maker held
 * in one shared slot. SetWallElementServices has to fill that slot first, or MakeWallElement
 * returns null; the lookup works without it.
 */
#include "structures/walls/WallElementMaker.h"

#include "core/base/StringHelpers.h"
#include "core/seams/module/ServiceSlot.h"

#include <array>
#include <utility>

namespace {
ServiceSlot<WallElementServices> gWallElements;
}  // namespace

WallElementServices SetWallElementServices(WallElementServices services)
{
  return gWallElements.Exchange(std::move(services));
}

WallElementServices GetWallElementServices()
{
  return gWallElements.Get();
}

namespace {
using Kind = seWallElement::OpeningKind;
constexpr unsigned kAddWindow = 5007;
constexpr unsigned kAddDoor = 5002;
// Every door is 127 units thick; the garage door's overhead depth is 5320.
constexpr int kDoorThickness = 127;
constexpr int kOverheadDepth = 5320;

// Keywords here must be in upper case, since the lookup raises only the incoming one. The two
// pocket door rows differ only in keyword and active part, 1 or 2.
constexpr std::array kRows = {
    ElementDropRow{"ADDWINDOW", Kind::kWindow, -1, 0, 0, 0, kAddWindow},
    ElementDropRow{"DOORWAYADD", Kind::kDoor, 0, kDoorThickness, 0, 1, kAddDoor},
    ElementDropRow{"DOORSTDADD", Kind::kDoor, 1, kDoorThickness, 0, 1, kAddDoor},
    ElementDropRow{"DOORFRENCHADD", Kind::kFrenchDoor, 3, kDoorThickness, 0, 1, kAddDoor},
    ElementDropRow{"DOORGARAGEADD", Kind::kGarageDoor, 4, kDoorThickness, kOverheadDepth, 0, kAddDoor},
    ElementDropRow{"DOORSLIDINGADD", Kind::kSlidingDoor, 5, kDoorThickness, 0, 1, kAddDoor},
    ElementDropRow{"DOORPOCKETLEFTADD", Kind::kPocketDoor, 6, kDoorThickness, 0, 1, kAddDoor},
    ElementDropRow{"DOORPOCKETRIGHTADD", Kind::kPocketDoor, 6, kDoorThickness, 0, 2, kAddDoor},
};
}  // namespace

const ElementDropRow* FindElementDrop(std::string_view keyword)
{
  const std::string upper = AsciiUpper(keyword);
  for (const ElementDropRow& row : kRows)
    if (upper == row.keyword)
      return &row;
  // Found rows point into the constant table, so callers may keep them and must not delete them.
  return nullptr;
}

bool CanMakeWallElements()
{
  return static_cast<bool>(gWallElements.Get().make);
}

std::unique_ptr<seWallElement> MakeWallElement(const ElementDropRow& row, std::int32_t wallId, const olLn& line,
                                               double position, double width)
{
  // The local copy keeps the maker alive through the call even if the slot is exchanged meanwhile.
  const WallElementServices services = gWallElements.Get();
  return services.make ? services.make(row, wallId, line, position, width) : nullptr;
}
