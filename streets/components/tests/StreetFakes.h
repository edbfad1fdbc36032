#pragma once
// A street as its components see it, and a drawing that holds one on layer 1, with an optional text
// style font.

#include "core/testing/ZerurizFakes.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksText.h"
#include "streets/components/IStreet.h"

#include <optional>

class FakeStreet : public kShape, public IStreet {
public:
  static constexpr DWORD kLayerId = 1;
  static constexpr DWORD kStreetId = 7;

  FakeStreet() { SetId(kStreetId); }
  const outlineFigure* Qry_Axis() const override { return &axis; }
  std::int32_t Qry_LaneWidth() const override { return laneWidth; }
  std::int32_t Qry_TotalWidth() const override { return totalWidth; }
  void Exec_DropHandleCache() override { ++cachesDropped; }

  olLn axis{SPoint(0, 0), SPoint(1000, 0)};
  std::int32_t laneWidth = 100;
  std::int32_t totalWidth = 400;
  int cachesDropped = 0;
};

class StreetDrawing : public kShape, public FakeDrawing {
public:
  StreetDrawing() : FakeDrawing("Streets") {}

  // The street at [1, 7] and nothing else.
  kShape* Qry_FindByIdDeep(const DWORD* path, int, int count) override
  {
    return count == 2 && path[0] == FakeStreet::kLayerId && path[1] == FakeStreet::kStreetId ? &street : nullptr;
  }
  bool Qry_TextStyle(const std::vector<std::uint32_t>&, ksText& merged) const override
  {
    if (!font)
      return false;
    merged.SetFont(*font);
    return true;
  }

  FakeStreet street;
  std::optional<LOGFONT> font;
};
