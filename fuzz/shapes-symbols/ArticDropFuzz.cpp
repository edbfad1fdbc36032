// Payloads other programs may drop on an articulated symbol: the input is the keyword, the first
// argument and the point's x and y, one a line. An arm of three parts with a projection line, level
// and turned, previews the payload while it is dragged over and takes it at the drop; neither may
// crash, a drop records at most one step, and the symbol after it stores and reads back the same.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/base/StringHelpers.h"
#include "fuzz/DropRoundTrip.h"
#include "fuzz/InputLines.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/ShapeFlags.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace {
std::unique_ptr<kShape> Part(const char* name, const SPoint& centre)
{
  auto part = std::make_unique<kCfWrap>(centre, 98, 18);
  part->SetProperty(kArtic::kPropName, name);
  part->SetProperty(kArtic::kPropDragDropColor, "2");
  return part;
}

std::unique_ptr<kShape> Marker(const char* parent, const char* child, const SPoint& at)
{
  auto marker = std::make_unique<kCfWrap>(at, 8, 8);
  marker->SetProperty(kArtic::kPropArticConn1, parent);
  if (*child != '\0')
    marker->SetProperty(kArtic::kPropArticConn2, child);
  return marker;
}

// The primary part, an upper arm, a hand and a pointer from the hand's end.
std::unique_ptr<kArtic> Arm(double angle)
{
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Part("ArticPrimary", SPoint(0, 0)));
  shapes.push_back(Part("Upper", SPoint(100, 0)));
  shapes.push_back(Part("Hand", SPoint(200, 0)));
  auto pointer = std::make_unique<kLnWrap>(SPoint(250, 0), SPoint(350, 0), false, SPoint());
  pointer->SetProperty(kArtic::kPropName, "Pointer");
  pointer->SetFlag(1, ShapeFlag::kArticProjComp, true);
  shapes.push_back(std::move(pointer));
  shapes.push_back(Marker("ArticPrimary", "Upper", SPoint(50, 0)));
  shapes.push_back(Marker("Upper", "Hand", SPoint(150, 0)));
  shapes.push_back(Marker("Hand", "Pointer", SPoint(250, 0)));
  shapes.push_back(Marker("Pointer", "", SPoint(350, 0)));
  auto arm = std::make_unique<kArtic>(shapes);
  if (angle != 0.0)
    arm->Exec_RotateAround(angle, arm->Qry_Center());
  return arm;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::array<std::string, 4> fields = InputLines<4>(data, size);
  const SPoint point(AtoiClamped(fields[2]), AtoiClamped(fields[3]));
  for (const double angle : {0.0, std::numbers::pi / 6.0}) {
    std::unique_ptr<kArtic> arm = Arm(angle);
    event_OLEDrag over(nullptr, event_OLEDrag::kDragOver, point, nullptr, fields[0], {fields[1], "", "", "", ""});
    if (arm->Qry_DropTarget(over) != nullptr) {
      std::unique_ptr<kShape> preview(arm->Exec_Drop(over));
    }
    event_OLEDrag drop(nullptr, event_OLEDrag::kDrop, point, nullptr, fields[0], {fields[1], "", "", "", ""});
    DropAndCheckRoundTrip(*arm, drop, "an articulated symbol");
  }
  return 0;
}
