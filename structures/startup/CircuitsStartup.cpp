/*
 * Fills the circuit maker seam with a function that builds one wire per pair of end points and
 * hands them to a circuit, then registers the circuit command kinds.
 */
#include "structures/startup/CircuitsStartup.h"

#include "shapes/seams/ShapeFamilyServices.h"
#include "structures/circuits/ceWire.h"
#include "structures/circuits/kCircuit.h"
#include "structures/circuits/kCmdRecalcCircuit.h"

void InstallCircuits()
{
  InstallCircuitMaker([](const std::vector<std::pair<SPoint, SPoint>>& ends, WORD width) -> std::unique_ptr<kShape> {
    std::vector<std::unique_ptr<kShape>> wires;
    for (const auto& [from, to] : ends) {
      auto wire = std::make_unique<ceWire>(from, to);
      wire->Qry_Style().SetProfile(width);
      wires.push_back(std::move(wire));
    }
    auto circuit = std::make_unique<kCircuit>(wires);
    circuit->Qry_Style().SetProfile(width);
    // Recalculating comes last, once the wires and the width are in place.
    circuit->Exec_Recalc();
    return circuit;
  });
  RegisterCircuitCmdKinds();
}
