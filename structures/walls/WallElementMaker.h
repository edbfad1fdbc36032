#pragma once
// The doors and windows a structure makes when one is dropped on it: the drop keyword names the
// class and the values the new element is made with. The door and window classes install the
// maker; until then a drop adds no element.

#include "geometry/figures/outline/olLn.h"
#include "structures/walls/seWallElement.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

struct ElementDropRow {
  const char* keyword;
  seWallElement::OpeningKind opening;
  // The door's kind (0 doorway, 1 standard, 3 French, 4 garage, 5 sliding, 6 pocket); -1 the window.
  int doorKind;
  // The door's thickness and its second value (the garage door's overhead depth).
  int thickness;
  int second;
  // The active part: the pocket door's side, 0 for the garage door, else 1.
  int activePart;
  // The undo title of adding it: "Add Window." or "Add Door.".
  unsigned title;
};

// The row of the drop keyword, compared without regard to case; null for any other keyword.
const ElementDropRow* FindElementDrop(std::string_view keyword);

struct WallElementServices {
  // A new element of the row's class and values on the wall (its id and reference line), at the
  // position fraction and width; null when none can be made.
  std::function<std::unique_ptr<seWallElement>(const ElementDropRow& row, std::int32_t wallId, const olLn& line,
                                               double position, double width)>
      make;
};

// Installs the services and returns the ones they replace.
WallElementServices SetWallElementServices(WallElementServices services);
// The installed services; empty while none are.
WallElementServices GetWallElementServices();
// Whether an element maker is installed.
bool CanMakeWallElements();
// A new element through the installed maker; null while none is installed.
std::unique_ptr<seWallElement> MakeWallElement(const ElementDropRow& row, std::int32_t wallId, const olLn& line,
                                               double position, double width);
