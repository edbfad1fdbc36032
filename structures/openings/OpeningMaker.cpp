#include "structures/openings/OpeningMaker.h"

#include "structures/openings/seDoor.h"
#include "structures/openings/seWin.h"

std::unique_ptr<seWallElement> MakeOpening(const ElementDropRow& row, std::int32_t wallId, const olLn& line,
                                           double position, double width)
{
  switch (row.opening) {
  case seWallElement::OpeningKind::kWindow:
    return std::make_unique<seWin>(wallId, line, position, width);
  case seWallElement::OpeningKind::kDoor:
    return std::make_unique<seDoor>(wallId, line, position, width, row.doorKind, row.thickness, row.second,
                                    row.activePart);
  case seWallElement::OpeningKind::kPlain:
  case seWallElement::OpeningKind::kFrenchDoor:
  case seWallElement::OpeningKind::kGarageDoor:
  case seWallElement::OpeningKind::kSlidingDoor:
  case seWallElement::OpeningKind::kPocketDoor:
    break;
  }
  return nullptr;
}
