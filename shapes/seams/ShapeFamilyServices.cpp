#include "shapes/seams/ShapeFamilyServices.h"

#include "core/seams/module/ServiceSlot.h"
#include "geometry/SPoint.h"
#include "shapes/shape/kShape.h"

namespace {
// One slot per installing subsystem, so that none of them depends on another's order.
ServiceSlot<IconMaker> gIcon;
ServiceSlot<StructureMakers> gStructure;
ServiceSlot<CircuitMaker> gCircuit;
ServiceSlot<FormLayoutMaker> gFormLayout;
}  // namespace

IconMaker InstallIconMaker(IconMaker maker)
{
  return gIcon.Exchange(std::move(maker));
}

IconMaker GetIconMaker()
{
  return gIcon.Get();
}

StructureMakers InstallStructureMakers(StructureMakers makers)
{
  return gStructure.Exchange(std::move(makers));
}

StructureMakers GetStructureMakers()
{
  return gStructure.Get();
}

CircuitMaker InstallCircuitMaker(CircuitMaker maker)
{
  return gCircuit.Exchange(std::move(maker));
}

CircuitMaker GetCircuitMaker()
{
  return gCircuit.Get();
}

FormLayoutMaker InstallFormLayoutMaker(FormLayoutMaker maker)
{
  return gFormLayout.Exchange(std::move(maker));
}

FormLayoutMaker GetFormLayoutMaker()
{
  return gFormLayout.Get();
}

std::unique_ptr<kShape> MakeFamilyIcon(std::vector<std::unique_ptr<kShape>> members)
{
  const IconMaker maker = gIcon.Get();
  return maker ? maker(std::move(members)) : nullptr;
}

std::unique_ptr<kShape> MakeFamilyWall(const SPoint& from, const SPoint& to)
{
  const StructureMakers makers = gStructure.Get();
  return makers.makeWall ? makers.makeWall(from, to) : nullptr;
}

std::unique_ptr<kShape> MakeFamilyStructure(std::vector<std::unique_ptr<kShape>> walls)
{
  const StructureMakers makers = gStructure.Get();
  return makers.makeStructure ? makers.makeStructure(std::move(walls)) : nullptr;
}

std::unique_ptr<kShape> MakeFamilyCircuit(const std::vector<std::pair<SPoint, SPoint>>& wires, WORD width)
{
  const CircuitMaker maker = gCircuit.Get();
  return maker ? maker(wires, width) : nullptr;
}

std::unique_ptr<kShape> MakeFamilyFormLayout(const std::vector<std::pair<SPoint, SPoint>>& lines, WORD profile)
{
  const FormLayoutMaker maker = gFormLayout.Get();
  return maker ? maker(lines, profile) : nullptr;
}
