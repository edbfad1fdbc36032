#pragma once
// What the editing tests of structures share: a window context over a bitmap's drawing context
// that counts the mouse captures, and a structure of the fixtures' wall thickness.

#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/tests/PixelMapping.h"
#include "structures/tests/StructureFixtures.h"

namespace structure_fixtures {
class CountingContext : public kDrawWndContext {
public:
  explicit CountingContext(SDC& dc) : kDrawWndContext(nullptr, &dc) {}
  void CaptureMouse() override { ++captures; }
  void ReleaseMouse() override { ++releases; }
  int captures = 0;
  int releases = 0;
};

// A window of one world unit a pixel.
struct EditingWindow {
  EditingWindow() { MapOneUnitAPixelYUp(dc); }
  CBitmap bitmap{200, 200, 32};
  CDC device = CDC::ForBitmap(bitmap, 96);
  SDC dc{&device, kDgmScale(), false};
  CountingContext context{dc};

  event_mouse Event(int kind, const SPoint& point, unsigned keys = 0)
  {
    return event_mouse(&context, kind, keys, point, point);
  }
};

// An empty structure whose walls will be kThickness thick.
inline std::unique_ptr<scStructure> EmptyStructure()
{
  auto structure = std::make_unique<scStructure>();
  structure->Qry_Style().SetProfile(kThickness);
  structure->Qry_Style().SetLineColor(0x000000, 0);
  return structure;
}

// The room of the fixtures with the walls' thickness as the structure's own.
inline std::unique_ptr<scStructure> ThickRoom()
{
  std::unique_ptr<scStructure> room = Room();
  room->Qry_Style().SetProfile(kThickness);
  room->Qry_Style().SetLineColor(0x000000, 0);
  room->Exec_Recalc();
  return room;
}
}  // namespace structure_fixtures
