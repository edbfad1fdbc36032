#pragma once
// Circuits the circuit room's tests build: wires of a width and elements on them, taken into a
// circuit; and the white picture they paint on.

#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "structures/circuits/ceElement.h"
#include "structures/circuits/ceWire.h"
#include "structures/circuits/kCircuit.h"
#include "structures/tests/StructureFixtures.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace circuit_fixtures {
constexpr WORD kWidth = 10;

inline std::unique_ptr<ceWire> MakeWire(const SPoint& start, const SPoint& end, WORD width = kWidth)
{
  auto wire = std::make_unique<ceWire>(start, end);
  wire->Qry_Style().SetProfile(width);
  wire->Qry_Style().SetLineColor(0x000000, 0);
  return wire;
}

// A circuit of the wires, each from the first point to the second, in that order.
inline std::unique_ptr<kCircuit> CircuitOf(const std::vector<std::pair<SPoint, SPoint>>& ends, WORD width = kWidth)
{
  std::vector<std::unique_ptr<kShape>> wires;
  for (const auto& [start, end] : ends)
    wires.push_back(MakeWire(start, end, width));
  return std::make_unique<kCircuit>(wires);
}

inline std::vector<ceWire*> WiresOf(const kCircuit& circuit)
{
  std::vector<kShape*> shapes;
  circuit.Qry_Members().Qry_Wires(shapes);
  std::vector<ceWire*> wires;
  for (kShape* shape : shapes)
    wires.push_back(dynamic_cast<ceWire*>(shape));
  return wires;
}

// Adds an element of that length at the position on the wire; the circuit recalculates.
inline ceElement& AddElement(kCircuit& circuit, const ceWire& wire, double position, double length)
{
  auto element = std::make_unique<ceElement>(wire.Qry_Id(), wire.Qry_WorldLine(), position, length);
  ceElement& added = *element;
  circuit.Qry_Members().AddTail(std::move(element));
  circuit.Exec_Recalc();
  return added;
}

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

// Paints on a white 200 x 200 picture, one world unit a pixel.
class CircuitPicture : public ::testing::Test {
protected:
  CircuitPicture() { m_device.FillSolidRect(0, 0, 200, 200, kWhite); }
  COLORREF Pixel(int x, int y) const { return m_device.GetPixel(x, y); }

  CBitmap m_bitmap{200, 200, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap);
  // 1200 units a foot at 10 feet an inch: two points are 3 units.
  const kDgmScale m_scale{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1200};
  SDC m_dc{&m_device, m_scale, false};
};

using structure_fixtures::Load;
using structure_fixtures::Near;
using structure_fixtures::Stored;
}  // namespace circuit_fixtures
