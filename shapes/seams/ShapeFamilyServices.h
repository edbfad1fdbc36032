#pragma once
// Shapes of the higher subsystems that the closed-figure shape makes: the icon symbol (subsystem 9)
// and walls joined into a structure (subsystem 11), and the circuit and the form layout of the layer
// console's samples. Each subsystem installs its own makers at start-up, in any order; until then
// the makers answer null and the operations that need them change nothing.

#include "afx/WinTypes.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class SPoint;
class kShape;

// An icon symbol (kIcon) whose members are the shapes, in that order; null when it cannot be made
// (installed by the symbol shapes).
using IconMaker = std::function<std::unique_ptr<kShape>(std::vector<std::unique_ptr<kShape>> members)>;

// Walls and the structure they join into (installed by the structures).
struct StructureMakers {
  // A straight wall (seWall) from one point to the other; null when it cannot be made.
  std::function<std::unique_ptr<kShape>(const SPoint& from, const SPoint& to)> makeWall;
  // A structure (scStructure) of the walls, joined in that order; null when it cannot be made.
  std::function<std::unique_ptr<kShape>(std::vector<std::unique_ptr<kShape>> walls)> makeStructure;
};

// A circuit (kCircuit) of straight wires (ceWire) between the point pairs, in that order, with the
// wire width; null when it cannot be made (installed by the circuits).
using CircuitMaker =
    std::function<std::unique_ptr<kShape>(const std::vector<std::pair<SPoint, SPoint>>& wires, WORD width)>;

// A form layout (kFormLayout) of ruled lines (flLine) between the point pairs, in that order, with
// the profile; null when it cannot be made (installed by the form layouts).
using FormLayoutMaker =
    std::function<std::unique_ptr<kShape>(const std::vector<std::pair<SPoint, SPoint>>& lines, WORD profile)>;

// Each installs its makers and returns the ones they replace; each Get reads what is installed.
IconMaker InstallIconMaker(IconMaker maker);
IconMaker GetIconMaker();
StructureMakers InstallStructureMakers(StructureMakers makers);
StructureMakers GetStructureMakers();
CircuitMaker InstallCircuitMaker(CircuitMaker maker);
CircuitMaker GetCircuitMaker();
FormLayoutMaker InstallFormLayoutMaker(FormLayoutMaker maker);
FormLayoutMaker GetFormLayoutMaker();

// The installed makers' shapes; null while the maker is not installed.
std::unique_ptr<kShape> MakeFamilyIcon(std::vector<std::unique_ptr<kShape>> members);
std::unique_ptr<kShape> MakeFamilyWall(const SPoint& from, const SPoint& to);
std::unique_ptr<kShape> MakeFamilyStructure(std::vector<std::unique_ptr<kShape>> walls);
std::unique_ptr<kShape> MakeFamilyCircuit(const std::vector<std::pair<SPoint, SPoint>>& wires, WORD width);
std::unique_ptr<kShape> MakeFamilyFormLayout(const std::vector<std::pair<SPoint, SPoint>>& lines, WORD profile);
