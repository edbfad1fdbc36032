// Payloads other programs may drop on a structure: the input is the keyword, the first and second
// argument and the point's x and y, one a line. A room of four walls with a door, level and turned,
// previews the payload while it is dragged over and takes it at the drop; neither may crash, and
// the drop must leave a structure that stores and reads back.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/base/StringHelpers.h"
#include "fuzz/DropRoundTrip.h"
#include "fuzz/InputLines.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/seams/ICmdMachine.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/WallElementMaker.h"
#include "structures/walls/seWall.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace {
std::unique_ptr<scStructure> Room(double angle)
{
  const std::array<SPoint, 4> corners = {SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 600), SPoint(0, 600)};
  std::vector<std::unique_ptr<kShape>> walls;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    auto wall = std::make_unique<seWall>(corners[i], corners[(i + 1) % corners.size()]);
    walls.push_back(std::move(wall));
  }
  auto room = std::make_unique<scStructure>(std::move(walls));
  room->Qry_Style().SetProfile(20);
  room->Qry_Style().SetLineColor(0x000000, 0);
  if (angle != 0.0)
    room->Exec_RotateAround(angle, SPoint(500, 300));
  room->Exec_Recalc();
  return room;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  // Doors and windows are plain wall elements here.
  SetWallElementServices({[](const ElementDropRow&, std::int32_t wallId, const olLn& line, double position,
                             double width) { return std::make_unique<seWallElement>(wallId, line, position, width); }});
  const std::array<std::string, 5> fields = InputLines<5>(data, size);
  const SPoint point(AtoiClamped(fields[3]), AtoiClamped(fields[4]));
  for (const double angle : {0.0, std::numbers::pi / 6.0}) {
    std::unique_ptr<scStructure> room = Room(angle);
    event_OLEDrag over(nullptr, event_OLEDrag::kDragOver, point, nullptr, fields[0],
                       {fields[1], fields[2], "", "", ""});
    std::unique_ptr<kShape> preview(room->Exec_Drop(over));
    event_OLEDrag drop(nullptr, event_OLEDrag::kDrop, point, nullptr, fields[0], {fields[1], fields[2], "", "", ""});
    DropAndCheckRoundTrip(*room, drop, "a structure");
  }
  return 0;
}
