#pragma once
// Shapes of the higher subsystems that the closed-figure shape makes: the icon symbol (subsystem 9)
// and walls joined into a structure (subsystem 11), and the circuit of the layer console's sample.
// Each subsystem installs its makers at start-up; until then the makers are empty and the
// operations that need them change nothing.

#include "afx/WinTypes.h"
#include "core/seams/module/ServiceSlot.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class SPoint;
class kShape;

struct ShapeFamilyServices {
  // An icon symbol (kIcon) whose members are the shapes, in that order; null when it cannot be made.
  std::function<std::unique_ptr<kShape>(std::vector<std::unique_ptr<kShape>> members)> makeIcon;
  // A straight wall (seWall) from one point to the other; null when it cannot be made.
  std::function<std::unique_ptr<kShape>(const SPoint& from, const SPoint& to)> makeWall;
  // A structure (scStructure) of the walls, joined in that order; null when it cannot be made.
  std::function<std::unique_ptr<kShape>(std::vector<std::unique_ptr<kShape>> walls)> makeStructure;
  // A circuit (kCircuit) of straight wires (ceWire) between the point pairs, in that order, with
  // the wire width; null when it cannot be made.
  std::function<std::unique_ptr<kShape>(const std::vector<std::pair<SPoint, SPoint>>& wires, WORD width)> makeCircuit;
  // A form layout (kFormLayout) of ruled lines (flLine) between the point pairs, in that order, with
  // the profile; null when it cannot be made.
  std::function<std::unique_ptr<kShape>(const std::vector<std::pair<SPoint, SPoint>>& lines, WORD profile)>
      makeFormLayout;
};

inline ServiceSlot<ShapeFamilyServices> g_shapeFamilies;
