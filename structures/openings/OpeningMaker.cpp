/*
 * Turns a drop row into a newly allocated wall element that the caller owns. The row's opening
 * kind selects the class, and the wall id, line, position and width go to each constructor
 * unchanged, while the door kinds also take their thickness and other values from the row.
 */
#include "structures/openings/OpeningMaker.h"

#include "structures/openings/seDoor.h"
#include "structures/openings/seFrenchDoor.h"
#include "structures/openings/seGarageDoor.h"
#include "structures/openings/sePocketDoor.h"
#include "structures/openings/seSlidingDoor.h"
#include "structures/openings/seWin.h"

std::unique_ptr<seWallElement> MakeOpening(const ElementDropRow& row, std::int32_t wallId, const olLn& line,
                                           double position, double width)
{
  switch (row.opening) {
  case seWallElement::OpeningKind::kWindow:
    return std::make_unique<seWin>(wallId, line, position, width);
  case seWallElement::OpeningKind::kDoor:
    // The row's door kind becomes the style, which sets the starting swing: 1 opens angle1 to 90,
    // 2 opens angle2 to 90, and others start at 0.
    return std::make_unique<seDoor>(wallId, line, position, width, row.doorKind, row.thickness, row.second,
                                    row.activePart);
  case seWallElement::OpeningKind::kFrenchDoor:
    return std::make_unique<seFrenchDoor>(wallId, line, position, width, row.thickness);
  case seWallElement::OpeningKind::kGarageDoor:
    return std::make_unique<seGarageDoor>(wallId, line, position, width, row.thickness, row.second);
  case seWallElement::OpeningKind::kSlidingDoor:
    return std::make_unique<seSlidingDoor>(wallId, line, position, width, row.thickness);
  case seWallElement::OpeningKind::kPocketDoor:
    return std::make_unique<sePocketDoor>(wallId, line, position, width, row.thickness, row.activePart);
  case seWallElement::OpeningKind::kPlain:
    break;
  }
  return nullptr;
}
